#include "app/autopilot/autopilot.h"

#include <algorithm>
#include <cmath>

#include "level/level_data.h"
#include "platform/math/mathf.h"

namespace {
// How long the steered body may stay within kStallDistance of one spot, while steered, before the
// autopilot takes it for stuck and steps aside.
constexpr double kStallSeconds = 1.0;
constexpr float kStallDistance = 0.15f;
constexpr double kSidestepSeconds = 0.5;
// A path is planned again when its goal has moved this far, or when it is this old.
constexpr float kReplanDistance = 1.0f;
constexpr double kReplanSeconds = 3.0;
// Within this distance of the goal the stick is eased off, so that the body stops on the spot.
constexpr float kEaseDistance = 0.5f;
// Longest the walk to the shop and the wait there for the fish to move over may take before the
// autopilot gives up on this load and goes back out.
constexpr double kShopPatience = 30.0;
}  // namespace

Autopilot::Places Autopilot::Places::FromLevel(const LevelData& level) {
    Places places;
    bool boarding = false, landing = false;
    for (const ShorePadData& pad : level.shorePads) {
        const Vector2 at{pad.position.x, pad.position.z};
        if (pad.changeType == ShipTriggerController::StateChangeType::ToShip && !boarding) places.boardingPad = at, boarding = true;
        if (pad.changeType == ShipTriggerController::StateChangeType::ToWalk && !landing) places.landingPad = at, landing = true;
    }
    // The trigger's centre is local to the shop, which is turned about y (a turn of +y takes local
    // x to world (cos, -sin) and local z to world (sin, cos) in x and z).
    const FishShopData& shop = level.fishShop;
    const float a = shop.rotationY * Mathf::Deg2Rad, c = Mathf::Cos(a), s = Mathf::Sin(a);
    const Vector3 local = shop.trigger.center;
    places.shop = {shop.position.x + c * local.x + s * local.z, shop.position.z - s * local.x + c * local.z};
    return places;
}

const char* Autopilot::PhaseName(Phase phase) {
    switch (phase) {
        case Phase::ToBoardingPad: return "toBoardingPad";
        case Phase::Fishing: return "fishing";
        case Phase::ToLandingPad: return "toLandingPad";
        case Phase::ToShop: return "toShop";
        case Phase::ToPad: return "toPad";
        case Phase::Resting: return "resting";
        case Phase::Guided: return "guided";
    }
    return "unknown";
}

Autopilot::Autopilot(AutopilotMap map, Places places) : map_(std::move(map)), places_(places) {
    path_.reserve(256);
}

void Autopilot::SetMap(AutopilotMap map) {
    map_ = std::move(map);
    path_.clear();
    pathNext_ = 0;
    pathGoal_ = {1e9f, 1e9f};
}

void Autopilot::Enter(Phase phase, double now) {
    if (phase == Phase::ToPad && phase_ != Phase::ToPad) shoppingMoney_ = -1;
    phase_ = phase;
    phaseStart_ = now;
    path_.clear();
    pathNext_ = 0;
    pathGoal_ = {1e9f, 1e9f};
    sidestepUntil_ = -1;
    watchSince_ = now;
}

const Vector2* Autopilot::NearestFish(const Sight& sight) const {
    if (!sight.freeFish) return nullptr;
    const Vector2* best = nullptr;
    float bestDistance = 0;
    for (const Vector2& f : *sight.freeFish) {
        if (!map_.sail.IsOpen(f)) continue;  // out of the boat's reach (under the pier, ashore)
        const float d = (f - sight.boat).sqrMagnitude();
        if (!best || d < bestDistance) best = &f, bestDistance = d;
    }
    return best;
}

const Autopilot::Sight::Pad* Autopilot::PadToBuy(const Sight& sight, double now) const {
    if (!sight.pads || now < shopAgainAt_) return nullptr;
    auto canBuy = [&](const Sight::Pad& pad) {
        return !pad.maxed && pad.price <= sight.money && map_.walk.Connected(sight.player, pad.at);
    };
    // The tutorial's pad, and no other while it points at one.
    for (const Sight::Pad& pad : *sight.pads)
        if (pad.pointed) return canBuy(pad) ? &pad : nullptr;
    const Sight::Pad *animal = nullptr, *zone = nullptr, *upgrade = nullptr;
    bool zoneForSale = false;
    for (const Sight::Pad& pad : *sight.pads) {
        if (pad.zone && !pad.maxed && map_.walk.Connected(sight.player, pad.at)) zoneForSale = true;
        if (!canBuy(pad)) continue;
        const Sight::Pad*& best = pad.zone ? zone : pad.bought ? upgrade : animal;
        if (!best || pad.price < best->price) best = &pad;
    }
    if (animal) return animal;
    if (zone) return zone;
    return zoneForSale ? nullptr : upgrade;
}

