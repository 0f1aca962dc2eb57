#pragma once
// The built level as the rest of the program sees it: one LevelScene component on the scene's last
// root object. It owns the level's configuration assets (they must outlive every component that
// points at them, and the last root is the last one torn down when the scene goes) and keeps
// handles to the objects a driver needs: the autopilot steers by them, tests inspect them.
//
// After GameRestart reloads the scene the old LevelScene is gone: look it up again with Find.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "level/level_data.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

class AnimalStateMachineComponent;
class AnimalConfiguration;
class BoatStack;
class Button;
class Camera;
class FishConfiguration;
class Joystick;
class SceneObject;
class PlayerConfiguration;
class StackComponent;
class Text;
class Transform;
class TriggerBuyAnimal;
class VirtualCamera;
class WindowQuestPointer;
class World;
class ZoneUnlockComponent;
namespace Tolvar {
class GameConfig;
}
namespace Snippets::Tutorial {
class TutorialNode;
class TutorialSystem;
}

/// The configuration assets of one loaded level.
struct LevelAssets {
    LevelAssets();
    ~LevelAssets();
    std::unique_ptr<Tolvar::GameConfig> gameConfig;
    /// By the names used in the level file; map nodes never move, so pointers to them stay valid.
    std::map<std::string, std::unique_ptr<PlayerConfiguration>> movement;
    std::map<std::string, std::unique_ptr<FishConfiguration>> fishConfigurations;
    /// The fish bodies the spawn areas' pools clone.
    std::map<std::string, Prefab> fishTemplates;
    /// Each animal's movement asset, in file order.
    std::vector<std::unique_ptr<AnimalConfiguration>> animals;
    /// The tutorial's nodes with their steps, in file order; new with every build, since steps keep
    /// what they did in themselves.
    std::vector<std::unique_ptr<Snippets::Tutorial::TutorialNode>> tutorialNodes;
};

/// One zone of the level as it was built.
struct ZoneHandles {
    int level = 0;
    /// Its purchase pad; null for a zone open from the start.
    ZoneUnlockComponent* pad = nullptr;
    /// What goes when it opens: its barriers, then its pad.
    std::vector<SceneObject*> closing;
    /// The view of its intro; null when it has none.
    VirtualCamera* camera = nullptr;
};

/// Where the things of the level are, for drivers and tests. Non-owning; valid while the scene is.
struct LevelHandles {
    Transform* player = nullptr;
    Transform* boat = nullptr;
    /// The boat's visible model (its layer tells whether the character is aboard).
    Transform* boatModel = nullptr;
    BoatStack* boatStack = nullptr;
    Transform* mooring = nullptr;
    Transform* shop = nullptr;
    StackComponent* shopStack = nullptr;
    /// The first ToShip and the first ToWalk pad.
    Transform* boardingPad = nullptr;
    Transform* landingPad = nullptr;
    /// Every shore pad, in file order.
    std::vector<Transform*> shorePads;
    /// Centres of the fish areas, in file order.
    std::vector<Transform*> fishAreas;
    /// The first sea surface: effects on the water sit at its height.
    Transform* water = nullptr;
    /// The zoo's animals, in file order, and their pads' signs (each the child of its pad's zone).
    std::vector<AnimalStateMachineComponent*> animals;
    std::vector<TriggerBuyAnimal*> animalPads;
    Button* vibrationButton = nullptr;
    Joystick* joystick = nullptr;
    Text* moneyText = nullptr;
    Camera* camera = nullptr;
    VirtualCamera* walkCamera = nullptr;
    VirtualCamera* shipCamera = nullptr;
    /// The root of the props, each named as in the file.
    Transform* props = nullptr;
    /// The root of the land areas, each named as in the file.
    Transform* land = nullptr;
    /// The zones, in file order.
    std::vector<ZoneHandles> zones;
    /// The roots of the HUD parts the Game screen shows (the money, the vibration button, the
    /// settings), and the Pause screen's title.
    std::vector<SceneObject*> gameScreenParts;
    Text* pauseTitle = nullptr;
    /// The tutorial's guide, and the tutorial (null when the file has none).
    WindowQuestPointer* questPointer = nullptr;
    Snippets::Tutorial::TutorialSystem* tutorial = nullptr;
    /// Every shore pad's ring (what pulses), in file order.
    std::vector<Transform*> padRings;
    /// The panel of debug buttons, hidden until the front end's debug overlay shows it.
    SceneObject* debugActions = nullptr;
};

class LevelScene final : public Component {
public:
    /// The data the scene was built from.
    std::shared_ptr<const LevelData> data;
    std::shared_ptr<LevelAssets> assets;
    LevelHandles handles;

    /// The live level of `world`, or nullptr when none is loaded.
    static LevelScene* Find(const World& world);
};
