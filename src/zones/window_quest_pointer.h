#pragma once
#include "platform/scene/component.h"
#include "platform/tween/tween_handle.h"

class Animator;
class Camera;
class RectTransform;
class Transform;

/// The tutorial's guide: a 3D arrow that floats two units in front of the player's character,
/// pointing the way to the current target, and, once the player is within 7 units of it, flies up
/// over the target and hovers there, animated, while an on-screen marker sits over the target.
/// Going back beyond 7 units interrupts the flight and the arrow glides back to the player.
///
/// Modes, decided every frame:
///   hidden         no target, or the target's object is inactive (such a target is dropped)
///   follow player  far, and back at the player: rigidly 2 units ahead, 1 above ground level 0
///   glide back     far, after having been close: closes in on the player at rate 6 per second
///   flying         close: 0.6 s flight to 4 units above the target, then 0.1 s
///   over target    the flight finished: 4 units above the target, animation playing
/// The marker shows only while the player is close. The arrow (tutorialWorkPointer) must not be
/// this component's own object: it is switched off while there is no target.
class WindowQuestPointer : public Component {
public:
    static constexpr float kCloseDistance = 7.0f;  // exactly 7 counts as close
    static constexpr float kHoverHeight = 4.0f;
    static constexpr float kFlightSeconds = 0.6f;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kGuideAhead = 2.0f;
    static constexpr float kGlideAhead = 0.5f;
    static constexpr float kGlideRate = 6.0f;
    static constexpr float kGlideArrivedDistance = 2.0f;

    // ---- Scene references, set in the level
    /// The arrow in the world; its object carries an Animator.
    Transform* tutorialWorkPointer = nullptr;
    /// The on-screen marker.
    RectTransform* pointer = nullptr;
    /// The camera the target is seen through (Camera::main() when left empty).
    Camera* main = nullptr;
    /// The player's character.
    Transform* playerTransform = nullptr;

    // ---- State
    /// The current target; null means none. The tutorial steps also write it directly.
    Transform* target = nullptr;
    /// Whether the last SetTarget asked for the on-screen image (kept; the marker follows the mode).
    bool isActivateImage = false;
    /// The flight must (re)start when the player comes close.
    bool isMoveToPos = true;
    /// The arrow has been at a target and glides back to the player once he is far again.
    bool isMoveToPlayerPos = false;
    /// The arrow is in front of the player and follows him rigidly.
    bool isMoveToPlayerPosFinished = true;
    /// The arrow has arrived over the target: it follows the target, animated.
    bool isPlaying = false;
    /// The running flight to the target.
    Sequence sequence;
    /// The arrow's animation, found on its object at creation.
    Animator* tutorialAnimator = nullptr;

    bool IsTargetActivate() const { return target != nullptr; }  // whether a target is set
    /// Points at `target` (null hides the arrow).
    void SetTarget(Transform* newTarget, bool activateImage);

    void Awake() override;
    void Update() override;

private:
    void UpdatePosition();
    void OrientArrow();
    void PlaceMarker();
    void ShowMarker(bool shown);
    Camera* ViewCamera() const;
};
