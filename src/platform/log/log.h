#pragma once
// The engine log: plain lines, warnings and errors. Game messages keep their rich-text colour tags.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

/// Where log lines go. The default sink writes to stderr; tests install a capture sink.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

/// Keeps every line, for tests to read back.
class CaptureLogSink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view text) override { lines.push_back({level, std::string(text)}); }
    bool Contains(std::string_view needle, LogLevel level) const;
    bool Contains(std::string_view needle) const;
    int Count(LogLevel level) const;
    std::vector<LogLine> lines;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
/// Installs a sink (nullptr restores stderr). Returns the previous one.
ILogSink* SetSink(ILogSink* sink);
/// Below this level lines are dropped by the default stderr sink (not by installed sinks).
void SetStderrLevel(LogLevel level);
}  // namespace Log

/// Installs a capture sink for the lifetime of the object.
class ScopedLogCapture {
public:
    ScopedLogCapture() : previous_(Log::SetSink(&sink)) {}
    ~ScopedLogCapture() { Log::SetSink(previous_); }
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CaptureLogSink sink;

private:
    ILogSink* previous_;
};
