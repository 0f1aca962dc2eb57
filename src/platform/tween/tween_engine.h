#pragma once
// The tween engine of a world: a pool of tweens and sequences, advanced once per frame by the world
// (after routines, before LateUpdate). Game code reaches it through the Tween facade (tween.h).
//
// Order and timing
//   - Tweens advance in the order they were started; one started during Advance (from a callback)
//     first advances on the next frame. A tween started before Advance advances in the same frame.
//   - The start value is read when the tween first advances after its delay, so a tween placed in a
//     sequence starts from wherever the earlier steps left its target.
//   - Completion lands exactly on the end value and calls back once. Killing leaves the value where
//     it is and calls nothing.
//   - Tweens that ignore the time scale count unscaled frame time; tweens in a sequence follow the
//     sequence's clock.
//
// Memory
//   Slots live in fixed chunks and are reused; starting, completing and killing tweens allocate
//   nothing until more tweens run at once than ever before. Callbacks are stored in the slot.
//   Killed slots are recycled at the next Advance, never while a callback might still run (the
//   lock below counts the callbacks and advances under way).
//
// Re-entrancy
//   Callbacks may start, kill and complete tweens (their own included) and kill everything; the
//   engine checks after each callback whether the tween it was running is still alive.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/walk_list.h"
#include "platform/tween/target_index.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_slot.h"

class SceneObject;
class Transform;

class TweenEngine {
public:
    TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;
    ~TweenEngine();

    // ---- Frame
    /// Advances every playing tween by the frame time (scaled, or unscaled for tweens that ignore
    /// the time scale).
    void Advance(float scaledDt, float unscaledDt);
    /// Kills every tween and sequence without completing them.
    void KillAll();
    /// Kills, without completing, every tween whose target is this object, its transform or one of
    /// its components, including whole sequences that animate one of them. The world calls it when
    /// it destroys an object, so no tween writes to freed memory and no callback of a dead
    /// choreography runs.
    void KillTweensOf(SceneObject& obj);

    // ---- Transform tweens (world space unless named Local; the target is the transform)
    TweenHandle Move(Transform& t, Vector3 end, float duration);
    TweenHandle LocalMove(Transform& t, Vector3 end, float duration);
    /// Hops to `end`: the move follows the tween's ease, and on top of it each of `numJumps` hops is a
    /// parabola in time that rises `jumpPower` above the straight path at its middle.
    TweenHandle Jump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration);
    TweenHandle LocalJump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration);
    /// Turns the shortest way to `end`.
    TweenHandle Rotate(Transform& t, Quaternion end, float duration);
    TweenHandle Rotate(Transform& t, Vector3 endEuler, float duration);
    TweenHandle LocalRotate(Transform& t, Quaternion end, float duration);
    TweenHandle LocalRotate(Transform& t, Vector3 endEuler, float duration);
    /// Turns (shortest way) until +z points at `worldPoint` as seen from where the tween starts.
    TweenHandle LookAt(Transform& t, Vector3 worldPoint, float duration, Vector3 up = Vector3::up());
    /// Local scale.
    TweenHandle Scale(Transform& t, Vector3 end, float duration);
    /// Shakes the local position around where it is when the shake starts, and ends there.
    TweenHandle ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                              bool snapping = false, bool fadeOut = true);
    /// Shakes the local scale around its value at the start, and ends there.
    TweenHandle ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                           bool fadeOut = true);

    // ---- Value tweens (the target is the pointer; wrappers SetTarget their component)
    TweenHandle ColorTo(Color* color, Color end, float duration);
    /// Only the alpha changes.
    TweenHandle Fade(Color* color, float endAlpha, float duration);
    TweenHandle FloatTo(float* value, float end, float duration);
    /// Reads the start through `getter` when the tween starts and writes through `setter` each frame.
    /// Getter returns float or Vector3, matching `end`. No target: SetTarget one to kill it by target.
    template <class Getter, class Setter>
    TweenHandle To(Getter&& getter, Setter&& setter, float end, float duration);
    template <class Getter, class Setter>
    TweenHandle To(Getter&& getter, Setter&& setter, Vector3 end, float duration);

    // ---- Timing
    /// Calls `callback` after `delay` seconds; by default counting unscaled time, as a delayed call
    /// is meant to run even while the game is slowed or stopped. In a sequence it spans `delay`.
    /// The callback is the tween's completion callback (OnComplete replaces it).
    template <class F>
    TweenHandle DelayedCall(float delay, F&& callback, bool ignoreTimeScale = true);
    Sequence NewSequence();

    // ---- By target
    /// Kills the running tweens and sequences whose target is `target` (not the tweens inside
    /// sequences: those belong to their sequence). With `complete` they first jump to their end.
    /// Returns how many were killed.
    int Kill(const void* target, bool complete = false);
    /// A running tween or sequence (not one inside a sequence) has this target.
    bool IsTweening(const void* target) const;

    // ---- Pool
    /// Live tweens, sequences and the items inside sequences.
    int LiveCount() const { return liveCount_; }
    std::size_t Capacity() const { return chunks_.size() * kChunk; }
    /// Makes room for `slots` tweens (items inside sequences count) without allocating later.
    void Reserve(std::size_t slots);
    /// Seeds the shake paths; the same seed and the same calls give the same shakes.
    void SetSeed(std::uint32_t seed);

