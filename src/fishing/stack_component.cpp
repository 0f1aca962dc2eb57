#include "fishing/stack_component.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "fishing/stack_trigger_listener.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"

namespace {
// Landed items are kept in a list that should not grow during play; this is enough for any
// grid the level uses without reserving absurd amounts for a mistyped size.
constexpr std::int64_t kMaxReserved = 1024;
}  // namespace

Vector3 StackComponent::PositionOfAttach() const { return Anchor().position(); }

bool StackComponent::IsStackFull() const {
    const auto landed = static_cast<std::int64_t>(attachedObject.size());
    if (landed > maxElement) return true;
    return landed >= CellCount();
}

int StackComponent::Capacity() const {
    const std::int64_t byCount = std::max<std::int64_t>(static_cast<std::int64_t>(maxElement) + 1, 0);
    return static_cast<int>(std::min(byCount, CellCount()));
}

void StackComponent::TryToAttackStackableObject(IStackableItem& item) {
    if (IsStackFull()) return;
    item.ToStack(*this);
}

void StackComponent::Catch(IStackableItem& item) {
    // What swims into a trigger stack is caught; what is handed over (the shop's fish, an animal's
    // meal going onto the boat, which made its own sound when the animal took it) is not.
    if (IsStackFull()) return;
    TryToAttackStackableObject(item);
    Audio::Play(SoundId::Catch);
}

Vector3 StackComponent::GenerationPos() {
    StackCell& l = currentLevels;
    const Vector3 pos{intervals.x * static_cast<float>(l.x - 1), intervals.y * static_cast<float>(l.y - 1),
                      intervals.z * static_cast<float>(l.z - 1)};
    if (l.x < size.X) {
        ++l.x;
    } else {
        l.x = 1;
        if (l.z < size.Z) {
            ++l.z;
        } else {
            l.z = 1;
            if (l.y < size.Y) {
                ++l.y;
            } else {
                // More items handed over than cells: the next ones overlap the top layer.
                Log::Info("Stack is full");
                l = {1, size.Y, 1};
            }
        }
    }
    return pos;
}

void StackComponent::ReducePositions() {
    StackCell& l = currentLevels;
    if (l.x > 1) {
        --l.x;
        return;
    }
    l.x = size.X;
    if (l.z > 1) {
        --l.z;
        return;
    }
    l.z = size.Z;
    if (l.y > 1) --l.y;
}

void StackComponent::Attach(IStackableItem& item) {
    ::Transform& t = item.Transform();
    t.SetParent(&Anchor(), true);
    const Vector3 pos = GenerationPos();
    if (item.IsCustomScale() && isCustomScale) {
        Tween::Kill(t);
        Tween::Scale(t, item.Scale(), kFlightSeconds);
    }
    // The flight outlives nothing it points at: a stack destroyed meanwhile is skipped, and an item
    // destroyed meanwhile takes its tweens with it.
    WeakRef<StackComponent> self(this);
    IStackableItem* flying = &item;
    Tween::LocalJump(t, pos, strang, 1, kFlightSeconds).OnComplete([self, flying, pos] {
        if (StackComponent* stack = self.get()) stack->Landed(*flying, pos);
    });
    Tween::LocalRotate(t, Quaternion::identity(), kFlightSeconds);
    // The new item is still in the air, so it does not count here yet.
    Show();
}

void StackComponent::Landed(IStackableItem& item, Vector3 pos) {
    Audio::Play(SoundId::StackLand);
    AddedNewElement();
    ::Transform& t = item.Transform();
    t.SetLocalPosition(pos);
    if (IsCustomLocalRotate) Tween::LocalRotate(t, localRotation, toLocalRotationSpeed);
    if (isDisableAfterStack) t.gameObject().SetActive(false);
    attachedObject.push_back(&item);
}

IStackableItem* StackComponent::DetachLast() {
    if (attachedObject.empty()) throw std::logic_error("DetachLast called on an empty stack on " + gameObject().name);
    IStackableItem* item = attachedObject.back();
    if (isDisableAfterStack) item->Transform().gameObject().SetActive(true);
    item->Detach();
    attachedObject.pop_back();
    ReducePositions();
    Show();
    return item;
}

void StackComponent::Show() {
    const bool visible = IsStackFull() && IsCanBeEnable;
    for (SceneObject* o : activateIfStackIsFull)
        if (o) o->SetActive(visible);
}

void StackComponent::Awake() {
    const size_t cells = static_cast<size_t>(std::min(CellCount(), kMaxReserved));
    attachedObject.reserve(cells);
    // Stacked items become children of the anchor: make room once, not while fish land.
    Anchor().ReserveChildren(Anchor().childCount() + cells);
}

void StackComponent::OnEnable() {
    if (IsTriggerStack) {
        if (stackTriggerListener) stackTriggerListener->itemFounded.Add(this, &StackComponent::Catch);
        else Log::Warning("StackComponent on " + gameObject().name + " is a trigger stack without a stackTriggerListener");
    }
    NewEnable();
}

void StackComponent::OnDisable() {
    if (IsTriggerStack && stackTriggerListener)
        stackTriggerListener->itemFounded.Remove(this, &StackComponent::Catch);
    NewDisable();
}

void StackComponent::Start() {
    Show();
    NewStart();
}

Transform& StackComponent::Anchor() const { return startPos ? *startPos : transform(); }
