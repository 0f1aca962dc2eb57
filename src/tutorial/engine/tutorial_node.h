#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tutorial/engine/tutorial_step.h"

namespace Snippets::Tutorial {

/// A configuration asset: an ordered list of steps, identified in the saved progress by the
/// asset's name. Renaming a node makes it count as unfinished. Every node has at least one step.
class TutorialNode {
public:
    /// The asset's name, which is the node's key.
    std::string name;
    /// The steps in order; each is an object of a concrete step class.
    std::vector<std::unique_ptr<TutorialStep>> steps;

    const std::string& Key() const { return name; }
    const std::vector<std::unique_ptr<TutorialStep>>& Steps() const { return steps; }
};

}  // namespace Snippets::Tutorial
