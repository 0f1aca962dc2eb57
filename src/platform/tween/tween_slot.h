#pragma once
// One slot of the tween pool (engine internal). Slots never move: the pool grows by whole chunks,
// so a slot may be read across callbacks that start new tweens.
#include <cstdint>

#include "platform/math/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/inplace_function.h"
#include "platform/tween/shake_path.h"
#include "platform/tween/tween_handle.h"

class Transform;

namespace tween_detail {

inline constexpr std::uint32_t kNone = 0xFFFFFFFFu;

enum class Kind : std::uint8_t {
    Sequence,
    Callback,       // a delayed call, or a callback placed in a sequence
    Position,
    LocalPosition,
    Jump,
    LocalJump,
    Rotation,
    LocalRotation,
    LookAt,         // a world rotation whose end is found when the tween starts
    Scale,
    ShakePosition,  // local position
    ShakeScale,
    ColorRGBA,
    ColorAlpha,
    Float,
    GetSetFloat,
    GetSetVector3,
};

enum class SlotState : std::uint8_t { Free, Live, Dead };

/// Where a tween placed in a sequence stands on the sequence's current pass.
enum class ChildState : std::uint8_t { Before, Running, Done };

struct TransformValues {
    Transform* transform;
    Vector3 from, to;        // positions or scales; LookAt: `to` is the point looked at
    Quaternion qFrom, qTo;
    Vector3 up;              // LookAt
    float jumpPower;
    int jumps;
    ShakePath shake;
};
struct ColorValues {
    Color* color;
    Color from, to;
};
struct FloatValues {
    float* value;
    float from, to;
};
struct GetSetValues {
    Vector3 from, to;
};

using ValueGetter = InplaceFunction<void(float*), 32>;
using ValueSetter = InplaceFunction<void(const float*), 32>;

struct Slot {
    // Clock and state: what Advance reads for every tween.
    std::uint32_t generation = 1;
    SlotState state = SlotState::Free;
    Kind kind = Kind::Callback;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    ChildState childState = ChildState::Before;
    bool paused = false;
    bool ignoreTimeScale = false;
    bool snapping = false;
    bool captured = false;   // start value read
    bool delayDone = false;
    bool played = false;     // advanced at least once: a sequence then takes no more items
    int loops = 1;           // -1: endless
    int completedLoops = 0;
    float delay = 0;
    float duration = 0;      // one loop; a sequence: its timeline
    float delayClock = 0;
    float loopPos = 0;       // seconds into the current loop, counted forwards

    // Sequence tree. Children are kept sorted by start time (ties in insertion order).
    std::uint32_t parent = kNone;
    std::uint32_t firstChild = kNone, lastChild = kNone;
    std::uint32_t prevSibling = kNone, nextSibling = kNone;
    float startInParent = 0;
    float timelinePos = 0;   // a sequence: the position it last rendered
    float lastInsert = 0;    // a sequence: where Join places the next tween

    // Chain of the live tweens sharing one target.
    const void* target = nullptr;
    std::uint32_t prevSame = kNone, nextSame = kNone;
    bool linked = false;

    union {
        TransformValues tr;
        ColorValues col;
        FloatValues fl;
        GetSetValues gs;
    };

    TweenCallback onComplete;
    ValueGetter getter;
    ValueSetter setter;

    Slot() : tr{} {}
};

}  // namespace tween_detail
