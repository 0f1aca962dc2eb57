/*
 * Drives the tutorial as a state machine over node, stepIndex and shouldUpdate. Begin checks the
 * configuration, loads the progress and starts a step; Update passes frames to that step until its
 * CompleteEvent calls CompleteStepAndContinue, which leaves it, advances the index or the node,
 * and begins the next. The data controller must exist before a node can be selected.
 */
#include "tutorial/engine/tutorial_system.h"

#include <stdexcept>
#include <string>

#include "platform/log/log.h"

namespace Snippets::Tutorial {

void TutorialSystem::Update() {
    if (shouldUpdate && node) CurrentStep().OnUpdate();
}

void TutorialSystem::Begin() {
    // Finished nodes are checked too, before any progress is loaded, so CurrentStep can later
    // dereference nodes and steps without checks.
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i]) throw std::invalid_argument("TutorialSystem: node " + std::to_string(i) + " is missing");
        if (nodes[i]->Steps().empty())
            throw std::invalid_argument("TutorialSystem: node \"" + nodes[i]->Key() + "\" has no steps");
        for (const auto& step : nodes[i]->Steps())
            if (!step) throw std::invalid_argument("TutorialSystem: node \"" + nodes[i]->Key() + "\" has an empty step");
    }
    dataController = std::make_unique<TutorialDataController>();
    if (IsTutorialCompleted()) return;
    SelectNode();
    BeginStep();
}

bool TutorialSystem::IsTutorialCompleted() const {
    int unfinished = 0;
    for (const TutorialNode* n : nodes)
        if (!dataController->HasKey(n->Key())) ++unfinished;
    if (unfinished != 0) return false;
    Log::Info("Tutorial passed");
    return true;
}

void TutorialSystem::SelectNode() {
    for (TutorialNode* n : nodes)
        if (!dataController->HasKey(n->Key())) {
            node = n;
            return;
        }
}

void TutorialSystem::BeginStep() {
    // After the last node SelectNode leaves the node pointer unchanged, and this check keeps that
    // node's first step from beginning again.
    if (IsTutorialCompleted()) return;
    TutorialStep& step = CurrentStep();
    step.CompleteEvent.Add(this, &TutorialSystem::CompleteStepAndContinue);
    step.Begin(*this);
    shouldUpdate = true;
    OnStepBegin.Invoke(step);
}

void TutorialSystem::CompleteStepAndContinue() {
    CompleteStep();
    BeginStep();
}

void TutorialSystem::CompleteStep() {
    TutorialStep& step = CurrentStep();
    ExitStep(step);
    OnStepComplete.Invoke(step);
    ++stepIndex;
    // With three steps, index 2 becomes 3 and the node is finished. CompleteNode must run before
    // SelectNode, which would otherwise pick the same node again.
    if (stepIndex >= static_cast<int>(node->Steps().size())) {
        dataController->CompleteNode(node->Key());
        stepIndex = 0;
        SelectNode();
    }
}

void TutorialSystem::ExitStep(TutorialStep& step) {
    step.CompleteEvent.Remove(this, &TutorialSystem::CompleteStepAndContinue);
    shouldUpdate = false;
}

TutorialStep& TutorialSystem::CurrentStep() const { return *node->Steps()[static_cast<size_t>(stepIndex)]; }

}  // namespace Snippets::Tutorial
