#pragma once
// Writes to stored settings gathered to be applied together (IStoredSettings::Apply): everything
// one frame of the game writes (StoredSettings::Transaction), or everything waiting for a medium
// that takes no writes right now (RetryingStoredSettings).
//
// A batch keeps the newest write of each key only, in the order the keys were first written, after
// a clear of the whole store when a DeleteAll came: applied, it leaves the store exactly as the
// writes one by one would have, but all at once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/stored_settings.h"

class StoredSettingsBatch {
public:
    enum class Op { Int, String, Delete };
    struct Entry {
        std::string key;
        Op op = Op::Delete;
        int number = 0;
        std::string text;
    };

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    /// Drops every entry: the batch now clears the whole store before it writes anything.
    void DeleteAll();
    /// Adds the writes of `later`, as if they were made after these.
    void Append(const StoredSettingsBatch& later);
    /// Forgets everything.
    void Clear();

    bool empty() const { return entries_.empty() && !clearsAll_; }
    /// The batch starts by clearing the whole store.
    bool clearsAll() const { return clearsAll_; }
    /// The newest write of each key, in the order the keys were first written.
    const std::vector<Entry>& entries() const { return entries_; }

    // What `store` answers once the batch is applied to it.
    int GetInt(const IStoredSettings& store, std::string_view key, int defaultValue) const;
    std::string GetString(const IStoredSettings& store, std::string_view key, std::string_view defaultValue) const;
    std::optional<StoredRaw> GetRaw(const IStoredSettings& store, std::string_view key) const;
    bool HasKey(const IStoredSettings& store, std::string_view key) const;

    /// Applies the batch to `store` through its single writes, one after another: how a store
    /// whose medium cannot take several writes at once applies one (IStoredSettings::Apply).
    void ApplyEach(IStoredSettings& store) const;

private:
    Entry& EntryFor(std::string_view key);
    const Entry* Find(std::string_view key) const;

    std::vector<Entry> entries_;
    bool clearsAll_ = false;
};

/// A world's writes held back by open StoredSettings::Transactions.
struct PendingStoredSettings {
    StoredSettingsBatch writes;
    int depth = 0;  // transactions open
};
