#pragma once
#include "tutorial/engine/tutorial_step_registry.h"

/// Every step class of the game's tutorial, and the three test steps, by class name.
const Snippets::Tutorial::TutorialStepRegistry& GameTutorialSteps();
