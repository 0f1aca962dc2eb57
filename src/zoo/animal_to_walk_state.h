#pragma once
#include "zoo/animal_transfer_state.h"

/// Coming out of the water: swim to the water point in 1 to 2.5 s (drawn on each entry), jump onto
/// the shore edge, walk on to the land point. 1.6 to 3.1 s in all.
class AnimalToWalkState final : public AnimalTransferState {
public:
    static constexpr float kMinSwimSeconds = 1.0f;
    static constexpr float kMaxSwimSeconds = 2.5f;
    static constexpr float kJumpSeconds = 0.3f;
    static constexpr float kJumpHeight = 2.0f;
    static constexpr float kWalkOnSeconds = 0.3f;

    /// jumpPos is the point in the water, toJumpPos the shore edge, endPos the point on land.
    AnimalToWalkState(Transform* animal, Transform* jumpPos, Transform* toJumpPos, Transform* endPos,
                      AnimalAnimatorController* animatorController, IRoutineActivator* routineActivator,
                      SceneObject* effect)
        : AnimalTransferState(animal, jumpPos, toJumpPos, animatorController, routineActivator, effect),
          endPos(endPos) {}

private:
    Routine TransferRoutine() override;

    Transform* endPos;
};
