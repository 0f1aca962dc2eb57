#include "framework/game_state_component.h"

#include "framework/type_name.h"
#include "platform/scene/scene_object.h"

namespace Tolvar {

namespace {
void Collect(const SceneObject& object, std::vector<IGameSystem*>& out) {
    if (!object.activeSelf()) return;
    // One system per object: the first live component that is one. Live by the test Bootstrap's
    // FindAll applies, so a state never holds a system that Bootstrap did not collect (and so
    // did not inject).
    for (const auto& c : object.components()) {
        if (c->destroyed() || !c->isActiveAndEnabled()) continue;
        if (auto* system = dynamic_cast<IGameSystem*>(c.get())) {
            out.push_back(system);
            break;
        }
    }
    for (const Transform* child : object.transform().children()) Collect(child->gameObject(), out);
}
}  // namespace

std::shared_ptr<GameState> GameStateComponent::CreateState() {
    std::vector<IGameSystem*> found;
    Collect(gameObject(), found);
    systemNames.clear();
    for (IGameSystem* s : found) systemNames.push_back(ShortClassName(typeid(*s)));
    state = std::make_shared<GameState>(id, std::move(found));
    return state;
}

std::shared_ptr<GameState> GameStateComponent::GetState() {
    if (!state) CreateState();
    return state;
}

}  // namespace Tolvar
