#pragma once
#include "zoo/animal_transfer_state.h"

/// Walking into the water: to the shore edge in 1 to 3 s (drawn on each entry), a short jump onto
/// the water point, then a splash and the swimming effect. 1.2 to 3.2 s in all.
class AnimalToWaterState final : public AnimalTransferState {
public:
    static constexpr float kMinWalkSeconds = 1.0f;
    static constexpr float kMaxWalkSeconds = 3.0f;
    static constexpr float kJumpSeconds = 0.2f;
    static constexpr float kJumpHeight = 2.0f;

    /// jumpPos is the shore edge, toJumpPos the point in the water.
    AnimalToWaterState(Transform* animal, Transform* jumpPos, Transform* toJumpPos,
                       AnimalAnimatorController* animatorController, IRoutineActivator* routineActivator,
                       SceneObject* effect)
        : AnimalTransferState(animal, jumpPos, toJumpPos, animatorController, routineActivator, effect) {}

private:
    Routine TransferRoutine() override;
};
