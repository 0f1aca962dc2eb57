/*
 * Finds the directory for saved data by trying sources in order until one is usable, and creates
 * it on request. Resolve() only works out the path, and Open() builds on it to create the
 * directory. Both report failure by throwing StoredSettingsError.
 */
#include "platform/storage/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/storage/stored_settings.h"

namespace {
std::filesystem::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a bare service environment): fall back to the account database.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}
}  // namespace

namespace DataDirectory {
std::filesystem::path Resolve(const std::filesystem::path& overrideDir) {
    if (!overrideDir.empty()) return overrideDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path p(xdg);
        if (p.is_absolute()) return p / "tidepaws";
    }
    std::filesystem::path home = HomeDirectory();
    // An empty home must stop here: joined below, it would give the relative path
    // .local/share/tidepaws, which changes with the working directory.
    if (home.empty())
        throw StoredSettingsError("STORAGE: no data directory: neither XDG_DATA_HOME nor a home directory is set");
    return home / ".local" / "share" / "tidepaws";
}

std::filesystem::path Open(const std::filesystem::path& overrideDir) {
    std::filesystem::path dir = Resolve(overrideDir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A directory that already exists is no error to create_directories, so later starts pass too.
    if (ec || !std::filesystem::is_directory(dir))
        throw StoredSettingsError("STORAGE: cannot create the data directory " + dir.string() + ": " +
                                  (ec ? ec.message() : std::string("a file of that name is in the way")));
    return dir;
}
}  // namespace DataDirectory
