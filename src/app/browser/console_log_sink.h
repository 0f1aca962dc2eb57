#pragma once
// The engine log in the page: each line to the browser's console at its own level (console.log,
// console.warn, console.error), where stderr alone would make every line a warning.
#include "platform/log/log.h"

class ConsoleLogSink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
};
