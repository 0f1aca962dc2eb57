/*
 * Loads JSON assets by path relative to one process-wide root folder. Each requested path is
 * checked before it is joined to the root, then the file is read under a size cap and handed to
 * the JSON parser. A single load reports an absent file as an empty optional, while a folder load
 * walks the whole subtree and returns its assets in path order. Refused paths and failed reads
 * surface as exceptions.
 */
#include "platform/resources/resources.h"

#include <algorithm>
#include <stdexcept>

#include "platform/resources/input_file.h"
#include "platform/serialization/json_reader.h"

#ifndef TIDEPAWS_SOURCE_DIR
#define TIDEPAWS_SOURCE_DIR "."
#endif

namespace {
const std::filesystem::path& DefaultRoot() {
    static const std::filesystem::path root = std::filesystem::path(TIDEPAWS_SOURCE_DIR) / "assets";
    return root;
}

std::filesystem::path& RootStorage() {
    // Starts as a copy of the default, so replacing the root leaves the default intact for a later
    // reset.
    static std::filesystem::path root = DefaultRoot();
    return root;
}

// Asset paths come from data; they must stay inside the root whatever they say.
std::filesystem::path Checked(std::string_view path, bool allowEmpty) {
    auto refuse = [&](const char* why) {
        return std::invalid_argument("RESOURCES: refused path \"" + std::string(path) + "\": " + why);
    };
    if (path.empty() && !allowEmpty) throw refuse("it is empty");
    if (path.find('\0') != std::string_view::npos) throw refuse("it holds a NUL");
    if (path.find('\\') != std::string_view::npos) throw refuse("use '/' between folders");
    std::filesystem::path p{std::string(path)};
    if (p.is_absolute() || p.has_root_path()) throw refuse("it is absolute");
    // Compares whole components: "a/../b" is refused, while "a..b" is an ordinary name and passes.
    for (const auto& part : p)
        if (part == "..") throw refuse("it has a '..' component");
    return p;
}

// An asset is the game's own and small; the cap only keeps a stray huge file from taking the memory.
// (Read without the streams library, whose locale machinery the page would otherwise download.)
constexpr std::size_t kMaxAssetBytes = 16u << 20;

std::string ReadFile(const std::filesystem::path& file) {
    try {
        return ReadInputFile(file, kMaxAssetBytes, "an asset");
    } catch (const InputFileError& e) {
        throw std::runtime_error("RESOURCES: cannot read " + file.string() + ": " + e.what());
    }
}
}  // namespace

std::optional<Json> Resources::Load(std::string_view path) {
    const std::filesystem::path inside = Checked(path, false);
    std::filesystem::path file = Root() / inside;
    // Appended rather than set as the extension, so "fish.v2" finds "fish.v2.json" and not
    // "fish.json".
    file += ".json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    return JsonReader::Parse(ReadFile(file), inside.generic_string() + ".json");
}

std::vector<ResourceAsset> Resources::LoadAll(std::string_view folder) {
    const std::filesystem::path inside = Checked(folder, true);
    const std::filesystem::path dir = Root() / inside;
    std::vector<ResourceAsset> assets;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return assets;
    // A failed step sets `ec` and ends the loop; the check after it turns that into an exception,
    // so a partial list is not returned.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // Yields a path that Load accepts: folder "levels" holding "a/b.json" gives "levels/a/b".
        std::filesystem::path relative = (inside / it->path().lexically_relative(dir)).lexically_normal().replace_extension();
        assets.push_back({relative.generic_string(), JsonReader::Parse(ReadFile(it->path()), relative.generic_string() + ".json")});
    }
    if (ec) throw std::runtime_error("RESOURCES: cannot list " + dir.string() + ": " + ec.message());
    // Directory order differs between file systems; the game's must not.
    std::sort(assets.begin(), assets.end(), [](const ResourceAsset& a, const ResourceAsset& b) { return a.path < b.path; });
    return assets;
}

const std::filesystem::path& Resources::Root() { return RootStorage(); }

// An empty path restores the default root. References obtained earlier from Root() see the change.
void Resources::SetRoot(std::filesystem::path root) { RootStorage() = root.empty() ? DefaultRoot() : std::move(root); }