void Autopilot::FollowPointer(const Sight& sight, double now) {
    if (!sight.pointer || sight.pointerAtPad || now < followAgainAt_) return;
    const Vector2 place = *sight.pointer;
    if (sight.mode == Mode::OnFoot) {
        if (map_.walk.Connected(sight.player, place)) {
            if (phase_ != Phase::Guided) Enter(Phase::Guided, now);
        } else if (phase_ == Phase::Guided) {
            Enter(Phase::ToBoardingPad, now);  // a place at sea: by boat
        }
    } else if (sight.mode == Mode::Sailing) {
        if (map_.sail.Connected(sight.boat, place)) {
            if (phase_ != Phase::Guided) Enter(Phase::Guided, now);
        } else if (phase_ == Phase::Fishing || phase_ == Phase::Guided) {
            Enter(Phase::ToLandingPad, now);  // a place ashore: land first
        }
    }
}

bool Autopilot::Linger(const Sight& sight, double now, Vector2& stick) {
    if (sight.hunters == 0 || !sight.huntableFish) return false;
    const Vector2* prey = nullptr;
    float best = 0;
    for (const Vector2& f : *sight.huntableFish) {
        if (!map_.sail.IsOpen(f)) continue;
        const float d = (f - sight.boat).sqrMagnitude();
        if (!prey || d < best) prey = &f, best = d;
    }
    if (!prey) return false;
    // Every move through the school may catch a fish with the boat, and a caught fish is not
    // replaced: the boat stays put while its prey is within the animals' reach (but not on the
    // landing pad, which it must sail into to land).
    if (best <= kLingerReach * kLingerReach && Vector2::Distance(sight.boat, places_.landingPad) > kPadReach) {
        stick = {};
        return true;
    }
    const Vector2 away = sight.boat - *prey;
    const Vector2 spot = *prey + away.normalized() * kLingerDistance;
    stick = SteerTo(map_.sail, sight.boat, map_.sail.IsOpen(spot) ? spot : *prey, 0.5f, now);
    return true;
}

Vector2 Autopilot::Decide(const Sight& sight, double now) {
    FollowPointer(sight, now);
    // One pass may move on through several phases when the scene is already further along.
    for (int guard = 0; guard < 5; ++guard) {
        switch (phase_) {
            case Phase::ToBoardingPad:
                if (sight.mode == Mode::Boarding || sight.mode == Mode::Sailing) {
                    Enter(Phase::Fishing, now);
                    continue;
                }
                if (sight.mode == Mode::Landing) return {};
                if (PadToBuy(sight, now)) {
                    Enter(Phase::ToPad, now);
                    continue;
                }
                return SteerTo(map_.walk, sight.player, places_.boardingPad, kArrived, now);

            case Phase::Fishing: {
                if (sight.mode == Mode::OnFoot || sight.mode == Mode::Landing) {
                    Enter(Phase::ToShop, now);
                    continue;
                }
                if (sight.mode == Mode::Boarding) return {};
                const Vector2* fish = NearestFish(sight);
                if (sight.boatFull || now - phaseStart_ >= kFishingBudget || !fish) {
                    Enter(Phase::ToLandingPad, now);
                    continue;
                }
                if (Vector2 stick; Linger(sight, now, stick)) return stick;
                return SteerTo(map_.sail, sight.boat, *fish, 0.0f, now);
            }

            case Phase::ToLandingPad:
                if (sight.mode == Mode::OnFoot || sight.mode == Mode::Landing) {
                    Enter(Phase::ToShop, now);
                    continue;
                }
                // The pad lands a boat that sails into it: one that has waited on it since it
                // boarded goes out and comes back.
                if (now < backOffUntil_) return SteerTo(map_.sail, sight.boat, backOffTo_, kArrived, now);
                if (Vector2::Distance(sight.boat, places_.landingPad) < kPadReach && now - phaseStart_ > kLandingPatience) {
                    backOffTo_ = map_.sail.NearestOpen(places_.landingPad + Vector2{0, kPadReach * 2});
                    backOffUntil_ = now + kLandingPatience;
                    phaseStart_ = backOffUntil_;
                    continue;
                }
                return SteerTo(map_.sail, sight.boat, places_.landingPad, kArrived, now);

            case Phase::ToShop:
                if (sight.mode == Mode::Landing) return {};
                if (sight.mode != Mode::OnFoot) {
                    Enter(Phase::Fishing, now);
                    continue;
                }
                if (sight.carried == 0 || now - phaseStart_ >= kShopPatience) {
                    ++trips_;
                    Enter(NearestFish(sight) ? Phase::ToBoardingPad : Phase::Resting, now);
                    continue;
                }
                return SteerTo(map_.walk, sight.player, places_.shop, kArrived, now);

            case Phase::ToPad: {
                if (sight.mode != Mode::OnFoot) {
                    Enter(sight.mode == Mode::Landing ? Phase::ToShop : Phase::Fishing, now);
                    continue;
                }
                // A purchase (the money drops) gives the visit its patience again, for the next level.
                if (shoppingMoney_ >= 0 && sight.money < shoppingMoney_) phaseStart_ = now;
                shoppingMoney_ = sight.money;
                const Sight::Pad* pad = PadToBuy(sight, now);
                if (pad && now - phaseStart_ < kShoppingPatience) return SteerTo(map_.walk, sight.player, pad->at, kArrived, now);
                if (pad) shopAgainAt_ = now + kShoppingPause;  // it would not sell: leave it for a while
                Enter(NearestFish(sight) ? Phase::ToBoardingPad : Phase::Resting, now);
                continue;
            }

            case Phase::Resting:
                // The sea is empty: wait ashore until fish come back.
                if (PadToBuy(sight, now)) {
                    Enter(Phase::ToPad, now);
                    continue;
                }
                if (NearestFish(sight)) {
                    Enter(Phase::ToBoardingPad, now);
                    continue;
                }
                return {};

            case Phase::Guided: {
                if (sight.mode == Mode::Boarding || sight.mode == Mode::Landing) return {};
                const bool onFoot = sight.mode == Mode::OnFoot;
                if (!sight.pointer || sight.pointerAtPad) {
                    Enter(onFoot ? Ashore(sight) : Phase::Fishing, now);
                    continue;
                }
                if (now - phaseStart_ >= kGuidedPatience) {
                    followAgainAt_ = now + kShoppingPause;  // it could not get there: play on
                    Enter(onFoot ? Ashore(sight) : Phase::Fishing, now);
                    continue;
                }
                return onFoot ? SteerTo(map_.walk, sight.player, *sight.pointer, kArrived, now)
                              : SteerTo(map_.sail, sight.boat, *sight.pointer, kArrived, now);
            }
        }
    }
    return {};
}

