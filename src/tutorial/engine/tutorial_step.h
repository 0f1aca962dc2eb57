#pragma once
#include "platform/event/event.h"

namespace Snippets::Tutorial {

class TutorialSystem;

/// One step of a tutorial: an object of a concrete step class that decides by itself when it is
/// done and then calls Complete(). The engine begins it, calls OnUpdate every frame while it is the
/// current step, and listens to CompleteEvent meanwhile. A step's own fields are never reset by the
/// engine: what it sets while running stays set for the life of the object.
class TutorialStep {
public:
    virtual ~TutorialStep() = default;

    /// Raised by Complete(); the engine listens while this is the current step.
    Event<> CompleteEvent;

    /// Every frame while this is the current step.
    virtual void OnUpdate() = 0;
    /// Keeps the engine that began the step, logs "begins", then runs the step's own start.
    virtual void Begin(TutorialSystem& system);

protected:
    TutorialStep() = default;
    TutorialStep(const TutorialStep&) = delete;
    TutorialStep& operator=(const TutorialStep&) = delete;

    virtual void OnBegin() = 0;
    virtual void OnComplete() = 0;
    /// Called by the step when its goal is met: logs "completed", runs OnComplete, then raises
    /// CompleteEvent. Called when the step is not current, it still logs and runs OnComplete, but
    /// nobody listens any more, so the tutorial does not move on.
    virtual void Complete();

    /// The engine that began the step; null before the first Begin.
    TutorialSystem* system = nullptr;

private:
    void Log(bool begins) const;
};

}  // namespace Snippets::Tutorial
