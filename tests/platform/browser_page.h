#pragma once
// A stand-in for the page, for the browser backends' tests under node: a localStorage kept in a
// Map that can be made to refuse the way browsers do, and a way to run script on the page and read
// back what its fakes and hooks recorded. Text crosses as UTF-8 with lengths, like the backends'.
#include <optional>
#include <string>
#include <string_view>

namespace BrowserPage {
enum class Storage {
    Working,
    Missing,  // the page has no localStorage at all
    Blocked,  // reading the localStorage property throws (storage switched off)
    Full,     // reads work, every write throws a quota error (a full quota, old private browsing)
};

/// Makes storage behave as `mode`, keeping its entries.
void SetStorage(Storage mode);
/// A fresh, empty, working storage.
void ResetStorage();

/// The raw text stored under `key`, as the page sees it.
std::optional<std::string> Entry(std::string_view key);
/// Writes or removes an entry as something else on the page would (another app, a hand edit).
void SetEntry(std::string_view key, std::string_view text);
void RemoveEntry(std::string_view key);
int EntryCount();

/// Runs `script` on the page as the body of a function of `Module`; returns what it returns as
/// JSON text ("null" for nothing).
std::string Run(const std::string& script);
}  // namespace BrowserPage
