/*
 * Wraps a settings store so that a call naming a key first goes through Note, which copies the
 * key's present value into start_, and only then reaches store_. The first entry for a key is
 * never replaced, so Values lists the state before any change. RestoreStartingSave goes the other
 * way and writes such a list into a store, choosing integer or text for each value.
 */
#include "app/session/starting_save.h"

#include <stdexcept>

#include "platform/storage/stored_settings_batch.h"

void StartingSave::Note(std::string_view key) const {
    if (start_.find(key) != start_.end()) return;
    std::optional<StoredRaw> value;
    if (!cleared_) {
        try {
            value = store_.GetRaw(key);
        } catch (const StoredSettingsError&) {
            complete_ = false;  // the game's own read or write will meet the same trouble and say so
        }
    }
    // An absent key is entered too, as an empty optional, so that a value written later is not
    // taken for its starting one.
    start_.emplace(std::string(key), std::move(value));
}

int StartingSave::GetInt(std::string_view key, int defaultValue) const {
    Note(key);
    return store_.GetInt(key, defaultValue);
}

void StartingSave::SetInt(std::string_view key, int value) {
    Note(key);
    store_.SetInt(key, value);
}

std::string StartingSave::GetString(std::string_view key, std::string_view defaultValue) const {
    Note(key);
    return store_.GetString(key, defaultValue);
}

void StartingSave::SetString(std::string_view key, std::string_view value) {
    Note(key);
    store_.SetString(key, value);
}

std::optional<StoredRaw> StartingSave::GetRaw(std::string_view key) const {
    Note(key);
    return store_.GetRaw(key);
}

bool StartingSave::HasKey(std::string_view key) const {
    Note(key);
    return store_.HasKey(key);
}

void StartingSave::DeleteKey(std::string_view key) {
    Note(key);
    store_.DeleteKey(key);
}

void StartingSave::DeleteAll() {
    cleared_ = true;
    store_.DeleteAll();
}

void StartingSave::Apply(const StoredSettingsBatch& batch) {
    if (batch.clearsAll()) cleared_ = true;
    // Has to come before store_.Apply, while the old values can still be read.
    for (const StoredSettingsBatch::Entry& e : batch.entries()) Note(e.key);
    store_.Apply(batch);
}

std::vector<InputRecording::SavedValue> StartingSave::Values() const {
    std::vector<InputRecording::SavedValue> out;
    out.reserve(start_.size());
    for (const auto& [key, value] : start_) out.push_back({key, value});
    return out;
}

void RestoreStartingSave(IStoredSettings& store, const std::vector<InputRecording::SavedValue>& values) {
    for (const InputRecording::SavedValue& v : values) {
        if (!v.value) continue;
        if (!v.value->text) {
            try {
                size_t used = 0;
                const int n = std::stoi(v.value->content, &used);
                // stoi stops at the first character that is no digit: "12ab" gives 12 with 2 of 4
                // characters used, so it is stored as text. A number too large for int throws and
                // ends up as text as well.
                if (used == v.value->content.size()) {
                    store.SetInt(v.key, n);
                    continue;
                }
            } catch (const std::exception&) {
            }
        }
        store.SetString(v.key, v.value->content);
    }
}
