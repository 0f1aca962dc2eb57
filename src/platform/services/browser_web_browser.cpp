#include "platform/services/browser_web_browser.h"

#include <emscripten.h>

// 1 when a tab was opened. The address is printable ASCII by then (IsOpenableUrl).
EM_JS(int, tidepaws_open_url, (const char* url, int length), {
    try {
        if (typeof globalThis.open !== "function") return 0;
        var tab = globalThis.open(new TextDecoder().decode(HEAPU8.subarray(url, url + length)), "_blank");
        if (!tab) return 0;
        tab.opener = null;
        return 1;
    } catch (e) {
        return 0;
    }
});

bool BrowserWebBrowser::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) return false;
    return tidepaws_open_url(url.data(), static_cast<int>(url.size())) == 1;
}
