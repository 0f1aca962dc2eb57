#pragma once
#include <memory>
#include <string>
#include <vector>

#include "economy/items/item.h"
#include "economy/items/item_config.h"
#include "economy/items/items_inventory.h"
#include "framework/save/stored_record.h"
#include "platform/scene/component.h"

class Button;
class Text;

namespace Snippets::Items::Demo {

/// What the demo hands out per click and what a pickaxe costs; kinds are named by id.
struct ItemsDemoConfiguration {
    Item stone{"stone", 1.0f};
    Item wood{"wood", 1.0f};
    Item pick{"pickaxe", 1.0f};
    /// The recipe of one pickaxe.
    std::vector<Item> requiredToGetPick{Item("stone", 2.0f), Item("wood", 3.0f)};
};

/// Gathering and crafting in miniature: one button gives stone, one wood, and the third turns the
/// recipe into a pickaxe while the inventory holds enough. The inventory is kept in stored
/// settings between runs.
class ItemsDemo final : public Component {
public:
    static constexpr const char* saveKey = "items.demo";
    /// Where an unreadable save is kept aside, so that starting afresh loses nothing.
    static constexpr const char* damagedSaveKey = "items.demo.damaged";
    static constexpr Tolvar::StoredRecord record{saveKey, damagedSaveKey, "items demo inventory", "the demo starts empty",
                                                 "the demo starts empty"};
    /// The demo's kinds, under the items folder of the assets.
    static constexpr const char* resourcesPath = "ItemsDemo";

    /// A label that shows the amount of one kind.
    struct CountLabel {
        std::string id;
        Text* text = nullptr;
    };

    ItemsDemoConfiguration configuration;

    // ---- Scene references
    Button* getStoneButton = nullptr;
    Button* getWoodButton = nullptr;
    Button* craftPickaxeButton = nullptr;
    std::vector<CountLabel> countLabels;

    ItemsInventory inventory;
    bool isInited = false;

    /// Loads the inventory and the kinds, and wires the buttons and labels.
    void Start() override;
    /// The craft button is clickable exactly when the recipe is covered.
    void Update() override;
    /// Saves the inventory (once it was loaded: an unstarted demo has nothing to save).
    void OnDestroy() override;

    void GetStone() { inventory.Add(configuration.stone); }
    void GetWood() { inventory.Add(configuration.wood); }
    /// Takes the recipe and gives a pickaxe; does nothing unless the recipe is covered.
    void CraftPickaxe();

private:
    ItemsInventory LoadInventory();

    std::vector<std::shared_ptr<const ItemConfig>> configs_;
    WeakRef<Button> boundButtons_[3];
};

}  // namespace Snippets::Items::Demo
