#include "platform/storage/retrying_stored_settings.h"

#include <algorithm>

#include "platform/log/log.h"

template <class F>
bool RetryingStoredSettings::Try(F&& write) {
    try {
        write();
        return true;
    } catch (const StoredSettingsError& e) {
        if (e.unwritable().empty()) throw;
        // One line when saving stops (or stops for a new reason), not one per save.
        if (e.unwritable() != unwritable_)
            Log::Error("STORAGE: progress cannot be saved now: " + e.unwritable() + " (" + e.what() +
                       "); the game plays on, keeps what it saves and tries again every second");
        unwritable_ = e.unwritable();
        error_ = e.what();
        // Counted from the clock of the latest Tick(): a failure at 12.0 lets Tick(12.5) pass and
        // makes Tick(13.0) try again.
        nextTry_ = now_ + kRetrySeconds;
        return false;
    }
}

int RetryingStoredSettings::GetInt(std::string_view key, int defaultValue) const { return queue_.GetInt(backend_, key, defaultValue); }

std::string RetryingStoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    return queue_.GetString(backend_, key, defaultValue);
}

std::optional<StoredRaw> RetryingStoredSettings::GetRaw(std::string_view key) const { return queue_.GetRaw(backend_, key); }

bool RetryingStoredSettings::HasKey(std::string_view key) const { return queue_.HasKey(backend_, key); }

void RetryingStoredSettings::SetInt(std::string_view key, int value) {
    if (!saving() || !Try([&] { backend_.SetInt(key, value); })) queue_.SetInt(key, value);
}

void RetryingStoredSettings::SetString(std::string_view key, std::string_view value) {
    if (!saving() || !Try([&] { backend_.SetString(key, value); })) queue_.SetString(key, value);
}

void RetryingStoredSettings::DeleteKey(std::string_view key) {
    if (!saving() || !Try([&] { backend_.DeleteKey(key); })) queue_.DeleteKey(key);
}

void RetryingStoredSettings::DeleteAll() {
    if (!saving() || !Try([&] { backend_.DeleteAll(); })) queue_.DeleteAll();
}

void RetryingStoredSettings::Apply(const StoredSettingsBatch& batch) {
    if (!saving() || !Try([&] { backend_.Apply(batch); })) queue_.Append(batch);
}

void RetryingStoredSettings::Save() {
    const bool saveWaited = saveWaits_;
    // The backend is asked once what waits has reached it; a Save that waited is made by Flush.
    if (!Flush() || saveWaited) return;
    if (!Try([&] { backend_.Save(); })) saveWaits_ = true;
}

void RetryingStoredSettings::Tick(double now) {
    now_ = std::max(now_, now);
    if (!saving() && now_ >= nextTry_) Flush();
}

bool RetryingStoredSettings::Flush() {
    if (saving()) return true;
    // All that waits in one go: written in parts, a kill or a new failure in between could leave
    // one key newer than another that was saved with it.
    if (!queue_.empty()) {
        if (!Try([&] { backend_.Apply(queue_); })) return false;
        queue_.Clear();
    }
    if (saveWaits_) {
        if (!Try([&] { backend_.Save(); })) return false;
        saveWaits_ = false;
    }
    Log::Warning("STORAGE: saving works again; everything the game saved meanwhile is stored");
    unwritable_.clear();
    error_.clear();
    return true;
}
