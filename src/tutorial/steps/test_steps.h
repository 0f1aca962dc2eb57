#pragma once
#include "tutorial/engine/tutorial_step.h"

// Steps for trying the tutorial engine without the game: each finishes on the first frame its
// input is held, and does nothing when it begins or finishes.

/// Finishes while the primary mouse button is held.
class TestStep1 final : public Snippets::Tutorial::TutorialStep {
public:
    void OnUpdate() override;

protected:
    void OnBegin() override {}
    void OnComplete() override {}
};

/// Finishes while the secondary mouse button is held.
class TestStep2 final : public Snippets::Tutorial::TutorialStep {
public:
    void OnUpdate() override;

protected:
    void OnBegin() override {}
    void OnComplete() override {}
};

/// Finishes while the Space key is held.
class TestStep3 final : public Snippets::Tutorial::TutorialStep {
public:
    void OnUpdate() override;

protected:
    void OnBegin() override {}
    void OnComplete() override {}
};
