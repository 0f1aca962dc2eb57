#pragma once
// Analytics: design events, a name and a float value. Each world has a sink of its own (see
// services.h): one that keeps the events in memory unless the shell gives it another.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void TrackDesignEvent(std::string_view eventName, float value) = 0;
};

struct DesignEvent {
    std::string name;
    float value = 0;
    bool operator==(const DesignEvent&) const = default;
};

/// One event as the sinks write it: {"name":…,"value":…,"time":…}, where time is the scaled game
/// time of the current world (left out when none is current).
std::string DesignEventJson(std::string_view eventName, float value);

/// Keeps the events in the order they came: a world's default, and for tests.
class MemoryAnalytics final : public IAnalytics {
public:
    void TrackDesignEvent(std::string_view eventName, float value) override { events.push_back({std::string(eventName), value}); }
    std::vector<DesignEvent> events;
};

/// Appends one JSON object per line (DesignEventJson). Each line is flushed as it is
/// written, so a crash loses nothing already tracked. A file that cannot be written costs one
/// warning, never a failure: analytics must not stop the game. It is retried with the next event.
class JsonLinesAnalytics final : public IAnalytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit JsonLinesAnalytics(std::filesystem::path file);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void TrackDesignEvent(std::string_view eventName, float value) override;
    const std::filesystem::path& file() const { return path_; }
    /// Events that could not be written.
    int dropped() const { return dropped_; }

private:
    void WarnOnce(const std::string& why);

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    bool warned_ = false;
    int dropped_ = 0;
};

/// Game code's door to the current world's analytics sink.
class Analytics {
public:
    static void TrackDesignEvent(std::string_view eventName, float value);
};
