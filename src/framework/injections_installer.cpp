/*
 * Fills the systems' registered fields when Bootstrap raises GamePreStartEvent. Process() only
 * subscribes; the handler later gathers Bootstrap's systems and items and hands them to each
 * class's InjectInto.
 */
#include "framework/injections_installer.h"

#include "framework/bootstrap.h"
#include "framework/game_system.h"

namespace Tolvar {

void InjectionsInstaller::Process() {
    Bootstrap::InScene("InjectionsInstaller").GamePreStartEvent.Add(this, &InjectionsInstaller::Inject);
}

void InjectionsInstaller::OnDestroy() {
    // Unsubscribes so the event keeps no handler bound to this object; Bootstrap may already be
    // gone.
    if (Bootstrap* bootstrap = Bootstrap::Instance()) bootstrap->GamePreStartEvent.RemoveAll(this);
}

void InjectionsInstaller::Inject() {
    Bootstrap* bootstrap = Bootstrap::Instance();
    if (!bootstrap) return;
    std::vector<GameSystem*> systems;
    systems.reserve(bootstrap->systems.size());
    for (const auto& entry : bootstrap->systems) systems.push_back(entry.second);
    std::vector<InjectionItem> injections = bootstrap->itemsToInject;
    // Appended to a copy, leaving Bootstrap's list unchanged. InjectInto keeps the last accepted
    // object, so when both lists offer a fitting config, the additional one wins.
    injections.insert(injections.end(), additionalInjections.begin(), additionalInjections.end());
    Inject(systems, injections);
}

void InjectionsInstaller::Inject(const std::vector<GameSystem*>& systems, const std::vector<InjectionItem>& injections) {
    if (systems.empty() || injections.empty()) return;
    Process(systems, injections);
}

void InjectionsInstaller::Process(const std::vector<GameSystem*>& systems, const std::vector<InjectionItem>& injections) {
    if (systems.empty() || injections.empty()) return;
    for (GameSystem* system : systems) system->SystemClass().fields().InjectInto(*system, injections);
}

}  // namespace Tolvar
