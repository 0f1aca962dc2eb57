/*
 * Builds a fake page with EM_JS functions that share one global object, `tidepawsTestPage`,
 * holding the `entries` Map, the `full` flag and the last `text` made for C++. A string result
 * crosses in two calls: the first encodes it as UTF-8, leaves it in `text` and returns its byte
 * length, the second copies the bytes into a buffer of that size. SetStorage or ResetStorage must
 * come before the entry functions, because those expect the object to exist.
 */
#include "platform/browser_page.h"

#include <emscripten.h>

// `mode` is the numeric value of the Storage enum, so its order matters here: 1 is Missing, 2
// Blocked, 3 Full. The Map is created once and reused, which is how entries outlive a change of
// mode.
EM_JS(void, page_set_storage, (int mode), {
    var page = globalThis.tidepawsTestPage || (globalThis.tidepawsTestPage = {entries: new Map()});
    page.full = mode == 3;
    var storage = {
        getItem: function(k) { k = String(k); return page.entries.has(k) ? page.entries.get(k) : null; },
        setItem: function(k, v) {
            // Checked at each write, so a storage object fetched earlier also starts refusing once
            // the mode becomes Full. Throwing before the Map is touched leaves the old value in
            // place.
            if (page.full) {
                var e = new Error("the quota has been exceeded");
                e.name = "QuotaExceededError";
                throw e;
            }
            page.entries.set(String(k), String(v));
        },
        removeItem: function(k) { page.entries.delete(String(k)); },
        key: function(i) { var keys = Array.from(page.entries.keys()); return i < keys.length ? keys[i] : null; },
        get length() { return page.entries.size; }
    };
    if (mode == 1) {
        delete globalThis.localStorage;
    } else if (mode == 2) {
        // Without `configurable`, a later mode could neither redefine nor delete the property.
        Object.defineProperty(globalThis, "localStorage", {
            configurable: true,
            get: function() { var e = new Error("the operation is insecure"); e.name = "SecurityError"; throw e; }
        });
    } else {
        Object.defineProperty(globalThis, "localStorage", {configurable: true, value: storage});
    }
});

EM_JS(void, page_clear_storage, (), { if (globalThis.tidepawsTestPage) globalThis.tidepawsTestPage.entries.clear(); });

// Returns -1 for a missing entry, since 0 is the length of an empty one. `ignoreBOM` keeps a
// leading U+FEFF as part of the key.
EM_JS(int, page_entry, (const char* key, int keyLength), {
    var page = globalThis.tidepawsTestPage;
    var name = new TextDecoder("utf-8", {ignoreBOM: true}).decode(HEAPU8.subarray(key, key + keyLength));
    if (!page.entries.has(name)) return -1;
    page.text = new TextEncoder().encode(page.entries.get(name));
    return page.text.length;
});

EM_JS(void, page_set_entry, (const char* key, int keyLength, const char* text, int textLength), {
    var decoder = new TextDecoder("utf-8", {ignoreBOM: true});
    var name = decoder.decode(HEAPU8.subarray(key, key + keyLength));
    if (textLength >= 0)
        globalThis.tidepawsTestPage.entries.set(name, decoder.decode(HEAPU8.subarray(text, text + textLength)));
    else
        globalThis.tidepawsTestPage.entries.delete(name);
});

EM_JS(int, page_entry_count, (), { return globalThis.tidepawsTestPage.entries.size; });

// JSON.stringify(undefined) gives no text at all, so a script that returns nothing is turned into
// null first.
EM_JS(int, page_run, (const char* script, int length), {
    var value = new Function("Module", new TextDecoder().decode(HEAPU8.subarray(script, script + length)))(Module);
    var page = globalThis.tidepawsTestPage || (globalThis.tidepawsTestPage = {entries: new Map()});
    page.text = new TextEncoder().encode(JSON.stringify(value === undefined ? null : value));
    return page.text.length;
});

EM_JS(void, page_take_text, (char* out), { HEAPU8.set(globalThis.tidepawsTestPage.text, out); });

namespace BrowserPage {
namespace {
// Call this straight after the function that returned `length`: the next result replaces `text`,
// and the copy writes all of it.
std::string TakeText(int length) {
    std::string text(static_cast<std::size_t>(length), '\0');
    page_take_text(text.data());
    return text;
}
}  // namespace

void SetStorage(Storage mode) { page_set_storage(static_cast<int>(mode)); }

void ResetStorage() {
    page_set_storage(0);
    page_clear_storage();
}

std::optional<std::string> Entry(std::string_view key) {
    const int length = page_entry(key.data(), static_cast<int>(key.size()));
    if (length < 0) return std::nullopt;
    return TakeText(length);
}

void SetEntry(std::string_view key, std::string_view text) {
    page_set_entry(key.data(), static_cast<int>(key.size()), text.data(), static_cast<int>(text.size()));
}

void RemoveEntry(std::string_view key) { page_set_entry(key.data(), static_cast<int>(key.size()), nullptr, -1); }

int EntryCount() { return page_entry_count(); }

std::string Run(const std::string& script) { return TakeText(page_run(script.data(), static_cast<int>(script.size()))); }
}  // namespace BrowserPage
