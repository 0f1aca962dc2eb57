#include "platform/storage/browser_stored_settings.h"

#include <emscripten.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/storage/stored_settings_batch.h"

// ---- The page's side. Text crosses as UTF-8 with explicit lengths, since keys and values may
// hold NUL. What a call hands back (a value read, or why it failed) waits in
// Module.tidepawsBytes until tidepaws_take_bytes copies it out. Every use of storage is guarded:
// where the browser blocks storage, merely reading the localStorage property throws.

// 0 when the page has a storage; otherwise -2, and the reason waits.
EM_JS(int, tidepaws_storage_check, (), {
    var reason;
    try {
        if (globalThis.localStorage) return 0;
        reason = "the page has no local storage";
    } catch (e) {
        reason = String(e);
    }
    Module.tidepawsBytes = new TextEncoder().encode(reason);
    return -2;
});

// The length of the value, which waits; -1 when there is none; -2 on failure.
EM_JS(int, tidepaws_storage_get, (const char* key, int keyLength), {
    try {
        var name = new TextDecoder("utf-8", {ignoreBOM: true}).decode(HEAPU8.subarray(key, key + keyLength));
        var value = globalThis.localStorage.getItem(name);
        if (value === null) return -1;
        Module.tidepawsBytes = new TextEncoder().encode(value);
        return Module.tidepawsBytes.length;
    } catch (e) {
        Module.tidepawsBytes = new TextEncoder().encode(String(e));
        return -2;
    }
});

// Sets the entry, or removes it when `valueLength` is -1. 0, or -2 on failure.
EM_JS(int, tidepaws_storage_put, (const char* key, int keyLength, const char* value, int valueLength), {
    try {
        var decoder = new TextDecoder("utf-8", {ignoreBOM: true});
        var name = decoder.decode(HEAPU8.subarray(key, key + keyLength));
        if (valueLength >= 0)
            globalThis.localStorage.setItem(name, decoder.decode(HEAPU8.subarray(value, value + valueLength)));
        else
            globalThis.localStorage.removeItem(name);
        return 0;
    } catch (e) {
        Module.tidepawsBytes = new TextEncoder().encode(String(e));
        return -2;
    }
});

// The length of a JSON array of every key in the page's storage, which waits; -2 on failure.
EM_JS(int, tidepaws_storage_keys, (), {
    try {
        var keys = [];
        for (var i = 0; i < globalThis.localStorage.length; ++i) keys.push(globalThis.localStorage.key(i));
        Module.tidepawsBytes = new TextEncoder().encode(JSON.stringify(keys));
        return Module.tidepawsBytes.length;
    } catch (e) {
        Module.tidepawsBytes = new TextEncoder().encode(String(e));
        return -2;
    }
});

EM_JS(int, tidepaws_waiting_length, (), { return Module.tidepawsBytes ? Module.tidepawsBytes.length : 0; });

EM_JS(void, tidepaws_take_bytes, (char* out), {
    if (Module.tidepawsBytes) HEAPU8.set(Module.tidepawsBytes, out);
    Module.tidepawsBytes = null;
});

EM_JS(void, tidepaws_storage_unavailable, (const char* reason, int length), {
    if (typeof Module.onStorageUnavailable !== "function") return;
    try {
        Module.onStorageUnavailable(new TextDecoder().decode(HEAPU8.subarray(reason, reason + length)));
    } catch (e) {
        console.error(e);
    }
});

namespace {
std::string TakeBytes(int length) {
    std::string bytes(static_cast<std::size_t>(length), '\0');
    tidepaws_take_bytes(bytes.data());
    return bytes;
}

// Why the call that just failed failed.
std::string TakeReason() { return TakeBytes(tidepaws_waiting_length()); }

int Get(std::string_view key) { return tidepaws_storage_get(key.data(), static_cast<int>(key.size())); }

bool Put(std::string_view key, std::string_view value) {
    return tidepaws_storage_put(key.data(), static_cast<int>(key.size()), value.data(),
                                static_cast<int>(value.size())) == 0;
}

bool Remove(std::string_view key) { return tidepaws_storage_put(key.data(), static_cast<int>(key.size()), nullptr, -1) == 0; }

bool IsUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80) continue;
        int more;
        char32_t code, least;
        if ((lead & 0xE0) == 0xC0) {
            more = 1, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3, code = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (end - p < more) return false;
        for (int i = 0; i < more; ++i, ++p) {
            if ((*p & 0xC0) != 0x80) return false;
            code = (code << 6) | (*p & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode have no text to become.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    }
    return true;
}

void CheckText(std::string_view key, std::string_view value) {
    if (!IsUtf8(key)) throw StoredSettingsError("STORAGE: a key must be UTF-8 text to be kept in the browser");
    if (!IsUtf8(value))
        throw StoredSettingsError("STORAGE: the value of \"" + std::string(key) + "\" must be UTF-8 text to be kept in the browser");
    if (key == BrowserStoredSettings::kKindsKey || key == BrowserStoredSettings::kProbeKey)
        throw StoredSettingsError("STORAGE: \"" + std::string(key) + "\" is the store's own key");
}

bool ParseInt(std::string_view text, int& value) {
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(text.data(), last, value);
    return !text.empty() && ec == std::errc{} && end == last;
}

constexpr const char* KindName(bool isInt) { return isInt ? "int" : "string"; }
}  // namespace

