/*
 * Wraps a step's own OnBegin and OnComplete in log lines and raises the event that lets the engine
 * move on.
 */
#include "tutorial/engine/tutorial_step.h"

#include <string>
#include <typeinfo>

#include "framework/type_name.h"
#include "platform/log/log.h"

namespace Snippets::Tutorial {

void TutorialStep::Begin(TutorialSystem& owner) {
    system = &owner;
    Log(true);
    OnBegin();
}

void TutorialStep::Complete() {
    Log(false);
    OnComplete();
    // Comes last because the listening engine may begin the next step before this call returns.
    CompleteEvent.Invoke();
}

void TutorialStep::Log(bool begins) const {
    ::Log::Info("Tutorial step " + Tolvar::ShortClassName(typeid(*this)) + " " + (begins ? "begins" : "completed"));
}

}  // namespace Snippets::Tutorial
