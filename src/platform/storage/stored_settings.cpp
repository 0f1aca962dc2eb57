#include "platform/storage/stored_settings.h"

#include "platform/scene/world.h"
#include "platform/services/services.h"

namespace {
IStoredSettings& Current() { return *World::Current().services().storedSettings; }
}  // namespace

int StoredSettings::GetInt(std::string_view key, int defaultValue) { return Current().GetInt(key, defaultValue); }
void StoredSettings::SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}
void StoredSettings::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
std::optional<StoredRaw> StoredSettings::GetRaw(std::string_view key) { return Current().GetRaw(key); }
bool StoredSettings::HasKey(std::string_view key) { return Current().HasKey(key); }
void StoredSettings::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void StoredSettings::DeleteAll() { Current().DeleteAll(); }
void StoredSettings::Save() { Current().Save(); }