private:
    template <class>
    friend class TweenControls;
    friend class Sequence;
    using Slot = tween_detail::Slot;
    using Kind = tween_detail::Kind;
    static constexpr std::uint32_t kNone = tween_detail::kNone;
    static constexpr std::size_t kChunkBits = 8;
    static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;
    static constexpr std::size_t kDefaultCapacity = 512;

    Slot& S(std::uint32_t i) { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }
    const Slot& S(std::uint32_t i) const { return chunks_[i >> kChunkBits][i & (kChunk - 1)]; }
    Slot* LiveSlot(TweenId id);
    const Slot* LiveSlot(TweenId id) const;
    bool Alive(std::uint32_t i, std::uint32_t generation) const;
    TweenHandle HandleOf(std::uint32_t i);

    // Creation.
    std::uint32_t Allocate(Kind kind, const void* target, float duration);
    std::uint32_t AllocateTransform(Kind kind, Transform& t, float duration);
    std::uint32_t AllocateGetSet(Kind kind, float duration);
    /// A transform tween towards `end` (a position, a scale or a point to look at).
    std::uint32_t AllocateTowards(Kind kind, Transform& t, Vector3 end, float duration);
    std::uint32_t AllocateShake(Kind kind, Transform& t, float duration, Vector3 strength, int vibrato,
                                float randomness, bool fadeOut);
    TweenHandle JumpTween(Kind kind, Transform& t, Vector3 end, float jumpPower, int numJumps, float duration);
    TweenHandle RotateTween(Kind kind, Transform& t, Quaternion end, float duration);
    TweenHandle ColorTween(Kind kind, Color* color, Color end, float duration);
    std::uint32_t NextShakeSeed();

    // Control (through handles).
    void SetEase(TweenId id, Ease ease);
    void SetDelay(TweenId id, float seconds);
    void SetLoops(TweenId id, int loops, LoopType type);
    void SetIgnoreTimeScale(TweenId id, bool ignore);
    void SetTarget(TweenId id, const void* target);
    void SetSnapping(TweenId id, bool snapping);
    TweenCallback* CompletionOf(TweenId id);
    void KillById(TweenId id, bool complete);
    void CompleteById(TweenId id);
    void SetPaused(TweenId id, bool paused);
    bool IsPlaying(TweenId id) const;
    float DurationOf(TweenId id) const;

    // Sequence building.
    enum class Placement { Append, Join, Insert };
    void Insert(TweenId seq, TweenId child, float atTime, Placement placement);
    void AppendInterval(TweenId seq, float seconds);
    TweenCallback* NewSequenceCallback(TweenId seq, float atTime, bool append);
    bool CanTakeItems(TweenId seq, const char* what);
    void PlaceChild(std::uint32_t seq, std::uint32_t child, float at);

    // Playing.
    void AdvanceTop(std::uint32_t i, float dt);
    void PlayForward(std::uint32_t i, float run);
    void FinishNow(std::uint32_t i);
    /// After a loop rendered its end: counts it, then finishes the tween if that was its last loop
    /// (an endless one too when `endlessEnds`) or sets up the next. False when the tween is over.
    bool NextLoop(std::uint32_t i, std::uint32_t gen, bool endlessEnds);
    void RenderLoop(std::uint32_t i);
    void SeqMoveTo(std::uint32_t seq, float pos);
    void Rewind(std::uint32_t seq);
    void RenderChild(std::uint32_t child, float local, bool atEnd);
    void RenderAt(Slot& s, float progress);
    float SpanOf(const Slot& s) const;
    void Finish(std::uint32_t i);
    void Fire(TweenCallback& cb);

    // Lifetime.
    void MarkDead(std::uint32_t i);
    void Collect();
    void Grow();
    void Link(std::uint32_t i);
    void Unlink(std::uint32_t i);
    void KillDestroyedTarget(const void* target);
    std::uint32_t RootOf(std::uint32_t i) const;

    struct NoSlot {
        static bool Is(std::uint32_t i) { return i == kNone; }
        static void Clear(std::uint32_t& i) { i = kNone; }
    };
    struct Lock {
        explicit Lock(TweenEngine& e) : e_(e) { ++e_.lock_; }
        ~Lock() { --e_.lock_; }
        TweenEngine& e_;
    };

    std::vector<std::unique_ptr<Slot[]>> chunks_;
    // Started tweens in start order. A killed or nested one stays until the next Collect: Advance
    // skips it by its slot's state.
    WalkList<std::uint32_t, NoSlot> active_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> graveyard_;  // dead, waiting for the next Collect
    std::vector<std::pair<std::uint32_t, std::uint32_t>> scratch_;  // kill-by-target work list
    TargetIndex targets_;
    int liveCount_ = 0;
    int lock_ = 0;          // > 0 while advancing or calling back: slots are not recycled
    bool advancing_ = false;
    std::uint32_t seed_ = 0x2545F491u;
    std::uint32_t shakeCount_ = 0;
};

