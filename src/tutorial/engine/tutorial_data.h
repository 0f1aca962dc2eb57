#pragma once
#include <string>
#include <vector>

namespace Snippets::Tutorial {

/// The saved tutorial progress: the keys of the finished nodes, in the order they were finished.
struct TutorialData {
    std::vector<std::string> CompletedNodes;
};

}  // namespace Snippets::Tutorial
