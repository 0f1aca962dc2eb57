#pragma once
// Configuration assets: JSON files under the assets root, addressed by
// a relative path without the extension ("ItemsDemo/stone" is <root>/ItemsDemo/stone.json).
// The root is the source tree's assets/ folder unless the app or a test sets another.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/json.h"

struct ResourceAsset {
    std::string path;  // relative to the root, '/'-separated, without ".json"
    Json data;
};

class Resources {
public:
    /// The asset at `path`, or nullopt when there is none. Throws std::invalid_argument for a path
    /// that is empty, absolute or has a ".." component, and JsonError (naming the file below the
    /// root, "items/ItemsDemo/stone.json") when the file is not valid JSON.
    static std::optional<Json> Load(std::string_view path);
    /// Every asset in `folder` and below, ordered by path; empty when the folder does not exist.
    /// An empty folder means the whole root. Same errors as Load.
    static std::vector<ResourceAsset> LoadAll(std::string_view folder);

    static const std::filesystem::path& Root();
    /// An empty path restores the default root.
    static void SetRoot(std::filesystem::path root);
};

/// Points Resources at another root for the lifetime of the object.
class ScopedResourceRoot {
public:
    explicit ScopedResourceRoot(std::filesystem::path root) : previous_(Resources::Root()) { Resources::SetRoot(std::move(root)); }
    ~ScopedResourceRoot() { Resources::SetRoot(previous_); }
    ScopedResourceRoot(const ScopedResourceRoot&) = delete;
    ScopedResourceRoot& operator=(const ScopedResourceRoot&) = delete;

private:
    std::filesystem::path previous_;
};
