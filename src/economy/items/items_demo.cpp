#include "economy/items/items_demo.h"

#include "framework/save/save_extension.h"
#include "platform/serialization/float_text.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Snippets::Items::Demo {

namespace {
// The shortest text that reads back as the same float: whole amounts show without decimals.
void ShowCount(Text& label, float count) {
    label.SetText(ShortestFloatText(count));
}
}  // namespace

void ItemsDemo::Start() {
    configs_ = ItemConfig::LoadAll(resourcesPath);
    inventory = LoadInventory();

    Button* buttons[3] = {getStoneButton, getWoodButton, craftPickaxeButton};
    void (ItemsDemo::*clicks[3])() = {&ItemsDemo::GetStone, &ItemsDemo::GetWood, &ItemsDemo::CraftPickaxe};
    for (int i = 0; i < 3; ++i) {
        if (!buttons[i]) continue;
        buttons[i]->onClick.Add(this, clicks[i]);
        boundButtons_[i] = buttons[i];
    }
    for (const CountLabel& label : countLabels) {
        Item* item = inventory[label.id];
        if (!item || !label.text) continue;
        ShowCount(*label.text, item->Count());
        item->OnValueChanged.Add([text = WeakRef<Text>(label.text)](float count) {
            if (Text* t = text.get()) ShowCount(*t, count);
        });
    }
    isInited = true;
    Update();
}

void ItemsDemo::Update() {
    if (isInited && craftPickaxeButton) craftPickaxeButton->interactable = inventory.IsEnough(configuration.requiredToGetPick);
}

void ItemsDemo::OnDestroy() {
    for (WeakRef<Button>& button : boundButtons_)
        if (Button* b = button.get()) b->onClick.RemoveAll(this);
    if (isInited) Tolvar::SaveExtension::Save(inventory, saveKey);
}

void ItemsDemo::CraftPickaxe() {
    // The button is only clickable with the recipe covered; code calling this directly must not
    // take half a recipe and still hand out a pickaxe.
    if (!inventory.IsEnough(configuration.requiredToGetPick)) return;
    inventory.Subtract(configuration.requiredToGetPick);
    inventory.Add(configuration.pick);
}

ItemsInventory ItemsDemo::LoadInventory() {
    ItemsInventory loaded = Tolvar::SaveExtension::LoadKeepingDamaged<ItemsInventory>(record);
    loaded.Init(configs_);
    return loaded;
}

}  // namespace Snippets::Items::Demo
