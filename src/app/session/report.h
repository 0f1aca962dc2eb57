#pragma once
// The JSON report of a headless run (docs/report.md). Everything in it but the `perf` figures is a
// pure function of the level, the seed, the frame time, the input and the saved progress the run
// started from, so two such runs print byte-identical reports apart from `perf`.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct GameSnapshot;
class CatchLog;
class CountingAudio;
class RecordingAnalytics;
class RecordingHaptics;
class FrameStats;

using ReportJson = nlohmann::ordered_json;

/// One sale at a fish shop: when the money was credited, how many fish it took and what it paid.
struct SaleRecord {
    double time = 0;
    std::string shop;
    int fish = 0;
    int money = 0;
};

/// What was asked for and how much ran.
struct RunDescription {
    std::string level;
    int seed = 0;
    float dt = 0;
    float seconds = 0;
    /// "none", "script" or "autopilot" ("window" for play).
    std::string input = "none";
    long long frames = 0;
    double simulatedTime = 0;
};

/// What the run observed besides the scene itself.
struct RunRecords {
    const RecordingAnalytics* analytics = nullptr;
    const RecordingHaptics* haptics = nullptr;
    const CountingAudio* sounds = nullptr;
    const std::vector<SaleRecord>* sales = nullptr;
    /// Fish landed on the boat, by who caught them.
    const CatchLog* catches = nullptr;
    const FrameStats* frames = nullptr;
    /// The autopilot's state ({"phase", "trips"}), or nullptr when it did not drive.
    const ReportJson* autopilot = nullptr;
    /// The economy over time (TimelineLog); null when not given.
    const ReportJson* timeline = nullptr;
};

/// Assembles the report from the run, the records and the game's state at the end. Parts of the
/// game that the scene lacks are reported as null rather than left out, so readers can rely on
/// every key being present.
ReportJson MakeReport(const RunDescription& run, const GameSnapshot& game, const RunRecords& records);

/// The report as printed and written: indented by two spaces, ending with a newline.
std::string ReportText(const ReportJson& report);

/// Writes `text` to `path`, replacing the file; throws OutputFileError
/// (platform/resources/output_file.h) with the reason when it cannot be written whole.
void WriteReportFile(const std::string& path, const std::string& text);

/// A float as the shortest decimal that reads back as the same float (0.1f -> 0.1, not
/// 0.100000001490116), so reports stay readable.
double ReportFloat(float value);
/// A simulated time rounded to the microsecond.
double ReportTime(double seconds);
