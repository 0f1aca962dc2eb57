#pragma once
// A pile of carried items on a 3D grid under an anchor transform: the fish on the boat, in the
// shop's box, in an animal's mouth.
//
// Items are handed over with TryToAttackStackableObject, fly in on a one-second jump arc and are
// counted only when they land; they leave newest first through DetachLast. The next-cell pointer
// moves at once on every hand-over and steps back on every removal, so a freed cell is reused.
//
// Cells fill along x, then along z, then upwards layer by layer; with size (2, 2, 3) the first
// seven items go to (0,0,0), (ix,0,0), (0,0,iz), (ix,0,iz), (0,0,2iz), (ix,0,2iz), (0,iy,0).
#include <cstdint>
#include <vector>

#include "fishing/i_stackable_item.h"
#include "fishing/vector3_int_serialized.h"
#include "platform/event/event.h"
#include "platform/math/math.h"
#include "platform/scene/component.h"

class SceneObject;
class StackTriggerListener;

/// 1-based cell coordinates on a stack's grid.
struct StackCell {
    int x = 1;
    int y = 1;
    int z = 1;
    bool operator==(const StackCell&) const = default;
};

/// A stack's grid and tuning: what a level file sets for it. A base of StackComponent, so these
/// read as the stack's own fields and one assignment configures a stack.
struct StackConfiguration {
    /// Deactivate an item's object when it lands, reactivate it when it is taken out.
    bool isDisableAfterStack = false;
    /// After landing, turn the item to localRotation (Euler degrees) over toLocalRotationSpeed seconds.
    bool IsCustomLocalRotate = false;
    Vector3 localRotation{};
    float toLocalRotationSpeed = 0.0f;
    /// Strength of the jump, i.e. the height of the arc items fly in on.
    float strang = 2.0f;
    /// Count limit: the stack takes maxElement + 1 items (see IsStackFull), unless the grid is smaller.
    int maxElement = 8;
    /// Honour the items' own IsCustomScale / Scale.
    bool isCustomScale = false;
    /// Cells along x, along y (layers) and along z.
    Vector3IntSerialized size;
    /// Distance between neighbouring cells along x, y and z, in startPos's local units.
    Vector3 intervals{};

    /// Cells of the grid; 0 when a side is not positive.
    std::int64_t CellCount() const {
        if (size.X <= 0 || size.Y <= 0 || size.Z <= 0) return 0;
        return static_cast<std::int64_t>(size.X) * size.Y * size.Z;
    }
};

/// Owns one pile of stacked items: where they go, when they count and in which order they leave.
class StackComponent : public Component, public StackConfiguration {
public:
    // ---- Wired by the scene (the grid and tuning are the StackConfiguration)
    /// Shown while the stack is full and showing is allowed (IsCanBeEnable), hidden otherwise.
    std::vector<SceneObject*> activateIfStackIsFull;
    /// Pick items up through stackTriggerListener.
    bool IsTriggerStack = false;
    StackTriggerListener* stackTriggerListener = nullptr;
    /// Parent of the stacked items and origin of the grid (the stack's own transform when unset).
    Transform* startPos = nullptr;

    // ---- State
    /// The landed items, oldest first.
    std::vector<IStackableItem*> attachedObject;
    /// The cell the next item goes to.
    StackCell currentLevels{};
    /// Raised each time an item lands (before it is counted).
    Event<> AddedNewElement;
    /// Whether activateIfStackIsFull may be shown at all.
    bool IsCanBeEnable = true;

    /// Whether an item can be taken off (the stack reduced): anything landed.
    bool IsCanBeReduce() const { return !attachedObject.empty(); }
    /// World position of the anchor.
    Vector3 PositionOfAttach() const;
    /// True when more than maxElement items have landed, or the landed items fill the grid.
    /// Items still in flight are not counted.
    bool IsStackFull() const;
    /// How many landed items make it full: maxElement + 1, or fewer when the grid is smaller.
    int Capacity() const;

    /// Attaches the item (takes it in) when the stack is not full; otherwise does nothing.
    virtual void TryToAttackStackableObject(IStackableItem& item);
    /// Local position of the cell at currentLevels; moves currentLevels on to the next cell.
    virtual Vector3 GenerationPos();
    /// Starts the item's flight in. Called by the item's ToStack, not by users.
    virtual void Attach(IStackableItem& item);
    /// Removes and returns the newest landed item. Check IsCanBeReduce first: on an empty stack
    /// this throws std::logic_error.
    virtual IStackableItem* DetachLast();
    /// Shows the full-indicator objects when the stack is full and IsCanBeEnable, hides them otherwise.
    virtual void Show();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

protected:
    // Hooks for derived stacks, run after the base's own work.
    virtual void NewEnable() {}
    virtual void NewDisable() {}
    virtual void NewStart() {}

    /// Moves currentLevels back one cell: the exact reverse of GenerationPos's step.
    void ReducePositions();
    /// The anchor the grid hangs from.
    Transform& Anchor() const;

    /// Seconds an item is in the air between hand-over and landing.
    static constexpr float kFlightSeconds = 1.0f;

private:
    /// An item the trigger listener found: taken as TryToAttackStackableObject takes it, with the
    /// catch's sound.
    void Catch(IStackableItem& item);
    void Landed(IStackableItem& item, Vector3 pos);
};
