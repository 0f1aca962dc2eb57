/*
 * Passes each log line to the browser console's error, warn or log, by its level.
 */
#include "app/browser/console_log_sink.h"

#include <emscripten.h>

EM_JS(void, tidepaws_console_line, (int level, const char* text, int length), {
    var line = new TextDecoder().decode(HEAPU8.subarray(text, text + length));
    if (level == 2) console.error(line);
    else if (level == 1) console.warn(line);
    else console.log(line);
});

void ConsoleLogSink::Write(LogLevel level, std::string_view text) {
    const int code = level == LogLevel::Error ? 2 : level == LogLevel::Warning ? 1 : 0;
    // The length goes along because a string_view need not end in a zero byte.
    tidepaws_console_line(code, text.data(), static_cast<int>(text.size()));
}
