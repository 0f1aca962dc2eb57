#include "platform/storage/stored_settings.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"
#include "platform/storage/stored_settings_batch.h"

void IStoredSettings::Apply(const StoredSettingsBatch& batch) { batch.ApplyEach(*this); }

namespace {
IStoredSettings& Current() { return *World::Current().services().storedSettings; }

// The current world's held-back writes while a transaction is open; nullptr otherwise.
StoredSettingsBatch* Held() {
    PendingStoredSettings& pending = World::Current().services().pendingStoredSettings;
    return pending.depth > 0 ? &pending.writes : nullptr;
}

// A batch the store refuses for a value's own sake (not for its medium): each value on its own, so
// that the others still land.
void ApplyOneByOne(IStoredSettings& store, const StoredSettingsBatch& batch) {
    if (batch.clearsAll()) store.DeleteAll();
    for (const StoredSettingsBatch::Entry& e : batch.entries()) {
        StoredSettingsBatch single;
        switch (e.op) {
            case StoredSettingsBatch::Op::Int: single.SetInt(e.key, e.number); break;
            case StoredSettingsBatch::Op::String: single.SetString(e.key, e.text); break;
            case StoredSettingsBatch::Op::Delete: single.DeleteKey(e.key); break;
        }
        try {
            store.Apply(single);
        } catch (const StoredSettingsError& error) {
            Log::Error(std::string("STORAGE: the value of \"") + e.key + "\" was not saved: " + error.what());
        }
    }
}

void Commit(IStoredSettings& store, const StoredSettingsBatch& writes) {
    try {
        store.Apply(writes);
    } catch (const StoredSettingsError& e) {
        if (!e.unwritable().empty()) throw;
        ApplyOneByOne(store, writes);
    }
}
}  // namespace

StoredSettings::Transaction::Transaction() { ++World::Current().services().pendingStoredSettings.depth; }

StoredSettings::Transaction::~Transaction() {
    PendingStoredSettings& pending = World::Current().services().pendingStoredSettings;
    if (--pending.depth > 0 || pending.writes.empty()) return;
    const StoredSettingsBatch writes = std::exchange(pending.writes, {});
    // A store that fails says so as a single write's failure would, in the log; the game goes on.
    try {
        Commit(Current(), writes);
    } catch (const std::exception& e) {
        Log::Error(std::string("STORAGE: what was saved together is lost: ") + e.what());
    }
}

int StoredSettings::GetInt(std::string_view key, int defaultValue) {
    if (const StoredSettingsBatch* held = Held()) return held->GetInt(Current(), key, defaultValue);
    return Current().GetInt(key, defaultValue);
}
void StoredSettings::SetInt(std::string_view key, int value) {
    if (StoredSettingsBatch* held = Held()) return held->SetInt(key, value);
    Current().SetInt(key, value);
}
std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) {
    if (const StoredSettingsBatch* held = Held()) return held->GetString(Current(), key, defaultValue);
    return Current().GetString(key, defaultValue);
}
void StoredSettings::SetString(std::string_view key, std::string_view value) {
    if (StoredSettingsBatch* held = Held()) return held->SetString(key, value);
    Current().SetString(key, value);
}
std::optional<StoredRaw> StoredSettings::GetRaw(std::string_view key) {
    if (const StoredSettingsBatch* held = Held()) return held->GetRaw(Current(), key);
    return Current().GetRaw(key);
}
bool StoredSettings::HasKey(std::string_view key) {
    if (const StoredSettingsBatch* held = Held()) return held->HasKey(Current(), key);
    return Current().HasKey(key);
}
void StoredSettings::DeleteKey(std::string_view key) {
    if (StoredSettingsBatch* held = Held()) return held->DeleteKey(key);
    Current().DeleteKey(key);
}
void StoredSettings::DeleteAll() {
    if (StoredSettingsBatch* held = Held()) return held->DeleteAll();
    Current().DeleteAll();
}
// Asks the store to bring what it has to its medium; writes held back by a transaction go with
// the transaction.
void StoredSettings::Save() { Current().Save(); }
