/*
 * Checks an address, then hands it to the current world's backend, which may refuse it, record it
 * or start a launcher process. The backends that can open something repeat the check, since they
 * can also be called directly. Launched processes stay in children_ until a later call collects
 * their exit status.
 */
#include "platform/services/web_browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"

extern char** environ;

namespace {
constexpr std::size_t kMaxUrlLength = 8192;

// Only s is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// For log lines: the address as far as it is printable, so a refused one cannot garble the log.
std::string Printable(std::string_view url) {
    std::string out;
    for (char c : url.substr(0, 200)) out += (c > 0x20 && c < 0x7F) ? c : '?';
    if (url.size() > 200) out += "...";
    return out;
}
}  // namespace

bool IsOpenableUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    std::size_t rest;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest == url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;  // no host
    return std::all_of(url.begin(), url.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

bool RefusingWebBrowser::OpenURL(std::string_view url) {
    Log::Warning("WEB: no browser to open " + Printable(url) + " in this game");
    return false;
}

bool MemoryWebBrowser::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) return false;
    opened.emplace_back(url);
    return succeed;
}

// Does not block: a launcher still running is left alone, so shutdown never waits for the browser
// to close.
SystemWebBrowser::~SystemWebBrowser() { Reap(false); }

void SystemWebBrowser::Reap(bool block) {
    // With WNOHANG, waitpid gives 0 for a child still running, which keeps it listed. An
    // interrupted wait is repeated.
    std::erase_if(children_, [block](pid_t pid) {
        int status = 0;
        pid_t r;
        do r = waitpid(pid, &status, block ? 0 : WNOHANG);
        while (r < 0 && errno == EINTR);
        return r != 0;  // exited, or no longer ours to wait for
    });
}

void SystemWebBrowser::WaitForLaunched() { Reap(true); }

bool SystemWebBrowser::OpenURL(std::string_view url) {
    Reap(false);
    if (!IsOpenableUrl(url)) return false;
    // A string_view need not end in NUL and argv needs writable C strings, hence the copy.
    std::string address(url);
    char* argv[] = {program_.data(), address.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The headless runner prints its report on stdout; a launcher's chatter must not end up in it.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error number, so rc is used, not errno. Success means only that the
    // launcher started; its exit status is never reported.
    if (rc != 0) {
        Log::Warning("WEB: cannot start " + program_ + " to open " + Printable(url) + ": " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

bool WebBrowser::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("WEB: refused to open \"" + Printable(url) + "\": only http and https addresses are opened");
        return false;
    }
    return World::Current().services().webBrowser->OpenURL(url);
}
