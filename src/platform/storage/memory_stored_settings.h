#pragma once
// An in-memory store: for tests, and the default until the app installs a persistent one.
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "platform/storage/stored_settings.h"

class MemoryStoredSettings final : public IStoredSettings {
public:
    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override { ++saveCount_; }

    /// How often Save() was called, for tests of code that must (or must not) flush.
    int saveCount() const { return saveCount_; }
    std::size_t size() const { return values_.size(); }

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
    int saveCount_ = 0;
};

/// Installs a store for the lifetime of the object and restores the previous one after.
/// Without an argument it installs a fresh in-memory store of its own.
class ScopedStoredSettings {
public:
    ScopedStoredSettings() : ScopedStoredSettings(own_) {}
    explicit ScopedStoredSettings(IStoredSettings& store) : previous_(StoredSettings::Install(&store)) {}
    ~ScopedStoredSettings() { StoredSettings::Install(previous_); }
    ScopedStoredSettings(const ScopedStoredSettings&) = delete;
    ScopedStoredSettings& operator=(const ScopedStoredSettings&) = delete;

    /// The store this helper made (unused when another store was given).
    MemoryStoredSettings& memory() { return own_; }

private:
    MemoryStoredSettings own_;
    IStoredSettings* previous_;
};
