#pragma once
// The economy over time, for the report's `timeline` (docs/report.md): every `every` seconds of
// game time a sample of the player's money, the fish aboard, the fish and zone levels, the
// animals' levels and the boat trips made so far; and every purchase (an animal bought or
// upgraded, a zone opened) and every sale as a point of its own, with its price or amount. Read
// after every frame; a purchase is seen as the saved level rising, priced by the money that left
// in that frame, which is what the player paid whatever the pad asked.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/session/report.h"

class BoatStack;
class World;
struct LevelData;
namespace Tolvar {
class Bootstrap;
}

class TimelineLog {
public:
    /// `sales` (the session's, not owned) gives the sales; `level` (not owned; may be nullptr)
    /// names the zones.
    TimelineLog(World& world, const std::vector<SaleRecord>& sales, const LevelData* level, float every);
    TimelineLog(const TimelineLog&) = delete;
    TimelineLog& operator=(const TimelineLog&) = delete;

    /// Call after every frame.
    void Follow();
    /// The report's `timeline`, with a last sample of the game as it is now.
    ReportJson Json() const;

private:
    struct State {
        double time = 0;
        int money = 0, fishCarried = 0, fishLevel = 0, zoneLevel = 0, trips = 0;
        std::array<int, 3> animals{};  // by ZooType
    };
    struct Point {
        double time = 0;
        bool sale = false;
        /// A purchase: what ("cat", "dog", "beaver", "zone"), its new level, and for a zone its name and title.
        std::string what, zone, title;
        int level = 0;
        /// The price paid, or a sale's fish and money earned.
        int price = 0, fish = 0, amount = 0;
        int money = 0, trips = 0;
    };
    /// The game as it is now; nullopt before it has started.
    std::optional<State> Now() const;
    static ReportJson SampleJson(const State& s);

    World& world_;
    const std::vector<SaleRecord>& sales_;
    const LevelData* level_;
    double every_;
    // The game in the scene and its boat, found again when the scene is a new game.
    const Tolvar::Bootstrap* game_ = nullptr;
    const BoatStack* boat_ = nullptr;
    std::optional<State> last_;
    double nextSample_ = 0;
    std::size_t salesSeen_ = 0;
    int trips_ = 0;
    bool landing_ = false;
    std::vector<State> samples_;
    std::vector<Point> points_;
};
