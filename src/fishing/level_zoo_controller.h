#pragma once
#include <string_view>

#include "platform/scene/component.h"

class SceneObject;
class Text;

/// A small floating label that pops in with a text and pops out: fish show the level they need on
/// it, animals their own level. Callers read isShow / isHide so as not to restart the pop every frame.
class LevelZooController : public Component {
public:
    static constexpr float kPopSeconds = 0.4f;

    // ---- Set in the level data
    /// Keep the label level: its world rotation is reset every frame.
    bool isRotated = false;
    /// Pop in to scale 2 instead of 1.
    bool isScale = false;
    Text* text = nullptr;
    /// The object that is scaled in and out.
    SceneObject* objectList = nullptr;

    // ---- State
    bool isHide = false;  ///< true after Hide, false after Show
    bool isShow = false;  ///< true after Show, false after Hide

    /// Runs after the frame's updates and tweens, so the label is level whatever turned its parent.
    void LateUpdate() override;

    /// Pops the label in showing `level`.
    void Show(std::string_view level);
    /// Pops the label out.
    void Hide();
};
