#pragma once
#include <memory>
#include <vector>

#include "platform/event/event.h"
#include "platform/scene/component.h"
#include "tutorial/engine/tutorial_data_controller.h"
#include "tutorial/engine/tutorial_node.h"

namespace Snippets::Tutorial {

/// Runs a tutorial: one step at a time, node after node, from its first frame on. Finished nodes
/// are remembered across launches (TutorialDataController); progress inside a node is not, so an
/// unfinished node starts again from its first step. Once every node is finished it does nothing.
///
/// A step's completion is handled synchronously inside that step's Complete(): the step's own
/// OnComplete has run, the engine exits it, raises OnStepComplete, moves on (finishing the node
/// and choosing the next when it was the node's last step) and begins the next step, whose
/// OnBegin runs before Complete() returns.
///
/// It is an ordinary scene component, driven by the engine's frame; it needs nothing of the
/// game's framework.
class TutorialSystem : public Component {
public:
    /// Every node in tutorial order. The assets are not owned and must outlive the system.
    std::vector<TutorialNode*> nodes;

    /// Raised after a step has begun.
    Event<TutorialStep&> OnStepBegin;
    /// Raised after a step has completed, before the tutorial moves on.
    Event<TutorialStep&> OnStepComplete;

    /// The current node; null before the first selection.
    TutorialNode* node = nullptr;
    /// Index of the current step in node->Steps().
    int stepIndex = 0;
    /// True while a step runs and gets OnUpdate calls.
    bool shouldUpdate = false;
    /// Made by Begin, which loads the saved progress with it.
    std::unique_ptr<TutorialDataController> dataController;

    void Start() override { Begin(); }
    void Update() override;

    /// Loads the progress and, unless the tutorial is already complete, begins the first step of
    /// the first unfinished node. A node without steps, or an empty slot in `nodes`, is a
    /// configuration error and throws.
    void Begin();

private:
    /// Logs "Tutorial passed" each time it finds no unfinished node.
    bool IsTutorialCompleted() const;
    void SelectNode();
    void BeginStep();
    void CompleteStepAndContinue();
    void CompleteStep();
    void ExitStep(TutorialStep& step);
    TutorialStep& CurrentStep() const;
};

}  // namespace Snippets::Tutorial
