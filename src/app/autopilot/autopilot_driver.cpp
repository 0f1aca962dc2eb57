/*
 * Turns the state of the running game into one stick direction per frame. Steer first makes sure
 * the game's objects have been looked up, then maps the level again if a barrier has changed,
 * fills a fresh Sight and passes it to the autopilot's Decide. The lookup runs once for each
 * started game and keeps plain pointers into its scene, so a new game replaces them all. The Sight
 * in turn points into lists held by the driver, which are refilled on every look.
 */
#include "app/autopilot/autopilot_driver.h"

#include <typeindex>

#include "fishing/boat_stack.h"
#include "fishing/fish_component.h"
#include "fishing/fish_spawner_system.h"
#include "fishing/stackable_item.h"
#include "framework/bootstrap.h"
#include "framework/save/player_data.h"
#include "level/level_data.h"
#include "level/level_scene.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "player/player_state_machine_system.h"
#include "player/player_to_ship_state.h"
#include "player/player_to_walk_state.h"
#include "player/ship_walk_state.h"
#include "zones/window_quest_pointer.h"
#include "zones/zone_unlock_component.h"
#include "zoo/trigger_buy_animal.h"

namespace {
// Drops the height: world z lands in the result's y, so (3, 1, 7) becomes (3, 7).
Vector2 Flat(Vector3 v) { return {v.x, v.z}; }

// Finds a system under the exact type T; one registered under a base or derived type is not found
// and gives nullptr. The cast is unchecked and relies on the entry under T's key being a T.
template <class T>
const T* SystemOf(const Tolvar::Bootstrap& game) {
    auto it = game.systems.find(std::type_index(typeid(T)));
    return it == game.systems.end() ? nullptr : static_cast<const T*>(it->second);
}

// A barrier counts as gone once its scale is zero, so one that is still shrinking stands.
bool Stands(const Transform& t) { return t.lossyScale() != Vector3::zero(); }

// A fish without a stackable item counts as not selected, so it can still be catchable.
bool Catchable(const FishComponent& fish) {
    if (!fish.isActiveAndEnabled() || fish.IsAttached() || fish.IsEating()) return false;
    return !(fish.StackableItem() && fish.StackableItem()->IsItemSelected());
}
}  // namespace

// The reserved sizes are starting capacity, not limits: a longer list simply grows.
AutopilotDriver::AutopilotDriver(World& world, const LevelData* level) : world_(world), level_(level) {
    freeFish_.reserve(1024);
    huntableFish_.reserve(1024);
    fishLists_.reserve(64);
    padSigns_.reserve(16);
    zonePads_.reserve(16);
    pads_.reserve(32);
    closing_.reserve(64);
    closedWhenMapped_.reserve(64);
}
AutopilotDriver::~AutopilotDriver() = default;

bool AutopilotDriver::Connect() {
    const Tolvar::Bootstrap* game = Tolvar::Bootstrap::Started();
    if (!level_ || !game) return false;  // not started yet: try next frame
    // Each game gets one attempt. If that failed, autopilot_ is still null and every later frame
    // returns false here without searching again.
    if (game == game_) return autopilot_ != nullptr;
    game_ = game;
    // Dropped before the lookups, so that a failed one leaves no autopilot planning on the
    // previous game's map.
    autopilot_.reset();

    player_ = SystemOf<PlayerStateMachineSystem>(*game);
    const Rigidbody* body = player_ ? player_->playerStateMachineConfiguration.PlayerRigidBody() : nullptr;
    const Rigidbody* ship = player_ ? player_->shipStateMachineConfiguration.ShipRigidBody() : nullptr;
    boatStack_ = world_.FindFirst<BoatStack>();
    if (!body || !ship || !boatStack_) {
        if (!warned_) Log::Warning("AUTOPILOT: the game has no player, boat or boat stack to steer by; the stick stays released");
        warned_ = true;
        return false;
    }
    character_ = &body->transform();
    boat_ = &ship->transform();
    // The spawner's lists of the fish it placed: the game has started, so they are made.
    fishLists_.clear();
    // Keeps the addresses of the spawner's lists, not copies, so each look reads their current
    // contents.
    if (const FishSpawnerSystem* spawner = SystemOf<FishSpawnerSystem>(*game))
        for (const FishSpawnConfiguration& area : spawner->fishSpawnConfigurations) fishLists_.push_back(&spawner->SpawnedFishOf(area));
    padSigns_.clear();
    for (const TriggerBuyAnimal* sign : world_.FindAll<TriggerBuyAnimal>()) padSigns_.push_back(sign);
    zonePads_.clear();
    closing_.clear();
    pointer_ = nullptr;
    if (const LevelScene* scene = LevelScene::Find(world_)) {
        for (const ZoneHandles& zone : scene->handles.zones) {
            if (zone.pad) zonePads_.emplace_back(zone.pad, zone.level);
            for (const SceneObject* o : zone.closing) closing_.push_back(&o->transform());
        }
        pointer_ = scene->handles.questPointer;
    }
    // Has to come after closing_ is filled, because MapTheLevel records the state of those
    // barriers along with the map.
    autopilot_ = std::make_unique<Autopilot>(MapTheLevel(), Autopilot::Places::FromLevel(*level_));
    return true;
}

