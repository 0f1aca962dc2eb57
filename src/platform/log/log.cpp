/*
 * Passes each line through Emit to one destination: the installed sink if there is one, otherwise
 * stderr. The sink is held as a bare pointer and not owned here, so it has to outlive its
 * installation.
 */
#include "platform/log/log.h"

#include <cstdio>

namespace {
ILogSink* g_sink = nullptr;
LogLevel g_stderrLevel = LogLevel::Info;

void Emit(LogLevel level, std::string_view text) {
    if (g_sink) {
        g_sink->Write(level, text);
        return;
    }
    // Relies on LogLevel being declared in rising severity: at Warning, Info lines stop here.
    if (level < g_stderrLevel) return;
    const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}
}  // namespace

bool CaptureLogSink::Contains(std::string_view needle, LogLevel level) const {
    for (const auto& l : lines)
        if (l.level == level && l.text.find(needle) != std::string::npos) return true;
    return false;
}

bool CaptureLogSink::Contains(std::string_view needle) const {
    for (const auto& l : lines)
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

int CaptureLogSink::Count(LogLevel level) const {
    int n = 0;
    for (const auto& l : lines) n += l.level == level;
    return n;
}

namespace Log {
void Info(std::string_view text) { Emit(LogLevel::Info, text); }
void Warning(std::string_view text) { Emit(LogLevel::Warning, text); }
void Error(std::string_view text) { Emit(LogLevel::Error, text); }
ILogSink* SetSink(ILogSink* sink) {
    // Handing back the old sink lets nested captures restore each other in reverse order.
    ILogSink* prev = g_sink;
    g_sink = sink;
    return prev;
}
void SetStderrLevel(LogLevel level) { g_stderrLevel = level; }
}  // namespace Log
