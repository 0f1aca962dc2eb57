#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/type_name.h"
#include "tutorial/engine/tutorial_step.h"

namespace Snippets::Tutorial {

/// Makes steps by class name, as a node lists them in the level file ("MoveToWaterTutor"). Each
/// class is registered once, under its own simple name, which is also the name its log lines use.
class TutorialStepRegistry {
public:
    using Factory = std::function<std::unique_ptr<TutorialStep>()>;

    /// Registers T under its class name; a second registration of a name replaces the first.
    template <class T>
    void Register() {
        static_assert(std::is_base_of_v<TutorialStep, T>, "tutorial steps derive from TutorialStep");
        factories_[Tolvar::ClassName<T>()] = [] { return std::make_unique<T>(); };
    }

    bool Contains(std::string_view className) const { return factories_.find(className) != factories_.end(); }
    /// A fresh step of that class; null for a name nobody registered.
    std::unique_ptr<TutorialStep> Create(std::string_view className) const;
    /// The registered names in alphabetical order (for error messages that list the choices).
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace Snippets::Tutorial
