/*
 * Start hangs one child object per live record below this one, each with a drawer pointing at its
 * record.
 */
#include "framework/data_drawer.h"

#include "platform/scene/world.h"

namespace Tolvar {

namespace {
template <class Record, class Drawer>
void Hang(DatasDrawer& owner, const char* name) {
    SceneObject& child = owner.world().CreateObject(name, &owner.transform());
    Record* record = nullptr;
    // Without a Bootstrap or a matching item, record stays null and the drawer is added all the
    // same.
    if (Bootstrap* b = Bootstrap::Instance())
        for (const InjectionItem& item : b->itemsToInject)
            if ((record = item.Exactly<Record>())) break;
    child.AddComponent<Drawer>().SetData(record);
}
}  // namespace

void DatasDrawer::Start() {
    Hang<PlayerData, PlayerDataDrawer>(*this, "PlayerData");
    Hang<GameData, GameDataDrawer>(*this, "GameData");
}

}  // namespace Tolvar
