/*
 * Gathers writes in memory as one entry per key plus a flag for a clear of the whole store, and
 * answers reads as if they had already been made. A read tries the key's entry first, then the
 * flag, and asks the given store only when neither settles it. ApplyEach replays the same state in
 * that order, clear first, so reads beforehand agree with the result.
 */
#include "platform/storage/stored_settings_batch.h"

#include <algorithm>

const StoredSettingsBatch::Entry* StoredSettingsBatch::Find(std::string_view key) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    return it == entries_.end() ? nullptr : &*it;
}

// A new entry starts as a Delete, so callers set op, number and text each time. The reference
// lasts only until another entry is added or the list is cleared, since the vector may move its
// entries.
StoredSettingsBatch::Entry& StoredSettingsBatch::EntryFor(std::string_view key) {
    // A key keeps its place: only its newest value is ever written.
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    if (it != entries_.end()) return *it;
    Entry& entry = entries_.emplace_back();
    entry.key.assign(key);
    return entry;
}

void StoredSettingsBatch::SetInt(std::string_view key, int value) {
    Entry& e = EntryFor(key);
    e.op = Op::Int;
    e.number = value;
    e.text.clear();
}

void StoredSettingsBatch::SetString(std::string_view key, std::string_view value) {
    Entry& e = EntryFor(key);
    e.op = Op::String;
    e.number = 0;
    e.text.assign(value);
}

// The deletion is kept as an entry, even for a key first written in this batch, because the store
// may hold an older value that must go too.
void StoredSettingsBatch::DeleteKey(std::string_view key) {
    Entry& e = EntryFor(key);
    e.op = Op::Delete;
    e.number = 0;
    e.text.clear();
}

void StoredSettingsBatch::DeleteAll() {
    entries_.clear();  // nothing written before is wanted any more
    clearsAll_ = true;
}

// With a=1, b=2 here and b=3, c=4 in `later`, the result is a=1, b=3, c=4. A clear in `later`
// drops a as well.
void StoredSettingsBatch::Append(const StoredSettingsBatch& later) {
    if (later.clearsAll_) DeleteAll();
    for (const Entry& e : later.entries_) {
        Entry& own = EntryFor(e.key);
        own.op = e.op;
        own.number = e.number;
        own.text = e.text;
    }
}

void StoredSettingsBatch::Clear() {
    entries_.clear();
    clearsAll_ = false;
}

// An entry of the other kind gives the default without asking the store, whose value it will
// replace.
int StoredSettingsBatch::GetInt(const IStoredSettings& store, std::string_view key, int defaultValue) const {
    if (const Entry* e = Find(key)) return e->op == Op::Int ? e->number : defaultValue;
    return clearsAll_ ? defaultValue : store.GetInt(key, defaultValue);
}

std::string StoredSettingsBatch::GetString(const IStoredSettings& store, std::string_view key, std::string_view defaultValue) const {
    if (const Entry* e = Find(key)) return e->op == Op::String ? e->text : std::string(defaultValue);
    return clearsAll_ ? std::string(defaultValue) : store.GetString(key, defaultValue);
}

std::optional<StoredRaw> StoredSettingsBatch::GetRaw(const IStoredSettings& store, std::string_view key) const {
    if (const Entry* e = Find(key)) {
        switch (e->op) {
            case Op::Int: return StoredRaw{std::to_string(e->number), false};
            case Op::String: return StoredRaw{e->text, true};
            case Op::Delete: return std::nullopt;
        }
    }
    return clearsAll_ ? std::nullopt : store.GetRaw(key);
}

bool StoredSettingsBatch::HasKey(const IStoredSettings& store, std::string_view key) const {
    if (const Entry* e = Find(key)) return e->op != Op::Delete;
    return !clearsAll_ && store.HasKey(key);
}

void StoredSettingsBatch::ApplyEach(IStoredSettings& store) const {
    if (clearsAll_) store.DeleteAll();
    for (const Entry& e : entries_) {
        switch (e.op) {
            case Op::Int: store.SetInt(e.key, e.number); break;
            case Op::String: store.SetString(e.key, e.text); break;
            case Op::Delete: store.DeleteKey(e.key); break;
        }
    }
}
