#pragma once
// Handles to pooled tweens. A handle is an index into the pool plus the generation of the slot when
// the tween started: once the tween completes or is killed the generation moves on, so a stale handle
// (even one whose slot now runs another tween) does nothing and reads as inactive.
// Handles belong to the world whose engine made them; do not keep one past that world.
#include <cstdint>

#include "platform/tween/ease.h"

class TweenEngine;

enum class LoopType : std::uint8_t {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every other loop plays backwards
};

struct TweenId {
    std::uint32_t index = 0xFFFFFFFFu;
    std::uint32_t generation = 0;
};

/// The controls every tween and sequence has. Setters return the handle so calls chain:
/// `Tween::Move(t, p, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([this] { ... });`
/// Delay, loops and time-scale settings belong before a tween is added to a sequence; the sequence
/// then owns its clock.
template <class Self>
class TweenControls {
public:
    /// Not yet completed or killed (a paused or delayed tween is active).
    bool IsActive() const;
    /// Active and not paused (a tween inside a sequence plays when its sequence does).
    bool IsPlaying() const;

    /// Curve of the value over time. Tweens default to out-quad; sequences to linear time.
    Self& SetEase(Ease ease);
    /// Seconds to wait before the first loop starts; the start value is read when it ends.
    Self& SetDelay(float seconds);
    /// Number of plays; -1 loops until killed (inside a sequence, -1 counts as one).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// True: count unscaled frame time, so the tween runs at time scale 0.
    Self& SetUpdate(bool ignoreTimeScale);
    /// The key that Tween::Kill(target) matches (by default the transform, colour or float animated).
    /// Component wrappers set their component (as a `Component*`), so that destroying its object
    /// kills the tween.
    Self& SetTarget(const void* target);
    /// Rounds every written component to a whole number.
    Self& SetSnapping(bool snapping);
    /// Called once when the tween reaches its end (never when killed without completing).
    /// Replaces an earlier completion callback.
    template <class F>
    Self& OnComplete(F&& callback);

    /// Stops the tween where it is; with `complete` it first jumps to its end and calls back.
    void Kill(bool complete = false);
    /// Jumps to the end (the last loop's end; the current loop's for endless loops) and calls back.
    void Complete();
    void Pause();
    void Play();
    /// Seconds of one loop (of a sequence: its whole timeline), 0 for a stale handle.
    float Duration() const;

    TweenEngine* engine() const { return engine_; }
    TweenId id() const { return id_; }

protected:
    TweenControls() = default;
    TweenControls(TweenEngine* engine, TweenId id) : engine_(engine), id_(id) {}
    Self& self() { return static_cast<Self&>(*this); }
    /// Hands this tween's id and `args` to one of the engine's setters, when there is an engine.
    template <class... P, class... A>
    Self& Apply(void (TweenEngine::*set)(TweenId, P...), A... args);

    TweenEngine* engine_ = nullptr;
    TweenId id_;
};

/// A tween of one value, or any tween or sequence held without its builder interface.
class TweenHandle : public TweenControls<TweenHandle> {
public:
    TweenHandle() = default;
    TweenHandle(TweenEngine* engine, TweenId id) : TweenControls(engine, id) {}
};

/// A timeline of tweens and callbacks that plays as one tween. Build it in the call that creates it:
/// once it has played a frame, it takes no more items.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    Sequence(TweenEngine* engine, TweenId id) : TweenControls(engine, id) {}
    operator TweenHandle() const { return TweenHandle(engine_, id_); }  // NOLINT: a sequence is a tween

    /// Adds `tween` at the current end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    /// Adds `tween` at the start time of the last appended or inserted tween.
    Sequence& Join(const TweenHandle& tween);
    /// Adds `tween` at `atTime` seconds from the start of the timeline.
    Sequence& Insert(float atTime, const TweenHandle& tween);
    /// Lengthens the timeline by `seconds` of nothing.
    Sequence& AppendInterval(float seconds);
    /// Calls `callback` when the timeline reaches its current end.
    template <class F>
    Sequence& AppendCallback(F&& callback);
    /// Calls `callback` when the timeline reaches `atTime`.
    template <class F>
    Sequence& InsertCallback(float atTime, F&& callback);
};
