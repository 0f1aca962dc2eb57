/*
 * Checks what a stack does to an item's physics while it holds the item and after it lets go. Body
 * and collider are added by the test that needs them, and Land runs before DetachLast so that the
 * item's flight is over.
 */
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "stack_fixture.h"

using namespace stacktest;

TEST_F(StackTest, HeldItemsAreKinematicTriggersAndGoBackToBodiesWhenReleased) {
    StackComponent& stack = MakeStack({2, 2, 2});
    StackableItem& item = MakeItem();
    Rigidbody& body = item.gameObject().AddComponent<Rigidbody>();
    SphereCollider& collider = item.gameObject().AddComponent<SphereCollider>();

    stack.TryToAttackStackableObject(item);
    // The switch comes with the attach itself, before a single frame has run.
    EXPECT_TRUE(body.isKinematic);
    EXPECT_TRUE(collider.isTrigger);
    Land();
    stack.DetachLast();
    EXPECT_FALSE(body.isKinematic);
    EXPECT_FALSE(collider.isTrigger);
    EXPECT_FALSE(item.IsItemSelected());
    EXPECT_FALSE(item.IsAttached());
    EXPECT_EQ(item.AttachedStack(), nullptr);
}

TEST_F(StackTest, AnItemWithoutBodyOrColliderStacksAllTheSame) {
    StackComponent& stack = MakeStack({2, 2, 2});
    StackableItem& item = MakeItem();
    stack.TryToAttackStackableObject(item);
    Land();
    EXPECT_EQ(stack.attachedObject.size(), 1u);
    EXPECT_EQ(stack.DetachLast(), &item);
}