BrowserStoredSettings::BrowserStoredSettings() {
    if (tidepaws_storage_check() != 0) {
        Unavailable(TakeReason());
        return;
    }
    Load();
    if (persistent_ && !(Put(kProbeKey, "1") && Remove(kProbeKey))) Unavailable(TakeReason());
}

// The entry of `key` joins the settings: an int when it is listed as one and reads as one,
// otherwise the text it holds. An entry that has gone is left out.
void BrowserStoredSettings::Adopt(const std::string& key, Kind kind) {
    const int length = Get(key);
    if (length == -1) return;
    if (length < 0) return Unavailable(TakeReason());
    const std::string text = TakeBytes(length);
    int number = 0;
    if (kind == Kind::Int && ParseInt(text, number)) {
        values_.SetInt(key, number);
    } else {
        values_.SetString(key, text);
        kind = Kind::String;
    }
    kinds_[key] = kind;
}

void BrowserStoredSettings::Load() {
    const int length = Get(kKindsKey);
    if (length == -1) return;  // nothing stored yet
    if (length < 0) return Unavailable(TakeReason());
    const nlohmann::json listed = nlohmann::json::parse(TakeBytes(length), nullptr, false);
    if (listed.is_object()) {
        for (const auto& [key, kind] : listed.items()) {
            Adopt(key, kind == KindName(true) ? Kind::Int : Kind::String);
            if (!persistent_) return;
        }
        return;
    }
    Log::Warning(std::string("STORAGE: the list of saved keys (") + kKindsKey +
                 ") is damaged; every entry of the page's storage is read as a setting");
    const int keysLength = tidepaws_storage_keys();
    if (keysLength < 0) return Unavailable(TakeReason());
    const nlohmann::json keys = nlohmann::json::parse(TakeBytes(keysLength), nullptr, false);
    for (const nlohmann::json& key : keys) {
        if (!key.is_string() || key == kKindsKey || key == kProbeKey) continue;
        Adopt(key.get<std::string>(), Kind::Int);
        if (!persistent_) return;
    }
    WriteKinds();
}

void BrowserStoredSettings::Unavailable(std::string reason) {
    if (!persistent_) return;
    persistent_ = false;
    unavailableReason_ = std::move(reason);
    Log::Warning("STORAGE: the browser's storage cannot be used (" + unavailableReason_ + "); progress will not be kept");
    tidepaws_storage_unavailable(unavailableReason_.data(), static_cast<int>(unavailableReason_.size()));
}

// The value first, then the list: a page closed in between leaves at worst an entry the list
// does not name yet, which nothing reads.
void BrowserStoredSettings::Write(std::string_view key, std::string_view text, Kind kind) {
    auto it = kinds_.find(key);
    const bool relisted = it == kinds_.end() || it->second != kind;
    if (it == kinds_.end())
        kinds_.emplace(std::string(key), kind);
    else
        it->second = kind;
    if (!persistent_) return;
    if (!Put(key, text)) return Unavailable(TakeReason());
    if (relisted) WriteKinds();
}

void BrowserStoredSettings::WriteKinds() {
    if (!persistent_) return;
    bool ok;
    if (kinds_.empty()) {
        ok = Remove(kKindsKey);
    } else {
        nlohmann::json listed = nlohmann::json::object();
        for (const auto& [key, kind] : kinds_) listed[key] = KindName(kind == Kind::Int);
        ok = Put(kKindsKey, listed.dump());
    }
    if (!ok) Unavailable(TakeReason());
}

int BrowserStoredSettings::GetInt(std::string_view key, int defaultValue) const { return values_.GetInt(key, defaultValue); }

std::string BrowserStoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    return values_.GetString(key, defaultValue);
}

std::optional<StoredRaw> BrowserStoredSettings::GetRaw(std::string_view key) const { return values_.GetRaw(key); }

bool BrowserStoredSettings::HasKey(std::string_view key) const { return values_.HasKey(key); }

void BrowserStoredSettings::SetInt(std::string_view key, int value) {
    CheckText(key, {});
    values_.SetInt(key, value);
    Write(key, std::to_string(value), Kind::Int);
}

void BrowserStoredSettings::SetString(std::string_view key, std::string_view value) {
    CheckText(key, value);
    values_.SetString(key, value);
    Write(key, value, Kind::String);
}

void BrowserStoredSettings::Apply(const StoredSettingsBatch& batch) {
    for (const StoredSettingsBatch::Entry& e : batch.entries())
        if (e.op != StoredSettingsBatch::Op::Delete) CheckText(e.key, e.text);
    batch.ApplyEach(*this);
}

// The list first, then the entry: a page closed in between leaves an entry nothing names.
void BrowserStoredSettings::DeleteKey(std::string_view key) {
    auto it = kinds_.find(key);
    if (it == kinds_.end()) return;
    kinds_.erase(it);
    values_.DeleteKey(key);
    WriteKinds();
    if (persistent_ && !Remove(key)) Unavailable(TakeReason());
}

void BrowserStoredSettings::DeleteAll() {
    std::map<std::string, Kind, std::less<>> gone;
    gone.swap(kinds_);
    values_.DeleteAll();
    WriteKinds();
    for (const auto& entry : gone) {
        if (!persistent_) return;
        if (!Remove(entry.first)) Unavailable(TakeReason());
    }
}