// ---- Template members

template <class Getter, class Setter>
TweenHandle TweenEngine::To(Getter&& getter, Setter&& setter, float end, float duration) {
    std::uint32_t i = AllocateGetSet(Kind::GetSetFloat, duration);
    Slot& s = S(i);
    s.gs.to = {end, 0, 0};
    s.getter.emplace([g = std::forward<Getter>(getter)](float* out) mutable { out[0] = static_cast<float>(g()); });
    s.setter.emplace([w = std::forward<Setter>(setter)](const float* in) mutable { w(in[0]); });
    return HandleOf(i);
}

template <class Getter, class Setter>
TweenHandle TweenEngine::To(Getter&& getter, Setter&& setter, Vector3 end, float duration) {
    std::uint32_t i = AllocateGetSet(Kind::GetSetVector3, duration);
    Slot& s = S(i);
    s.gs.to = end;
    s.getter.emplace([g = std::forward<Getter>(getter)](float* out) mutable {
        Vector3 v = g();
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    });
    s.setter.emplace([w = std::forward<Setter>(setter)](const float* in) mutable { w(Vector3{in[0], in[1], in[2]}); });
    return HandleOf(i);
}

template <class F>
TweenHandle TweenEngine::DelayedCall(float delay, F&& callback, bool ignoreTimeScale) {
    std::uint32_t i = Allocate(Kind::Callback, nullptr, 0.0f);
    Slot& s = S(i);
    s.delay = delay > 0 ? delay : 0;
    s.ignoreTimeScale = ignoreTimeScale;
    s.onComplete.emplace(std::forward<F>(callback));
    return HandleOf(i);
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
    return engine_ && engine_->LiveSlot(id_) != nullptr;
}
template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    return engine_ && engine_->IsPlaying(id_);
}
template <class Self>
template <class... P, class... A>
Self& TweenControls<Self>::Apply(void (TweenEngine::*set)(TweenId, P...), A... args) {
    if (engine_) (engine_->*set)(id_, args...);
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease) { return Apply(&TweenEngine::SetEase, ease); }
template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) { return Apply(&TweenEngine::SetDelay, seconds); }
template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) { return Apply(&TweenEngine::SetLoops, loops, type); }
template <class Self>
Self& TweenControls<Self>::SetUpdate(bool ignoreTimeScale) { return Apply(&TweenEngine::SetIgnoreTimeScale, ignoreTimeScale); }
template <class Self>
Self& TweenControls<Self>::SetTarget(const void* target) { return Apply(&TweenEngine::SetTarget, target); }
template <class Self>
Self& TweenControls<Self>::SetSnapping(bool snapping) { return Apply(&TweenEngine::SetSnapping, snapping); }
template <class Self>
template <class F>
Self& TweenControls<Self>::OnComplete(F&& callback) {
    if (engine_)
        if (TweenCallback* cb = engine_->CompletionOf(id_)) cb->emplace(std::forward<F>(callback));
    return self();
}
template <class Self>
void TweenControls<Self>::Kill(bool complete) {
    if (engine_) engine_->KillById(id_, complete);
}
template <class Self>
void TweenControls<Self>::Complete() {
    if (engine_) engine_->CompleteById(id_);
}
template <class Self>
void TweenControls<Self>::Pause() {
    if (engine_) engine_->SetPaused(id_, true);
}
template <class Self>
void TweenControls<Self>::Play() {
    if (engine_) engine_->SetPaused(id_, false);
}
template <class Self>
float TweenControls<Self>::Duration() const {
    return engine_ ? engine_->DurationOf(id_) : 0.0f;
}

template <class F>
Sequence& Sequence::AppendCallback(F&& callback) {
    if (engine_)
        if (TweenCallback* cb = engine_->NewSequenceCallback(id_, 0.0f, true)) cb->emplace(std::forward<F>(callback));
    return *this;
}
template <class F>
Sequence& Sequence::InsertCallback(float atTime, F&& callback) {
    if (engine_)
        if (TweenCallback* cb = engine_->NewSequenceCallback(id_, atTime, false)) cb->emplace(std::forward<F>(callback));
    return *this;
}
