#pragma once
// Opening a web address from the browser build: a new tab by `window.open`, cut off from the game's
// page (the new page gets no `opener` to reach back through). False when the address is refused
// (IsOpenableUrl), when the browser blocks the tab (a pop-up blocker), or where there is no window.
#include "platform/services/web_browser.h"

class BrowserWebBrowser final : public IWebBrowser {
public:
    bool OpenURL(std::string_view url) override;
};