// Static solids the level data does not describe (the shop's walls, the zones' walls and standing
// barriers) close cells too.
AutopilotMap AutopilotDriver::MapTheLevel() {
    PhysicsWorld& physics = world_.physics();
    // Brings the colliders up to date with their transforms, so that the probes below meet the
    // barriers as they are now.
    physics.SyncTransforms();
    std::vector<Collider*> hits;
    hits.reserve(64);
    // Colliders attached to a rigidbody are passed over: they can move, and the map should be
    // closed by fixed scenery only.
    const AutopilotMap::SolidProbe solid = [&](Vector3 centre, float radius) {
        physics.OverlapSphere(centre, radius, ~0, hits, QueryTriggerInteraction::Ignore);
        for (const Collider* c : hits)
            if (!c->isTrigger && !c->attachedRigidbody()) return true;
        return false;
    };
    // Recorded in the order of closing_, since BarriersMoved compares the two lists index by
    // index. Renewing it with the map means one change causes one new mapping, not one every
    // frame.
    closedWhenMapped_.clear();
    for (const Transform* t : closing_) closedWhenMapped_.push_back(Stands(*t));
    return AutopilotMap::FromLevel(*level_, solid);
}

bool AutopilotDriver::BarriersMoved() const {
    for (size_t i = 0; i < closing_.size(); ++i)
        if (Stands(*closing_[i]) != closedWhenMapped_[i]) return true;
    return false;
}

// Needs a successful Connect, as it uses the found pointers unchecked.
void AutopilotDriver::Look(Autopilot::Sight& sight) {
    sight.mode = Autopilot::Mode::OnFoot;
    // Without a machine, or in any state other than these three, the mode stays OnFoot.
    if (const StateMachine::StateMachine* machine = player_->Machine()) {
        const StateMachine::State* s = machine->CurrentState();
        if (s == player_->BoardState()) sight.mode = Autopilot::Mode::Boarding;
        else if (s == player_->SailState()) sight.mode = Autopilot::Mode::Sailing;
        else if (s == player_->LandState()) sight.mode = Autopilot::Mode::Landing;
    }
    sight.player = Flat(character_->position());
    sight.boat = Flat(boat_->position());
    sight.carried = static_cast<int>(boatStack_->attachedObject.size());
    sight.boatFull = boatStack_->IsStackFull();
    // The pads, once they know their animal's record; and the best level a bought animal hunts at.
    const Tolvar::PlayerData* data = game_->PlayerData();
    sight.money = data->Money;
    pads_.clear();
    int hunterLevel = 0;
    for (const TriggerBuyAnimal* sign : padSigns_) {
        const ZooConfigurationSave* record = sign->zooConfiguration;
        if (!record) continue;
        // The sign's parent is its pad: the sign itself shrinks away between purchases.
        const Transform* pad = sign->transform().parent();
        pads_.push_back({Flat(pad ? pad->position() : sign->transform().position()), sign->Price(), record->level > 0,
                         record->level >= sign->maxLevel});
        if (record->level > 0) {
            ++sight.hunters;
            hunterLevel = std::max(hunterLevel, record->level);
        }
    }
    // Zone pads: only the next zone's is for sale (each purchase opens the next zone), and the
    // sale's money is taken at once while its pad goes with the zone a moment later.
    for (const auto& [pad, level] : zonePads_) {
        // A pad not for sale is passed on as maxed. With CurrentZoneLevel 2, the pad opening zone
        // 3 is for sale, while those for zones 2 and 4 are maxed.
        Autopilot::Sight::Pad p{Flat(pad->transform().position()), pad->price, false, data->CurrentZoneLevel != level - 1, true};
        pads_.push_back(p);
    }
    // The quest pointer's place, and whether it is one of the pads.
    sight.pointer = nullptr;
    if (const Transform* target = pointer_ ? pointer_->target : nullptr) {
        // Copied into a member because the sight keeps its address after this function returns.
        pointedAt_ = Flat(target->position());
        sight.pointer = &pointedAt_;
        // Walks the signs and zone pads in the order pads_ was filled, skipping signs without a
        // record again. With three signs, the second lacking one, the third sign is pads_[1] and
        // the first zone pad pads_[2].
        size_t i = 0;
        for (const TriggerBuyAnimal* sign : padSigns_)
            if (sign->zooConfiguration) pads_[i++].pointed = sign->transform().parent() == target;
        for (const auto& zone : zonePads_) pads_[i++].pointed = &zone.first->transform() == target;
        for (const Autopilot::Sight::Pad& p : pads_) sight.pointerAtPad = sight.pointerAtPad || p.pointed;
    }
    sight.pads = &pads_;

    // The fish the spawner placed that still swim free (not caught, eaten or sold).
    freeFish_.clear();
    huntableFish_.clear();
    for (const std::vector<FishComponent*>* list : fishLists_)
        for (const FishComponent* fish : *list)
            if (Catchable(*fish)) {
                freeFish_.push_back(Flat(fish->transform().position()));
                // The best animal decides: at hunterLevel 2, fish needing level 1 or 2 are listed
                // and those needing 3 are not. The pads must therefore be read before the fish.
                if (sight.hunters > 0 && fish->NeedLevel <= hunterLevel) huntableFish_.push_back(freeFish_.back());
            }
    sight.freeFish = &freeFish_;
    sight.huntableFish = &huntableFish_;
}

Vector2 AutopilotDriver::Steer(double now) {
    if (!Connect()) return {};
    // SetMap throws away the current path, so it is called only when a barrier has really changed.
    if (BarriersMoved()) autopilot_->SetMap(MapTheLevel());
    Autopilot::Sight sight;
    Look(sight);
    return autopilot_->Decide(sight, now);
}

nlohmann::ordered_json AutopilotDriver::State() const {
    if (!autopilot_) return nullptr;
    return {{"phase", Autopilot::PhaseName(autopilot_->phase())}, {"trips", autopilot_->trips()}};
}
