/*
 * Gathers a run's settings, the world's state and the optional recorders' notes into one JSON
 * object, then turns it into text and stores that in a file. Numbers go through the rounding
 * helpers on the way in, and a recorder that is absent leaves its section empty, zero or null, so
 * the report keeps the same sections.
 */
#include "app/report.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "app/frame_stats.h"
#include "app/game_probe.h"
#include "app/recording_services.h"
#include "platform/scene/world.h"

// Goes through the shortest decimal text that reads back as the same float, so 0.1f is reported as
// 0.1 and not as 0.10000000149011612. NaN and infinity, which JSON cannot hold, become 0.
double ReportFloat(float value) {
    if (!std::isfinite(value)) return 0.0;
    char text[32];
    // One byte is held back for the terminator that strtod needs, since to_chars writes none.
    auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
    if (ec != std::errc()) return value;
    *end = '\0';
    return std::strtod(text, nullptr);
}

// Rounds to whole microseconds: 1.23456789 becomes 1.234568.
double ReportTime(double seconds) { return std::round(seconds * 1e6) / 1e6; }

ReportJson MakeReport(const RunDescription& run, const World& world, const RunRecords& records) {
    ReportJson report;
    report["level"] = run.level;
    report["seed"] = run.seed;
    report["dt"] = ReportFloat(run.dt);
    report["seconds"] = ReportFloat(run.seconds);
    report["input"] = run.input;
    report["frames"] = run.frames;
    report["simulatedTime"] = ReportTime(run.simulatedTime);

    const ReportJson progress = ProgressJson();
    // Progress fields land at the top level, so one sharing a key with a field set above would
    // replace it.
    for (const auto& [key, value] : progress.items()) report[key] = value;
    report["player"] = PlayerJson(world);
    report["fishCarried"] = FishCarriedJson(world);
    report["autopilot"] = records.autopilot ? *records.autopilot : ReportJson(nullptr);

    ReportJson sales = ReportJson::array();
    if (records.sales)
        for (const SaleRecord& s : *records.sales)
            sales.push_back({{"time", ReportTime(s.time)}, {"shop", s.shop}, {"fish", s.fish}, {"money", s.money}});
    report["sales"] = sales;

    ReportJson events = ReportJson::array();
    if (records.analytics)
        for (const TimedDesignEvent& e : records.analytics->events())
            events.push_back({{"time", ReportTime(e.time)}, {"name", e.name}, {"value", ReportFloat(e.value)}});
    report["designEvents"] = events;

    ReportJson haptics = {{"requested", 0}, {"played", 0}, {"times", ReportJson::array()}};
    if (records.haptics) {
        haptics["requested"] = records.haptics->requested();
        haptics["played"] = records.haptics->played();
        for (double t : records.haptics->playedTimes()) haptics["times"].push_back(ReportTime(t));
    }
    report["haptics"] = haptics;

    // Wall-clock figures: the only part that differs between two runs of the same game.
    ReportJson perf = {{"frameMeanMicros", 0.0}, {"frameP99Micros", 0.0}, {"frameMaxMicros", 0.0}};
    if (records.frames && records.frames->count() > 0) {
        auto round = [](double us) { return std::round(us * 100.0) / 100.0; };
        perf["frameMeanMicros"] = round(records.frames->meanMicros());
        perf["frameP99Micros"] = round(records.frames->p99Micros());
        perf["frameMaxMicros"] = round(records.frames->maxMicros());
    }
    report["perf"] = perf;
    return report;
}

std::string ReportText(const ReportJson& report) {
    // Bytes that are not valid UTF-8 are replaced; by default dump would throw on them.
    return report.dump(2, ' ', false, ReportJson::error_handler_t::replace) + "\n";
}

bool WriteReportFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a write that fails only at that point still shows in the
    // result.
    out.close();
    return static_cast<bool>(out);
}
