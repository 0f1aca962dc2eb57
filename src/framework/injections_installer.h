#pragma once
#include <vector>

#include "framework/injection_item.h"
#include "framework/installer.h"

namespace Tolvar {

class GameSystem;

/// Fills the systems' registered fields with the shared objects once every installer has run:
/// Bootstrap's offers first, then `additionalInjections`; a field ends with the last object it
/// accepts. Systems inactive at start-up, and systems created later, are never filled.
class InjectionsInstaller final : public Installer {
public:
    /// Further objects (configuration assets) offered after Bootstrap's.
    std::vector<InjectionItem> additionalInjections;

    int Order() const override { return 100; }
    /// Only subscribes: the injection itself waits for GamePreStartEvent, so it sees every offer.
    void Process() override;

    void OnDestroy() override;

private:
    void Inject();
    static void Inject(const std::vector<GameSystem*>& systems, const std::vector<InjectionItem>& injections);
    static void Process(const std::vector<GameSystem*>& systems, const std::vector<InjectionItem>& injections);
};

}  // namespace Tolvar