Vector2 Autopilot::SteerTo(NavGrid& grid, Vector2 from, Vector2 to, float arrive, double now) {
    const float remaining = Vector2::Distance(from, to);
    if (remaining <= arrive) {
        watchFrom_ = from;
        watchSince_ = now;
        return {};
    }

    // Stuck against something the map does not know: step aside for a moment, then plan again.
    if (now < sidestepUntil_) return sidestep_;
    if (Vector2::Distance(from, watchFrom_) > kStallDistance) {
        watchFrom_ = from;
        watchSince_ = now;
    } else if (now - watchSince_ >= kStallSeconds) {
        const Vector2 heading = (to - from).normalized();
        const float side = (sidesteps_++ % 2 == 0) ? 1.0f : -1.0f;
        sidestep_ = Vector2{-heading.y, heading.x} * side;
        sidestepUntil_ = now + kSidestepSeconds;
        plannedAt_ = -1e9;
        watchFrom_ = from;
        watchSince_ = now + kSidestepSeconds;
        return sidestep_;
    }

    // Straight there when nothing is in the way; else along a planned path.
    const Vector2 start = grid.IsOpen(from) ? from : grid.NearestOpen(from);
    Vector2 target = to;
    if (!grid.StraightRunIsOpen(start, to)) {
        if ((pathGoal_ - to).sqrMagnitude() > kReplanDistance * kReplanDistance || now - plannedAt_ > kReplanSeconds ||
            pathNext_ >= path_.size()) {
            grid.FindPath(start, to, path_);
            pathNext_ = 0;
            pathGoal_ = to;
            plannedAt_ = now;
        }
        // On to a later corner as soon as it is in plain sight (or this one is reached), so the
        // body cuts no corner the map calls blocked.
        const float reached = grid.cell() * 0.4f;
        while (pathNext_ + 1 < path_.size() &&
               (Vector2::Distance(from, path_[pathNext_]) < reached || grid.StraightRunIsOpen(start, path_[pathNext_ + 1])))
            ++pathNext_;
        if (pathNext_ < path_.size()) target = path_[pathNext_];
    }

    const Vector2 direction = (target - from).normalized();
    const float strength = arrive > 0 ? std::clamp(remaining / kEaseDistance, 0.25f, 1.0f) : 1.0f;
    return direction * strength;
}
