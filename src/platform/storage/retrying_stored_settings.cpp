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
        nextTry_ = now_ + kRetrySeconds;
        return false;
    }
}

bool RetryingStoredSettings::Apply(const Entry& entry) {
    return Try([&] {
        switch (entry.op) {
            case Op::Int: backend_.SetInt(entry.key, entry.number); break;
            case Op::String: backend_.SetString(entry.key, entry.text); break;
            case Op::Delete: backend_.DeleteKey(entry.key); break;
        }
    });
}

const RetryingStoredSettings::Entry* RetryingStoredSettings::Find(std::string_view key) const {
    auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Entry& e) { return e.key == key; });
    return it == queue_.end() ? nullptr : &*it;
}

void RetryingStoredSettings::Queue(std::string_view key, Op op, int number, std::string_view text) {
    // A key keeps its place in the queue: only its newest value is ever written.
    auto it = std::find_if(queue_.begin(), queue_.end(), [&](const Entry& e) { return e.key == key; });
    Entry& entry = it == queue_.end() ? queue_.emplace_back(Entry{std::string(key), op, 0, {}}) : *it;
    entry.op = op;
    entry.number = number;
    entry.text.assign(text);
}

int RetryingStoredSettings::GetInt(std::string_view key, int defaultValue) const {
    if (const Entry* e = Find(key)) return e->op == Op::Int ? e->number : defaultValue;
    return cleared_ ? defaultValue : backend_.GetInt(key, defaultValue);
}

std::string RetryingStoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    if (const Entry* e = Find(key)) return e->op == Op::String ? e->text : std::string(defaultValue);
    return cleared_ ? std::string(defaultValue) : backend_.GetString(key, defaultValue);
}

std::optional<StoredRaw> RetryingStoredSettings::GetRaw(std::string_view key) const {
    if (const Entry* e = Find(key)) {
        switch (e->op) {
            case Op::Int: return StoredRaw{std::to_string(e->number), false};
            case Op::String: return StoredRaw{e->text, true};
            case Op::Delete: return std::nullopt;
        }
    }
    return cleared_ ? std::nullopt : backend_.GetRaw(key);
}

bool RetryingStoredSettings::HasKey(std::string_view key) const {
    if (const Entry* e = Find(key)) return e->op != Op::Delete;
    return !cleared_ && backend_.HasKey(key);
}

void RetryingStoredSettings::SetInt(std::string_view key, int value) {
    if (!saving() || !Try([&] { backend_.SetInt(key, value); })) Queue(key, Op::Int, value, {});
}

void RetryingStoredSettings::SetString(std::string_view key, std::string_view value) {
    if (!saving() || !Try([&] { backend_.SetString(key, value); })) Queue(key, Op::String, 0, value);
}

void RetryingStoredSettings::DeleteKey(std::string_view key) {
    if (!saving() || !Try([&] { backend_.DeleteKey(key); })) Queue(key, Op::Delete, 0, {});
}

void RetryingStoredSettings::DeleteAll() {
    if (saving() && Try([&] { backend_.DeleteAll(); })) return;
    queue_.clear();  // nothing that waited is wanted any more
    cleared_ = true;
}

void RetryingStoredSettings::Save() {
    if (!saving()) Flush();
    backend_.Save();
}

void RetryingStoredSettings::Tick(double now) {
    now_ = std::max(now_, now);
    if (!saving() && now_ >= nextTry_) Flush();
}

bool RetryingStoredSettings::Flush() {
    if (saving()) return true;
    if (cleared_) {
        if (!Try([&] { backend_.DeleteAll(); })) return false;
        cleared_ = false;
    }
    // Oldest first, stopping at the first failure: each try may wait on a busy file.
    std::size_t written = 0;
    while (written < queue_.size() && Apply(queue_[written])) ++written;
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(written));
    if (!saving()) return false;
    Log::Warning("STORAGE: saving works again; everything the game saved meanwhile is stored");
    unwritable_.clear();
    error_.clear();
    return true;
}
