/*
 * Polls one input per step and completes the step when that input reads as held.
 */
#include "tutorial/steps/test_steps.h"

#include "platform/input/input.h"

void TestStep1::OnUpdate() {
    if (Input::GetMouseButton(0)) Complete();
}

void TestStep2::OnUpdate() {
    if (Input::GetMouseButton(1)) Complete();
}

void TestStep3::OnUpdate() {
    if (Input::GetKey(KeyCode::Space)) Complete();
}
