#pragma once

class AnimalConfiguration;
class Animator;
class Rigidbody;
class Transform;

/// An animal's references, set in the level. The transform of animalRb is the animal's body:
/// every distance of the animal's behaviour is measured from it and every movement moves it.
class AnimalStateMachineConfiguration {
public:
    Rigidbody* animalRb = nullptr;
    ::Animator* animator = nullptr;
    /// The mouth anchor: a caught fish is parented to it.
    Transform* animalEars = nullptr;
    ::AnimalConfiguration* animalConfiguration = nullptr;
    /// On the shore at the water's edge: walked to before jumping in, landed on when jumping out.
    Transform* fromJump = nullptr;
    /// In the water: landed on when jumping in, swum to before jumping out.
    Transform* toJump = nullptr;
    /// On land: walked to after jumping out.
    Transform* endPos = nullptr;
    /// Near the boat: followed while in the water.
    Transform* shipSwimPosition = nullptr;

    Rigidbody* AnimalRb() const { return animalRb; }
    ::Animator* Animator() const { return animator; }
    Transform* AnimalEars() const { return animalEars; }
    ::AnimalConfiguration* AnimalConfiguration() const { return animalConfiguration; }
    Transform* FromJump() const { return fromJump; }
    Transform* ToJump() const { return toJump; }
    Transform* EndPos() const { return endPos; }
    Transform* ShipSwimPosition() const { return shipSwimPosition; }
};
