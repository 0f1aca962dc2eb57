#pragma once
#include "platform/scene/component.h"

class StackComponent;
class Transform;

/// The scene places the game's tutorial steps point the player at, and what they watch: the
/// animal purchase pad, the shore point where the boat is boarded, the landing point, the fish
/// shop, the player's character and the stack that receives caught fish. Set in the level; the
/// steps take the first one in the scene.
class BuyAnimalStateConfiguration : public Component {
public:
    /// The animal purchase pad the animal steps point at (the trade position).
    Transform* positionDrade = nullptr;
    Transform* positionToWater = nullptr;
    Transform* positionToWalk = nullptr;
    Transform* positionToShop = nullptr;
    Transform* player = nullptr;
    StackComponent* fishStack = nullptr;

    virtual Transform* PositionDrade() const { return positionDrade; }
    Transform* PositionToWater() const { return positionToWater; }
    Transform* PositionToWalk() const { return positionToWalk; }
    Transform* PositionToShop() const { return positionToShop; }
    Transform* Player() const { return player; }
    StackComponent* FishStack() const { return fishStack; }
};
