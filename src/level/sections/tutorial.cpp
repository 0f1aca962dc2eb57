// The tutorial: its nodes in order, each a key and the class names of its steps (made through the
// step registry), and the places the steps send the player to, by name. Built as the tutorial
// engine on an object of its own, with the scene references its steps look up
// (BuyAnimalStateConfiguration): the places, the character and the boat's stack.
//
// A place is named as the level names it: a shore pad by its name, an animal's pad as
// "<kind>Pad" ("catPad"), a zone's pad as "<zone>Pad", or "ShopDoor" (the middle of the fish
// shop's trigger, on the ground).
#include <algorithm>

#include "level/level_section.h"
#include "platform/scene/world.h"
#include "fishing/boat_stack.h"
#include "tutorial/engine/tutorial_system.h"
#include "tutorial/steps/buy_animal_state_configuration.h"
#include "tutorial/steps/game_tutorial_steps.h"
#include "zones/zone_unlock_component.h"
#include "zoo/trigger_buy_animal.h"

namespace {
constexpr const char* kShopDoor = "ShopDoor";

// The place each step class points at, for the steps that point at one.
struct StepPlace {
    const char* step;
    const char* key;
    std::string TutorialLevelData::*place;
};
constexpr StepPlace kStepPlaces[] = {
    {"BuyAnimalState", "positionDrade", &TutorialLevelData::positionDrade},
    {"UpgradeAnimalState", "positionDrade", &TutorialLevelData::positionDrade},
    {"MoveToWaterTutor", "positionToWater", &TutorialLevelData::positionToWater},
    {"MoveToWalkTutor", "positionToWalk", &TutorialLevelData::positionToWalk},
    {"MoveToShopTutor", "positionToShop", &TutorialLevelData::positionToShop},
};

std::string Listed(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    return list;
}

void ReadNode(const LevelReader& value, TutorialNodeData& node) {
    ReadObject(value, [&](LevelFields& f) {
        f.Required("key", node.key);
        f.Required("steps", [&](const LevelReader& steps) {
            node.steps.clear();
            ReadEach(steps, 1, "step", [&](const LevelReader& step) {
                const std::string name = step.AsString();
                const Snippets::Tutorial::TutorialStepRegistry& registry = GameTutorialSteps();
                if (!registry.Contains(name))
                    step.Fail("names an unknown tutorial step \"" + name + "\" (known here: " + Listed(registry.Names()) + ")");
                node.steps.push_back(name);
            });
        });
    });
}

void Read(const LevelReader& value, LevelData& level) {
    TutorialLevelData& t = level.tutorial.emplace();
    ReadObject(value, [&](LevelFields& f) {
        f.Required("nodes", [&](const LevelReader& nodes) {
            ReadEach(nodes, 0, "node", [&](const LevelReader& node) { ReadNode(node, t.nodes.emplace_back()); });
        });
        f.Optional("places", [&](const LevelReader& places) {
            ReadObject(places, [&](LevelFields& p) {
                p.Optional("positionDrade", t.positionDrade);
                p.Optional("positionToWater", t.positionToWater);
                p.Optional("positionToWalk", t.positionToWalk);
                p.Optional("positionToShop", t.positionToShop);
            });
        });
    });
    // The saved progress knows nodes by key alone: two nodes with one key would finish together.
    for (size_t i = 0; i < t.nodes.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (t.nodes[j].key == t.nodes[i].key)
                value.Array("nodes").At(i).Member("key").Fail("is the key of /tutorial/nodes/" + std::to_string(j) +
                                                               " again: each node has a key of its own");
    // A step that points somewhere needs its place.
    for (size_t i = 0; i < t.nodes.size(); ++i)
        for (size_t s = 0; s < t.nodes[i].steps.size(); ++s)
            for (const StepPlace& sp : kStepPlaces)
                if (t.nodes[i].steps[s] == sp.step && (t.*sp.place).empty())
                    (value.Has("places") ? value.Object("places") : value)
                        .Fail(std::string("needs ") + (value.Has("places") ? "" : "places with ") + sp.key + ": " + sp.step +
                              " (/tutorial/nodes/" + std::to_string(i) + "/steps/" + std::to_string(s) + ") points the player there");
}

std::vector<std::string> PlaceNames(const LevelData& level) {
    std::vector<std::string> names;
    for (const ShorePadData& p : level.shorePads) names.push_back(p.name);
    for (const AnimalPadData& p : level.animalPads) names.push_back(std::string(ToString(p.animal)) + "Pad");
    for (const ZoneData& z : level.zones)
        if (z.pad) names.push_back(z.name + "Pad");
    names.push_back(kShopDoor);
    return names;
}

// Every place named is one the level has.
void Check(const LevelReader& value, const LevelData& level) {
    const TutorialLevelData& t = *level.tutorial;
    const std::vector<std::string> known = PlaceNames(level);
    for (const StepPlace& sp : kStepPlaces) {
        const std::string& name = t.*sp.place;
        if (name.empty() || std::find(known.begin(), known.end(), name) != known.end()) continue;
        value.Object("places").Member(sp.key).Fail("names an unknown place \"" + name + "\" (known here: " + Listed(known) + ")");
    }
}

// The place's object in the built scene; the shop's door is made the first time it is asked for.
Transform* Place(LevelBuild& b, const std::string& name) {
    if (name.empty()) return nullptr;
    for (Transform* pad : b.handles.shorePads)
        if (pad->gameObject().name == name) return pad;
    for (const TriggerBuyAnimal* sign : b.handles.animalPads)
        if (Transform* pad = sign->transform().parent(); pad && pad->gameObject().name == name) return pad;
    for (const ZoneHandles& zone : b.handles.zones)
        if (zone.pad && zone.pad->gameObject().name == name) return &zone.pad->transform();
    if (name == kShopDoor) {
        if (Transform* door = b.handles.shop->Find(kShopDoor)) return door;
        const Vector3 trigger = b.data.fishShop.trigger.center;
        return &b.Object(kShopDoor, b.handles.shop, {trigger.x, 0, trigger.z}).transform();
    }
    return nullptr;
}

void Build(LevelBuild& b) {
    if (!b.data.tutorial) return;
    const TutorialLevelData& t = *b.data.tutorial;
    SceneObject& root = b.world.CreateObject("Tutorial");
    root.AddComponentWith<BuyAnimalStateConfiguration>([&](BuyAnimalStateConfiguration& c) {
        c.positionDrade = Place(b, t.positionDrade);
        c.positionToWater = Place(b, t.positionToWater);
        c.positionToWalk = Place(b, t.positionToWalk);
        c.positionToShop = Place(b, t.positionToShop);
        c.player = b.handles.player;
        c.fishStack = b.handles.boatStack;
    });
    std::vector<Snippets::Tutorial::TutorialNode*> nodes;
    for (const TutorialNodeData& n : t.nodes) {
        auto& node = *b.assets.tutorialNodes.emplace_back(std::make_unique<Snippets::Tutorial::TutorialNode>());
        node.name = n.key;
        for (const std::string& step : n.steps) node.steps.push_back(GameTutorialSteps().Create(step));
        nodes.push_back(&node);
    }
    b.handles.tutorial = &root.AddComponentWith<Snippets::Tutorial::TutorialSystem>([&](Snippets::Tutorial::TutorialSystem& s) {
        s.nodes = std::move(nodes);
    });
}
}  // namespace

extern const LevelSection kTutorialSection{.key = "tutorial", .optional = true, .read = Read, .check = Check, .build = Build};
