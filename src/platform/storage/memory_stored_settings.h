#pragma once
// An in-memory store: a world's default, and for tests.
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
    std::optional<StoredRaw> GetRaw(std::string_view key) const override;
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
