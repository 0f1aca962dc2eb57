/*
 * Looks up a step's factory by class name and runs it, so each successful Create yields a new
 * object.
 */
#include "tutorial/engine/tutorial_step_registry.h"

namespace Snippets::Tutorial {

std::unique_ptr<TutorialStep> TutorialStepRegistry::Create(std::string_view className) const {
    const auto found = factories_.find(className);
    if (found == factories_.end()) return nullptr;
    return found->second();
}

std::vector<std::string> TutorialStepRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(factories_.size());
    // The map is ordered by key, so the names come out sorted.
    for (const auto& [name, factory] : factories_) names.push_back(name);
    return names;
}

}  // namespace Snippets::Tutorial
