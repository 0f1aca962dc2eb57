/*
 * Turns the end state of a run into one JSON object and that object into text. MakeReport takes
 * the game's state from the snapshot, through a helper for each larger part, and the logs from the
 * pointers in the records, any of which may be null. Its JSON type keeps keys as they were
 * inserted, so the order of the assignments is the order readers see. Floats and simulated times
 * pass through ReportFloat and ReportTime on the way in.
 */
#include "app/session/report.h"

#include <cmath>
#include <cstdlib>

#include "app/session/catch_log.h"
#include "app/session/frame_stats.h"
#include "app/session/game_snapshot.h"
#include "app/session/recording_services.h"
#include "platform/audio/counting_audio.h"
#include "platform/resources/output_file.h"
#include "platform/serialization/float_text.h"

// Prints the float and parses that text as a double, because the JSON number is a double and a
// plain cast would bring the extra digits along. NaN and the infinities become 0, as JSON has no
// number for them.
double ReportFloat(float value) {
    if (!std::isfinite(value)) return 0.0;
    return std::strtod(ShortestFloatText(value).c_str(), nullptr);
}

// Clears the residue of summed frame times: 1.2000000476 is scaled to 1200000.0476, rounded to
// 1200000 and divided back to 1.2.
double ReportTime(double seconds) { return std::round(seconds * 1e6) / 1e6; }

namespace {
ReportJson OrNull(const std::optional<int>& v) { return v ? ReportJson(*v) : ReportJson(nullptr); }

// The progress record's keys, spliced into the top level of the report.
void AddProgress(ReportJson& report, const std::optional<ProgressSnapshot>& progress) {
    if (!progress) {
        // The same keys as set below, so that a report without progress keeps its shape. A key
        // added to one place belongs in the other too.
        for (const char* key : {"money", "fishLevel", "zoneLevel", "zoo", "tutorialSteps"}) report[key] = nullptr;
        return;
    }
    report["money"] = progress->money;
    report["fishLevel"] = progress->fishLevel;
    report["zoneLevel"] = progress->zoneLevel;
    // Stays null when the progress has no zoo; a zoo without entries gives an empty array instead.
    ReportJson zoo = nullptr;
    if (progress->zoo) {
        zoo = ReportJson::array();
        // The JSON library reads a braced list of pairs that start with a string as an object, so
        // each entry becomes one with a type and a level.
        for (const ProgressSnapshot::Zoo& z : *progress->zoo) zoo.push_back({{"type", ToString(z.type)}, {"level", z.level}});
    }
    report["zoo"] = zoo;
    report["tutorialSteps"] = progress->tutorialSteps;
}

// Only a missing player makes the whole value null. One without a state or a position still gets
// its object, with null in that place.
ReportJson PlayerJson(const std::optional<PlayerSnapshot>& player) {
    if (!player) return nullptr;
    ReportJson position = nullptr;
    if (const std::optional<Vector3>& p = player->position)
        position = ReportJson::array({ReportFloat(p->x), ReportFloat(p->y), ReportFloat(p->z)});
    return {{"state", player->state ? ReportJson(player->state) : ReportJson(nullptr)}, {"position", position}, {"aboard", player->aboard}};
}

// Null says that the snapshot has no list of animals, an empty array that the list has none in it.
ReportJson AnimalsJson(const std::optional<std::vector<AnimalSnapshot>>& animals) {
    if (!animals) return nullptr;
    ReportJson out = ReportJson::array();
    for (const AnimalSnapshot& a : *animals)
        out.push_back({{"type", ToString(a.type)},
                       {"level", a.level},
                       {"state", a.state ? ReportJson(a.state) : ReportJson(nullptr)},
                       {"position", ReportJson::array({ReportFloat(a.position.x), ReportFloat(a.position.y), ReportFloat(a.position.z)})}});
    return out;
}

ReportJson CarriedJson(const std::optional<CarriedFish>& carried) {
    if (!carried) return nullptr;
    return {{"boat", OrNull(carried->boat)}, {"shop", OrNull(carried->shop)}};
}
}  // namespace

ReportJson MakeReport(const RunDescription& run, const GameSnapshot& game, const RunRecords& records) {
    ReportJson report;
    report["level"] = run.level;
    report["seed"] = run.seed;
    report["dt"] = ReportFloat(run.dt);
    report["seconds"] = ReportFloat(run.seconds);
    report["input"] = run.input;
    report["frames"] = run.frames;
    report["simulatedTime"] = ReportTime(run.simulatedTime);

    AddProgress(report, game.progress);
    const GuideSnapshot& guide = game.guide;
    report["tutorialNodes"] = guide.tutorialNodes ? ReportJson(*guide.tutorialNodes) : ReportJson(nullptr);
    report["questTarget"] = guide.questTarget ? ReportJson(*guide.questTarget) : ReportJson(nullptr);
    report["gameState"] = guide.gameState ? ReportJson(*guide.gameState) : ReportJson(nullptr);
    report["zonesOpen"] = guide.zonesOpen ? ReportJson(*guide.zonesOpen) : ReportJson(nullptr);
    report["player"] = PlayerJson(game.player);
    report["animals"] = AnimalsJson(game.animals);
    report["fishCarried"] = CarriedJson(game.carried);
    report["fishCaught"] = records.catches ? ReportJson{{"boat", records.catches->byBoat()}, {"animals", records.catches->byAnimals()}}
                                           : ReportJson(nullptr);
    report["autopilot"] = records.autopilot ? *records.autopilot : ReportJson(nullptr);

    // Sales and design events stay empty arrays when no log was given, unlike the parts above,
    // which turn null.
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

    ReportJson sounds = ReportJson::object();
    // Goes through the full list of sounds and not just those played, so a silent one is still
    // reported, with 0.
    for (SoundId id : kAllSounds) sounds[std::string(SoundName(id))] = records.sounds ? records.sounds->played(id) : 0;
    report["sounds"] = sounds;

    report["settings"] = {{"sound", game.settings.sound}, {"haptics", game.settings.haptics}};
    report["timeline"] = records.timeline ? *records.timeline : ReportJson(nullptr);

    // Wall-clock figures: the only part that differs between two runs of the same game.
    ReportJson perf = {{"frameMeanMicros", 0.0}, {"frameP99Micros", 0.0}, {"frameMaxMicros", 0.0}};
    // A run without frames keeps the zeros set above, as there is no mean or percentile to take.
    if (records.frames && records.frames->count() > 0) {
        // Keeps two decimals: 16666.6667 microseconds become 16666.67.
        auto round = [](double us) { return std::round(us * 100.0) / 100.0; };
        perf["frameMeanMicros"] = round(records.frames->meanMicros());
        perf["frameP99Micros"] = round(records.frames->p99Micros());
        perf["frameMaxMicros"] = round(records.frames->maxMicros());
    }
    report["perf"] = perf;
    return report;
}

// By default the library throws on text that is not valid UTF-8, which a name in the report could
// hold; the replace handler writes a substitute character instead, so the report still comes out.
// The false leaves characters beyond ASCII unescaped.
std::string ReportText(const ReportJson& report) {
    return report.dump(2, ' ', false, ReportJson::error_handler_t::replace) + "\n";
}

void WriteReportFile(const std::string& path, const std::string& text) { WriteOutputFile(path, text); }
