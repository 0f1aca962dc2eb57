#pragma once
// The autopilot plays the round through the joystick alone: walk onto the boarding pad, sail
// after the fish until the boat is full or the fishing time is up, sail into the landing pad, walk
// into the shop, and again. It reads what it needs to know from a Sight of the scene each frame,
// and answers only with a stick direction. Everything it decides follows from the sight and the
// clock, so a run with it is as repeatable as one with a script.
#include <vector>

#include "app/autopilot/autopilot_map.h"
#include "platform/math/vector.h"

struct LevelData;

class Autopilot {
public:
    /// Where the round takes place, in world x and z.
    struct Places {
        Vector2 boardingPad;
        Vector2 landingPad;
        /// The middle of the shop's trigger: walking in there sells.
        Vector2 shop;

        /// The first boarding and the first landing pad of the level, and its shop's trigger.
        static Places FromLevel(const LevelData& level);
    };

    /// What the character is doing, as far as steering cares.
    enum class Mode { OnFoot, Boarding, Sailing, Landing };

    /// What the autopilot sees in one frame.
    struct Sight {
        Mode mode = Mode::OnFoot;
        /// The character (on foot) and the boat, world x and z.
        Vector2 player;
        Vector2 boat;
        /// Fish on the boat, and whether it takes no more.
        int carried = 0;
        bool boatFull = false;
        /// Fish that can still be caught, world x and z (not owned).
        const std::vector<Vector2>* freeFish = nullptr;
    };

    enum class Phase { ToBoardingPad, Fishing, ToLandingPad, ToShop, Resting };
    static const char* PhaseName(Phase phase);

    /// Longest stretch of fishing in one trip before heading back with whatever is aboard.
    static constexpr double kFishingBudget = 60.0;
    /// Close enough to stop on a pad or in the shop.
    static constexpr float kArrived = 0.2f;

    Autopilot(AutopilotMap map, Places places);

    /// The stick direction for the coming frame at simulated time `now` (rising from call to call).
    Vector2 Decide(const Sight& sight, double now);

    Phase phase() const { return phase_; }
    /// Round trips finished: fish sold and back out of the shop.
    int trips() const { return trips_; }
    const AutopilotMap& map() const { return map_; }

private:
    void Enter(Phase phase, double now);
    Vector2 SteerTo(NavGrid& grid, Vector2 from, Vector2 to, float arrive, double now);
    const Vector2* NearestFish(const Sight& sight) const;

    AutopilotMap map_;
    Places places_;
    Phase phase_ = Phase::ToBoardingPad;
    double phaseStart_ = 0;
    int trips_ = 0;

    // Path following: the planned corners towards `pathGoal_`, replanned when the goal moves or
    // progress stalls.
    std::vector<Vector2> path_;
    size_t pathNext_ = 0;
    Vector2 pathGoal_{1e9f, 1e9f};
    double plannedAt_ = -1e9;
    // Stall watch: where the steered body was at the last check, and a sidestep in progress.
    Vector2 watchFrom_{};
    double watchSince_ = 0;
    double sidestepUntil_ = -1;
    Vector2 sidestep_{};
    int sidesteps_ = 0;
};
