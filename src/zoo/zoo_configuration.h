#pragma once
#include <vector>

#include "framework/save/zoo_configuration_save.h"
#include "zoo/zoo_level_configuration.h"

class AnimalStateMachineComponent;

/// One animal of the zoo in the scene: its kind, its behaviour component and its per-level objects.
class ZooConfiguration {
public:
    ::ZooType zooType = ::ZooType::cat;
    AnimalStateMachineComponent* stateMachineComponent = nullptr;
    std::vector<ZooLevelConfiguration> zooLevelConfigurations;

    ::ZooType ZooType() const { return zooType; }
    AnimalStateMachineComponent* StateMachineComponent() const { return stateMachineComponent; }
    const std::vector<ZooLevelConfiguration>& ZooLevelConfigurations() const { return zooLevelConfigurations; }
};
