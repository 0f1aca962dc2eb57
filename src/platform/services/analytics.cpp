/*
 * Writes each design event as one line of JSON to a file opened on the first event rather than at
 * construction. The static entry point forwards to the sink of the current world and so needs one,
 * while formatting a line works without it.
 */
#include "platform/services/analytics.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"

std::string DesignEventJson(std::string_view eventName, float value) {
    nlohmann::ordered_json line = {{"name", eventName}, {"value", value}};
    if (const World* world = World::CurrentOrNull()) line["time"] = world->time();
    // The replace handler puts U+FFFD in place of invalid UTF-8 in the name; the default handler
    // would throw into game code.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : path_(std::move(file)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (file_) std::fclose(file_);
}

void JsonLinesAnalytics::WarnOnce(const std::string& why) {
    // Counted before the early return: three failed events leave dropped_ at 3 but log one
    // warning.
    ++dropped_;
    if (warned_) return;
    warned_ = true;
    Log::Warning("ANALYTICS: cannot write " + path_.string() + ": " + why + "; design events are not recorded");
}

void JsonLinesAnalytics::TrackDesignEvent(std::string_view eventName, float value) {
    if (!file_) {
        if (path_.has_parent_path()) {
            std::error_code ec;
            std::filesystem::create_directories(path_.parent_path(), ec);
        }
        file_ = std::fopen(path_.c_str(), "a");
        if (!file_) return WarnOnce(std::strerror(errno));
    }
    const std::string text = DesignEventJson(eventName, value) + "\n";
    if (std::fputs(text.c_str(), file_) < 0 || std::fflush(file_) != 0) {
        // fclose may overwrite errno, so the reason is taken first. The null file_ makes the next
        // event reopen the file.
        const std::string why = std::strerror(errno);
        std::fclose(file_);
        file_ = nullptr;
        WarnOnce(why);
    }
}

void Analytics::TrackDesignEvent(std::string_view eventName, float value) {
    World::Current().services().analytics->TrackDesignEvent(eventName, value);
}
