#pragma once
// The save a recorded session started from, as far as the game looked at it: the stored settings
// between the game and the shell's store, noting for every key the game reads or changes what the
// store held there before the game first changed it. A recording keeps those values, so that its
// replay starts from the same save without the data directory (or the browser storage) it was
// played on. Keys the game never touched do not matter to it and are not kept.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/session/input_recording.h"
#include "platform/storage/stored_settings.h"

class StartingSave final : public IStoredSettings {
public:
    /// `store` is not owned and must outlive this one.
    explicit StartingSave(IStoredSettings& store) : store_(store) {}

    int GetInt(std::string_view key, int defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    std::optional<StoredRaw> GetRaw(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override { store_.Save(); }
    void Apply(const StoredSettingsBatch& batch) override;

    /// What each key touched so far held at the start, by key.
    std::vector<InputRecording::SavedValue> Values() const;
    /// False when the store could not be read for some key (its starting value is then unknown).
    bool complete() const { return complete_; }

private:
    void Note(std::string_view key) const;

    IStoredSettings& store_;
    mutable std::map<std::string, std::optional<StoredRaw>, std::less<>> start_;
    // After a DeleteAll, a key not seen before held nothing as far as the game could tell.
    bool cleared_ = false;
    mutable bool complete_ = true;
};

/// Puts the values a recording started from into `store` (an empty one): its replay's save. A
/// value of no kind the game writes (put there by another program) goes in as a text of its bytes.
void RestoreStartingSave(IStoredSettings& store, const std::vector<InputRecording::SavedValue>& values);
