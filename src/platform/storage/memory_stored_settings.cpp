/*
 * Each key maps to one value that is either an int or a string; the last setter called decides
 * which, and a getter of the other type returns its default.
 */
#include "platform/storage/memory_stored_settings.h"

int MemoryStoredSettings::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // No conversion: after SetString("a", "5"), GetInt("a", 0) gives 0.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

void MemoryStoredSettings::SetInt(std::string_view key, int value) {
    // The map's std::less<> lets find take the view directly; a std::string key is built only for
    // a new entry.
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
}

std::string MemoryStoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void MemoryStoredSettings::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::string(value));
    else
        it->second = std::string(value);
}

std::optional<StoredRaw> MemoryStoredSettings::GetRaw(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // The flag keeps equal texts apart: int 7 gives {"7", false}, string "7" gives {"7", true}.
    if (const int* v = std::get_if<int>(&it->second)) return StoredRaw{std::to_string(*v), false};
    return StoredRaw{std::get<std::string>(it->second), true};
}

bool MemoryStoredSettings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryStoredSettings::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Erasing end() is undefined, so an absent key must be skipped.
    if (it != values_.end()) values_.erase(it);
}

// The Save() count stays.
void MemoryStoredSettings::DeleteAll() { values_.clear(); }
