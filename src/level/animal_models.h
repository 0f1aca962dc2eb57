#pragma once
// The low-poly models of the zoo's creatures, built from the engine's shapes: a slim cat with
// pointed ears and a long upright tail, a sturdy dog with floppy ears, a long snout and a short
// wagging tail, a round beaver with small ears, big front teeth and a flat paddle tail, and a
// small bird. Their parts carry PoseParts, so the renderer animates them from their Animator
// (pose.h). Internal to src/level.
#include "level/level_section.h"

/// Where the parts of a built animal are.
struct AnimalModel {
    /// The scaled root of every shape (the animal's size).
    Transform* model = nullptr;
    /// The body and the head: level objects hang on one of them.
    Transform* body = nullptr;
    Transform* head = nullptr;
    /// In front of the mouth: a caught fish is held here.
    Transform* mouth = nullptr;
    /// Height of the animal's back, at its scale.
    float height = 0.0f;
};

/// Builds `animal`'s kind of model under `parent`, facing +z with its feet at the parent's origin.
AnimalModel BuildAnimalModel(const LevelBuild& b, const AnimalData& animal, Transform& parent);

/// A small bird facing +z, its feet at the parent's origin, with wings that flap while it flies.
void BuildBirdModel(const LevelBuild& b, Color color, Transform& parent);
