/*
 * Formats the event in C++ and passes pointers with byte lengths to JavaScript, which decodes them
 * from the heap during the call, so the name needs no terminating NUL.
 */
#include "platform/services/browser_analytics.h"

#include <emscripten.h>

#include <string>

EM_JS(void, tidepaws_design_event, (const char* name, int nameLength, double value, const char* line, int lineLength), {
    var decoder = new TextDecoder();
    var text = decoder.decode(HEAPU8.subarray(line, line + lineLength));
    console.log("ANALYTICS: " + text);
    if (typeof Module.onDesignEvent !== "function") return;
    try {
        // The console line is already out by now, so a throwing hook cannot lose it.
        Module.onDesignEvent(decoder.decode(HEAPU8.subarray(name, name + nameLength)), value, text);
    } catch (e) {
        console.error(e);
    }
});

void BrowserAnalytics::TrackDesignEvent(std::string_view eventName, float value) {
    const std::string line = DesignEventJson(eventName, value);
    tidepaws_design_event(eventName.data(), static_cast<int>(eventName.size()), value, line.data(),
                          static_cast<int>(line.size()));
}
