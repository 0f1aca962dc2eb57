#pragma once
// What the game's tutorial steps reach in the scene and in the framework. A missing piece is a
// scene error: the lookups throw with a message that names it.
class BuyAnimalStateConfiguration;
class Transform;
class WindowQuestPointer;

/// The first quest pointer of the scene.
WindowQuestPointer& FindQuestPointer();
/// The first tutorial configuration of the scene.
BuyAnimalStateConfiguration& FindBuyAnimalStateConfiguration();
/// Records a finished step in the progress record (reported and saved once per id).
void ReportTutorialStep(int id, const char* path);
/// The player's character is closer than 2 units to `place`.
bool IsPlayerAt(const Transform& player, const Transform& place);
