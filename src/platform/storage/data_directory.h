#pragma once
// Where saved data lives: `$XDG_DATA_HOME/tidepaws`, else `~/.local/share/tidepaws`, unless the
// app names a directory itself (--data-dir).
#include <filesystem>

namespace DataDirectory {
/// The directory to use; nothing is created. A relative XDG_DATA_HOME is ignored, as the XDG
/// rules say. Throws StoredSettingsError when neither XDG_DATA_HOME nor a home directory is known.
std::filesystem::path Resolve(const std::filesystem::path& overrideDir = {});
/// Resolve(), then create the directory with its parents. Throws StoredSettingsError on failure.
std::filesystem::path Open(const std::filesystem::path& overrideDir = {});
}  // namespace DataDirectory
