#pragma once
// The autopilot plays the round through the joystick alone: walk onto the boarding pad, sail
// after the fish until the boat is full or the fishing time is up, sail into the landing pad, walk
// into the shop, and again. Whenever it is ashore with the money for something it walks onto that
// pad and waits there while the pad sells: an animal not bought yet, else the next zone, else the
// cheapest upgrade (upgrades wait while a zone is for sale: it saves up for the zone). Pads it
// cannot walk to (behind a closed zone's barrier) are left alone. Once it has animals it lingers
// near the fish they can hunt instead of running them down with the boat.
//
// While the tutorial's quest pointer points somewhere, it goes there: ashore on foot, at sea by
// boat, and to a place on the other side of the water's edge by way of the boarding or landing
// pad; a pad pointed at is the only one it buys at, once it has the money. So a new player's
// autopilot buys the first animal, boards, fishes until the first catch, lands, sells and
// upgrades as the tutorial asks, and plays on from there.
//
// It reads what it needs to know from a Sight of the scene each frame, and answers only with a
// stick direction. Everything it decides follows from the sight and the clock, so a run with it is
// as repeatable as one with a script.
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

        /// The player's money.
        int money = 0;
        /// A purchase pad: where it lies, what its next purchase costs, whether the animal is
        /// bought already and whether there is nothing (more) to buy there; whether it opens a zone
        /// rather than selling an animal, and whether the quest pointer points at it.
        struct Pad {
            Vector2 at;
            int price = 0;
            bool bought = false;
            bool maxed = false;
            bool zone = false;
            bool pointed = false;
        };
        const std::vector<Pad>* pads = nullptr;
        /// Where the quest pointer points (world x and z; not owned), or nullptr; and whether it
        /// points at one of the pads.
        const Vector2* pointer = nullptr;
        bool pointerAtPad = false;
        /// Bought animals, and the free fish they may hunt (world x and z; not owned).
        int hunters = 0;
        const std::vector<Vector2>* huntableFish = nullptr;
    };

    enum class Phase { ToBoardingPad, Fishing, ToLandingPad, ToShop, ToPad, Resting, Guided };
    static const char* PhaseName(Phase phase);

    /// Longest stretch of fishing in one trip before heading back with whatever is aboard.
    static constexpr double kFishingBudget = 60.0;
    /// Close enough to stop on a pad or in the shop.
    static constexpr float kArrived = 0.2f;
    /// While its animals hunt, the boat waits where it is while their prey is within kLingerReach,
    /// and otherwise sails to kLingerDistance from it (beyond its own catch volume's reach).
    static constexpr float kLingerReach = 5.0f;
    static constexpr float kLingerDistance = 4.2f;
    /// Within this of the landing pad's centre the boat is on the pad; a landing that has not
    /// happened after kLandingPatience there sails out and in again.
    static constexpr float kPadReach = 3.0f;
    static constexpr double kLandingPatience = 3.0;
    /// Longest a visit to the pads may last without a purchase; after one that bought nothing the
    /// pads are left alone for kShoppingPause.
    static constexpr double kShoppingPatience = 20.0;
    static constexpr double kShoppingPause = 60.0;
    /// Longest it follows the pointer to one place; a place it cannot get to is then left alone
    /// for kShoppingPause.
    static constexpr double kGuidedPatience = 40.0;

    Autopilot(AutopilotMap map, Places places);

    /// The stick direction for the coming frame at simulated time `now` (rising from call to call).
    Vector2 Decide(const Sight& sight, double now);

    Phase phase() const { return phase_; }
    /// Round trips finished: fish sold and back out of the shop.
    int trips() const { return trips_; }
    const AutopilotMap& map() const { return map_; }
    /// A new map of where it can go (a zone opened, its barriers gone); the plan so far is dropped.
    void SetMap(AutopilotMap map);

private:
    void Enter(Phase phase, double now);
    Vector2 SteerTo(NavGrid& grid, Vector2 from, Vector2 to, float arrive, double now);
    const Vector2* NearestFish(const Sight& sight) const;
    /// The pad to buy at (see the top of this file); nullptr when the money buys nothing (or the
    /// pads are being left alone).
    const Sight::Pad* PadToBuy(const Sight& sight, double now) const;
    /// Turns to the pointer's place when there is one to follow from where the player is.
    void FollowPointer(const Sight& sight, double now);
    /// Where to go on foot once nothing else says: the shop with fish aboard, else the boat.
    Phase Ashore(const Sight& sight) const { return sight.carried > 0 ? Phase::ToShop : Phase::ToBoardingPad; }
    /// Holds the boat near the nearest fish the animals may hunt (the stick for that in `stick`);
    /// false when there is none.
    bool Linger(const Sight& sight, double now, Vector2& stick);

    AutopilotMap map_;
    Places places_;
    Phase phase_ = Phase::ToBoardingPad;
    double phaseStart_ = 0;
    int trips_ = 0;
    // Shopping: the money seen last (a purchase lowers it; -1 before the visit's first look) and
    // when the pads may be visited again after a visit that bought nothing.
    int shoppingMoney_ = -1;
    // Backing off the landing pad to sail into it again.
    Vector2 backOffTo_{};
    double backOffUntil_ = -1;
    double shopAgainAt_ = -1;
    // When the pointer may be followed again after a place it could not get to.
    double followAgainAt_ = -1;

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
