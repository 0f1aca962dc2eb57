#pragma once
// Connects the autopilot to a running game: takes the level's map and places from its data, finds
// the character, the boat, its stack, the fish areas, the pads and the quest pointer through the
// game's own systems once the game has started, reads the autopilot's Sight from them every frame
// and hands back the stick direction it chose. When a zone's barriers have gone (or come back) it
// maps the level again, so that the pads behind them count as reachable from then on.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autopilot/autopilot.h"

class BoatStack;
class FishComponent;
class TriggerBuyAnimal;
class Transform;
class WindowQuestPointer;
class World;
class ZoneUnlockComponent;
struct LevelData;
namespace Tolvar {
class Bootstrap;
}
class PlayerStateMachineSystem;

class AutopilotDriver {
public:
    /// `level` (not owned) must outlive the driver; nullptr: nothing to play, the stick stays released.
    AutopilotDriver(World& world, const LevelData* level);
    ~AutopilotDriver();

    /// The stick direction for the coming frame.
    Vector2 Steer(double now);
    /// {"phase", "trips"} for the report; null while it has not started playing.
    nlohmann::ordered_json State() const;

private:
    bool Connect();
    AutopilotMap MapTheLevel();
    /// Whether a barrier has gone or come back since the level was mapped.
    bool BarriersMoved() const;
    void Look(Autopilot::Sight& sight);

    World& world_;
    const LevelData* level_;
    std::unique_ptr<Autopilot> autopilot_;
    // What the sight is read from; found again when the game is a new one (the scene reloaded).
    const Tolvar::Bootstrap* game_ = nullptr;
    const PlayerStateMachineSystem* player_ = nullptr;
    const Transform* character_ = nullptr;
    const Transform* boat_ = nullptr;
    const BoatStack* boatStack_ = nullptr;
    std::vector<const std::vector<FishComponent*>*> fishLists_;
    std::vector<const TriggerBuyAnimal*> padSigns_;
    // Zone pads with the level of the zone each opens.
    std::vector<std::pair<const ZoneUnlockComponent*, int>> zonePads_;
    const WindowQuestPointer* pointer_ = nullptr;
    Vector2 pointedAt_{};
    // What closes the zones, and which of it stood (had a size) when the level was mapped.
    std::vector<const Transform*> closing_;
    std::vector<bool> closedWhenMapped_;
    std::vector<Vector2> freeFish_;
    std::vector<Vector2> huntableFish_;
    std::vector<Autopilot::Sight::Pad> pads_;
    bool warned_ = false;
};
