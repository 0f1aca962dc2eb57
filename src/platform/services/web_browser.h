#pragma once
// Opening a web address in the user's browser. Only plain http and https URLs are opened: the
// address is editor data today, but whatever reaches a launcher must not be able to name a local
// file, another scheme handler or an option of the launcher.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

/// True for "http://host…" or "https://host…" (scheme in any case) made only of printable ASCII:
/// no spaces or control characters (non-ASCII must arrive percent-encoded), at most 8192 bytes.
bool IsOpenableUrl(std::string_view url);

class IWebBrowser {
public:
    virtual ~IWebBrowser() = default;
    /// False when the address is refused or could not be handed on.
    virtual bool OpenURL(std::string_view url) = 0;
};

/// A world's default: a game without a browser. It opens nothing and says so in a warning.
class RefusingWebBrowser final : public IWebBrowser {
public:
    bool OpenURL(std::string_view url) override;
};

/// Records the addresses it is asked to open: for tests.
class MemoryWebBrowser final : public IWebBrowser {
public:
    bool OpenURL(std::string_view url) override;
    std::vector<std::string> opened;
    /// What OpenURL reports for an openable address, to test callers' failure paths.
    bool succeed = true;
};

/// The desktop backend: starts `program URL` (xdg-open by default) as an argument vector, found
/// on PATH, without a shell, with standard input and output on /dev/null. It does not wait: the
/// launcher may stay until the browser closes. Finished launchers are reaped on the next call and
/// when the backend is destroyed.
class SystemWebBrowser final : public IWebBrowser {
public:
    explicit SystemWebBrowser(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~SystemWebBrowser() override;
    SystemWebBrowser(const SystemWebBrowser&) = delete;
    SystemWebBrowser& operator=(const SystemWebBrowser&) = delete;

    bool OpenURL(std::string_view url) override;
    /// Blocks until every launched program has exited (tests, and a clean shutdown).
    void WaitForLaunched();

private:
    void Reap(bool block);
    std::string program_;
    std::vector<pid_t> children_;
};

/// Game code's door to the current world's browser backend.
class WebBrowser {
public:
    /// Refuses (with a warning, returning false) anything IsOpenableUrl rejects, then asks the
    /// current world's backend.
    static bool OpenURL(std::string_view url);
};
