#pragma once
// A store in memory whose medium can be switched off: while `unwritable` is set, every write throws
// as one to a read-only or busy file does, and changes nothing. Writes that land are logged.
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/memory_stored_settings.h"

class UnwritableStore final : public IStoredSettings {
public:
    std::string unwritable;        // non-empty: writes fail for this reason
    std::string unsavable;         // non-empty: Save fails for this reason (what the store holds would be lost)
    std::string refusedKey = "\x01";  // a key the store cannot hold at all
    int tries = 0;                 // writes attempted
    MemoryStoredSettings values;
    std::vector<std::pair<std::string, std::string>> landed;  // key and value ("" deleted, "*" all cleared)

    int GetInt(std::string_view key, int d) const override { return values.GetInt(key, d); }
    std::string GetString(std::string_view key, std::string_view d) const override { return values.GetString(key, d); }
    std::optional<StoredRaw> GetRaw(std::string_view key) const override { return values.GetRaw(key); }
    bool HasKey(std::string_view key) const override { return values.HasKey(key); }
    void SetInt(std::string_view key, int value) override {
        Check(key);
        values.SetInt(key, value);
        landed.emplace_back(key, std::to_string(value));
    }
    void SetString(std::string_view key, std::string_view value) override {
        Check(key);
        values.SetString(key, value);
        landed.emplace_back(key, value);
    }
    void DeleteKey(std::string_view key) override {
        Check(key);
        values.DeleteKey(key);
        landed.emplace_back(key, "");
    }
    void DeleteAll() override {
        Check({});
        values.DeleteAll();
        landed.emplace_back("*", "");
    }
    void Save() override {
        ++saves;
        if (!unsavable.empty()) throw StoredSettingsError("STORAGE: cannot keep what is stored: " + unsavable, unsavable);
    }
    int saves = 0;  // Saves attempted

private:
    void Check(std::string_view key) {
        if (key == refusedKey) throw StoredSettingsError("a key this store cannot hold");
        ++tries;
        if (!unwritable.empty()) throw StoredSettingsError("STORAGE: cannot write: " + unwritable, unwritable);
    }
};
