#pragma once
// Stored settings in the page's persistent storage (localStorage): the browser backend.
//
// Every setting is one storage entry under its own key holding its text, exactly the value the
// desktop keeps in settings.db: a string as it is (the progress record's Base64 text, the
// tutorial's JSON), an int in decimal. One more entry, kKindsKey, lists the keys this game has
// written and the kind of each ({"game.sound.state":"int","saveKey":"string"}), so that a string
// that looks like a number stays a string, and DeleteAll removes this game's entries only
// (everything on the page's origin shares its storage).
//
// The store reads its entries once, when made, and then answers from memory; each write goes to
// memory and straight on to storage. When storage cannot be used (the page has none, private
// browsing refuses writes, the quota is full, storage throws) the game plays on from memory:
// persistent() turns false, the reason is logged once as a warning and handed to the page's
// `Module.onStorageUnavailable(reason)` when it defines one, and nothing more is written, so what
// was stored stays as it was at that moment.
//
// Keys and string values must be UTF-8 text (the page's storage holds text only); anything else
// is refused with StoredSettingsError and changes nothing.
#include <map>
#include <string>

#include "platform/storage/memory_stored_settings.h"

class BrowserStoredSettings final : public IStoredSettings {
public:
    /// The entry that lists this game's keys and their kinds. Should it be damaged (edited by
    /// hand), every entry of the page's storage is taken for a setting, an int when its text is
    /// one, so that no progress is lost, and the list is written anew.
    static constexpr const char* kKindsKey = "tidepaws.kinds";
    /// Written and removed once when the store opens, to learn whether storage takes writes.
    static constexpr const char* kProbeKey = "tidepaws.probe";

    /// Opens the page's storage and reads this game's entries. Never throws for storage trouble:
    /// the store then starts empty (or with what could be read) and is not persistent.
    BrowserStoredSettings();

    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    std::optional<StoredRaw> GetRaw(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    /// Writes are already handed to the browser, which keeps them on its own schedule.
    void Save() override {}
    /// The whole batch, or (when one of its keys or values cannot be kept) nothing of it, in one go:
    /// the page's storage has no transactions, but a page that closes does not stop its script in
    /// the middle of a call, so only the browser itself dying could come between the writes.
    void Apply(const StoredSettingsBatch& batch) override;

    /// False once storage has failed: progress made from then on is not kept.
    bool persistent() const { return persistent_; }
    /// Why storage cannot be used; empty while persistent().
    const std::string& unavailableReason() const { return unavailableReason_; }

private:
    enum class Kind { Int, String };

    void Load();
    void Adopt(const std::string& key, Kind kind);
    void Write(std::string_view key, std::string_view text, Kind kind);
    void WriteKinds();
    void Unavailable(std::string reason);

    MemoryStoredSettings values_;
    std::map<std::string, Kind, std::less<>> kinds_;  // the keys in values_, by kind
    bool persistent_ = true;
    std::string unavailableReason_;
};
