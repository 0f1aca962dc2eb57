/*
 * Turns a game watched frame by frame into samples and events. Follow updates the trip count,
 * takes a State from Now and compares it with last_, the state of the previous call, to find
 * purchases; sales come from the shared list through the cursor salesSeen_. Json only formats what
 * Follow has gathered, so the log is as current as the last call to Follow.
 */
#include "app/session/timeline_log.h"

#include <cstring>

#include "app/session/game_probe.h"
#include "fishing/boat_stack.h"
#include "framework/bootstrap.h"
#include "framework/save/player_data.h"
#include "level/level_data.h"
#include "platform/scene/world.h"

namespace {
// State::animals is filled by the numeric value of zooType but named through this array, so the
// order here must follow the enum's values.
constexpr ZooType kKinds[] = {ZooType::cat, ZooType::dog, ZooType::beaver};
// Room for a day of samples at the default rate, and more purchases and sales than a day brings.
constexpr std::size_t kSamplesAhead = 8640;
constexpr std::size_t kPointsAhead = 4096;
}  // namespace

TimelineLog::TimelineLog(World& world, const std::vector<SaleRecord>& sales, const LevelData* level, float every)
    : world_(world), sales_(sales), level_(level), every_(every) {
    // At 10 s a sample, 8640 samples cover 86400 s of game time; a longer run still works, but the
    // vectors then reallocate during a frame.
    samples_.reserve(kSamplesAhead);
    points_.reserve(kPointsAhead);
}

std::optional<TimelineLog::State> TimelineLog::Now() const {
    const Tolvar::Bootstrap* game = Tolvar::Bootstrap::Instance();
    const Tolvar::PlayerData* data = game ? game->PlayerData() : nullptr;
    if (!data) return std::nullopt;
    State s;
    s.time = world_.time();
    s.money = data->Money;
    s.fishLevel = data->CurrentFishLevel;
    s.zoneLevel = data->CurrentZoneLevel;
    s.trips = trips_;
    if (data->ZooConfigurations)
        for (const ZooConfigurationSave& z : *data->ZooConfigurations) {
            // A negative kind becomes a huge std::size_t, so the one comparison below skips kinds
            // beyond either end of the array.
            const auto kind = static_cast<std::size_t>(z.zooType);
            if (kind < s.animals.size()) s.animals[kind] = z.level;
        }
    if (boat_) s.fishCarried = static_cast<int>(boat_->attachedObject.size());
    return s;
}

void TimelineLog::Follow() {
    // The boat is searched for only when the instance pointer changes, which spares a scene search
    // per frame and drops the pointer into the former scene.
    if (const Tolvar::Bootstrap* game = Tolvar::Bootstrap::Instance(); game != game_) {
        game_ = game;
        boat_ = game ? world_.FindFirst<BoatStack>() : nullptr;
    }
    // A trip ends when the character lands.
    const char* player = PlayerStateName();
    const bool landing = player && std::strcmp(player, "PlayerToWalkState") == 0;
    // Only the step into walking counts: landing values of false, true, true, false, true over
    // five frames add 2 trips.
    if (landing && !landing_) ++trips_;
    landing_ = landing;

    // Taken after the trip count, so that a sale or purchase in the landing frame already includes
    // that trip. When there is no player data yet, unread sales stay behind the cursor for a later
    // frame.
    const std::optional<State> now = Now();
    if (!now) return;
    int earned = 0;
    for (; salesSeen_ < sales_.size(); ++salesSeen_) {
        const SaleRecord& sale = sales_[salesSeen_];
        earned += sale.money;
        Point p;
        p.time = sale.time;
        p.sale = true;
        p.what = sale.shop;
        p.fish = sale.fish;
        p.amount = sale.money;
        // The balance at the end of the frame, so two sales in one frame show the same money.
        p.money = now->money;
        p.trips = now->trips;
        points_.push_back(std::move(p));
    }
    // With 100 before, 30 earned and 50 now, the price is 100 + 30 - 50 = 80. The first state has
    // nothing to be compared with, so levels already in the save do not show up as purchases.
    if (last_) {
        // A frame holds at most one purchase (each pad takes a second of standing): the money that
        // left in it besides what the frame's sales brought is its price.
        const int paid = last_->money + earned - now->money;
        auto bought = [&](const char* what, int level) {
            Point p;
            p.time = now->time;
            p.what = what;
            p.level = level;
            p.price = paid;
            p.money = now->money;
            p.trips = now->trips;
            if (level_ && std::strcmp(what, "zone") == 0)
                for (const ZoneData& z : level_->zones)
                    if (z.level == level) {
                        p.zone = z.name;
                        p.title = z.title;
                        break;
                    }
            points_.push_back(std::move(p));
        };
        for (std::size_t k = 0; k < now->animals.size(); ++k)
            if (now->animals[k] > last_->animals[k]) bought(ToString(kKinds[k]), now->animals[k]);
        if (now->zoneLevel > last_->zoneLevel) bought("zone", now->zoneLevel);
    }
    // The small tolerance lets a time that rounding left just under the mark still count as
    // reaching it.
    if (!last_ || now->time + 1e-9 >= nextSample_) {
        // One sample per frame at most: with every_ at 10, a frame that jumps from 8 to 35 adds
        // one sample and moves the next mark to 40. The loop below relies on every_ being positive
        // to end.
        samples_.push_back(*now);
        while (nextSample_ <= now->time + 1e-9) nextSample_ += every_;
    }
    last_ = now;
}

ReportJson TimelineLog::SampleJson(const State& s) {
    ReportJson animals = ReportJson::object();
    for (std::size_t k = 0; k < s.animals.size(); ++k) animals[ToString(kKinds[k])] = s.animals[k];
    return {{"time", ReportTime(s.time)}, {"money", s.money},         {"fishCarried", s.fishCarried}, {"fishLevel", s.fishLevel},
            {"zoneLevel", s.zoneLevel},   {"animals", animals},       {"trips", s.trips}};
}

ReportJson TimelineLog::Json() const {
    // The closing sample goes into this output only, not into samples_, so a call in the middle of
    // a run leaves the log as it was.
    ReportJson samples = ReportJson::array();
    for (const State& s : samples_) samples.push_back(SampleJson(s));
    // The game as it ended (or is now), unless the last sample was taken in this very frame.
    if (last_ && (samples_.empty() || samples_.back().time != last_->time)) samples.push_back(SampleJson(*last_));
    ReportJson events = ReportJson::array();
    for (const Point& p : points_) {
        if (p.sale) {
            events.push_back({{"time", ReportTime(p.time)}, {"sale", p.what}, {"fish", p.fish}, {"amount", p.amount}, {"money", p.money},
                              {"trips", p.trips}});
            continue;
        }
        ReportJson e = {{"time", ReportTime(p.time)}, {"purchase", p.what}, {"level", p.level}};
        if (p.what == "zone") {
            // Without level data, or with no zone of that level in it, the name is empty and is
            // reported as null.
            e["zone"] = p.zone.empty() ? ReportJson(nullptr) : ReportJson(p.zone);
            e["title"] = p.title.empty() ? ReportJson(nullptr) : ReportJson(p.title);
        }
        e["price"] = p.price;
        e["money"] = p.money;
        e["trips"] = p.trips;
        events.push_back(std::move(e));
    }
    return {{"every", ReportFloat(static_cast<float>(every_))}, {"samples", samples}, {"events", events}};
}
