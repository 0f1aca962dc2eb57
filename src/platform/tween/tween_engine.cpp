// The tween engine, in six sections, each opening with a ruled line and its name:
//   Pool             the slots and their generations, the live list, collecting finished tweens
//   Frame            Advance: tweens and sequences played forward, loops, finishing, callbacks
//   Killing          KillAll, KillTweensOf, Kill by target (with or without completing), IsTweening
//   Handle controls  what a TweenHandle sets by id: ease, delay, loops, time scale, target,
//                    snapping, completion, pause, kill and complete
//   Sequences        NewSequence, Append, Join, Insert, intervals and callbacks within a sequence
//   Creation         one tween of each kind: move, jump, rotate, look-at, scale, shake, colour,
//                    fade, float
#include "platform/tween/tween_engine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween_values.h"

using tween_detail::ChildState;
using tween_detail::SlotState;

namespace {
// Frame times summed in float land a hair short of or past a boundary; closer than this counts as on it.
constexpr float kEps = 1e-5f;

float NonNegative(float v) { return v > 0.0f ? v : 0.0f; }  // also turns NaN into 0

// Scrambles a base seed and a counter into one seed, so shakes started one after another get
// unrelated paths, while the same pair gives the same seed again.
std::uint32_t MixSeed(std::uint32_t seed, std::uint32_t n) {
    std::uint32_t z = seed + n * 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    z ^= z >> 16;
    return z ? z : 1u;
}

void WarnInsideSequence(const char* what) {
    Log::Warning(std::string("TWEEN: ") + what + " on a tween inside a sequence is ignored: the sequence owns its clock");
}
}  // namespace

TweenEngine::TweenEngine() { Reserve(kDefaultCapacity); }

TweenEngine::~TweenEngine() = default;

// ---------------------------------------------------------------------------------------------
// Pool

void TweenEngine::Reserve(std::size_t slots) {
    while (Capacity() < slots) Grow();
}

// Adds one chunk and leaves the old ones where they are, so a Slot reference held across a
// callback stays good even when that callback starts enough tweens to grow the pool.
void TweenEngine::Grow() {
    const std::size_t base = Capacity();
    chunks_.push_back(std::make_unique<Slot[]>(kChunk));
    const std::size_t cap = Capacity();
    // Every index list can hold each slot once, so none of them allocates until the next growth.
    active_.Reserve(cap);
    free_.reserve(cap);
    graveyard_.reserve(cap);
    scratch_.reserve(cap);
    targets_.Reserve(cap);
    for (std::size_t k = cap; k-- > base;) free_.push_back(static_cast<std::uint32_t>(k));
}

void TweenEngine::SetSeed(std::uint32_t seed) {
    seed_ = seed;
    shakeCount_ = 0;
}

// Turns an id into its slot, or null when that tween has died, even if the slot now holds another
// one: the generation no longer matches. The handle controls rely on this to ignore stale handles.
TweenEngine::Slot* TweenEngine::LiveSlot(TweenId id) {
    if (id.index >= Capacity()) return nullptr;
    Slot& s = S(id.index);
    return s.state == SlotState::Live && s.generation == id.generation ? &s : nullptr;
}

const TweenEngine::Slot* TweenEngine::LiveSlot(TweenId id) const {
    if (id.index >= Capacity()) return nullptr;
    const Slot& s = S(id.index);
    return s.state == SlotState::Live && s.generation == id.generation ? &s : nullptr;
}

bool TweenEngine::Alive(std::uint32_t i, std::uint32_t generation) const {
    const Slot& s = S(i);
    return s.state == SlotState::Live && s.generation == generation;
}

std::uint32_t TweenEngine::Allocate(Kind kind, const void* target, float duration) {
    // A locked engine may still be running code out of a dead slot, so slots are recycled here
    // only at lock 0; otherwise the pool grows.
    if (free_.empty() && lock_ == 0 && !graveyard_.empty()) Collect();
    if (free_.empty()) Grow();
    const std::uint32_t i = free_.back();
    free_.pop_back();
    Slot& s = S(i);
    s.state = SlotState::Live;
    s.kind = kind;
    // A sequence runs linear by default so that the easing of its items is not bent a second time.
    s.ease = kind == Kind::Sequence ? Ease::Linear : kDefaultEase;
    s.loopType = LoopType::Restart;
    s.childState = ChildState::Before;
    s.paused = s.ignoreTimeScale = s.snapping = s.captured = s.delayDone = s.played = false;
    s.loops = 1;
    s.completedLoops = 0;
    s.delay = 0;
    s.duration = NonNegative(duration);
    s.delayClock = s.loopPos = 0;
    s.parent = s.firstChild = s.lastChild = s.prevSibling = s.nextSibling = kNone;
    s.startInParent = s.timelinePos = s.lastInsert = 0;
    s.target = target;
    s.prevSame = s.nextSame = kNone;
    s.linked = false;
    s.tr = tween_detail::TransformValues{};
    Link(i);
    active_.Add(i);
    ++liveCount_;
    return i;
}

std::uint32_t TweenEngine::AllocateTransform(Kind kind, Transform& t, float duration) {
    // A transform whose object is being destroyed takes no new tweens: they would outlive it.
    if (t.gameObject().destroyed()) return kNone;
    const std::uint32_t i = Allocate(kind, &t, duration);
    S(i).tr.transform = &t;
    return i;
}

std::uint32_t TweenEngine::AllocateGetSet(Kind kind, float duration) {
    const std::uint32_t i = Allocate(kind, nullptr, duration);
    S(i).gs = tween_detail::GetSetValues{};
    return i;
}

TweenHandle TweenEngine::HandleOf(std::uint32_t i) {
    if (i == kNone) return {};
    return TweenHandle(this, {i, S(i).generation});
}

// Retires a tween without freeing its slot. The new generation makes every handle to it stale at
// once, but its callback and sibling links stay readable until Collect, which Finish and the loop
// over the items below depend on.
void TweenEngine::MarkDead(std::uint32_t i) {
    Slot& s = S(i);
    // A second call must change nothing, or the slot would enter the graveyard twice and later be
    // handed to two tweens.
    if (s.state != SlotState::Live) return;
    s.state = SlotState::Dead;
    if (++s.generation == 0) s.generation = 1;  // 0 is what an empty handle holds
    Unlink(i);
    --liveCount_;
    graveyard_.push_back(i);
    for (std::uint32_t c = s.firstChild; c != kNone; c = S(c).nextSibling) MarkDead(c);
}

// Recycles the dead slots. Call it only with no lock held, since it destroys callables that might
// otherwise still be running.
void TweenEngine::Collect() {
    // Dead slots leave the index lists before they can be reused, so no list ever names a slot twice.
    auto gone = [this](std::uint32_t i) {
        const Slot& s = S(i);
        return s.state != SlotState::Live || s.parent != kNone;
    };
    active_.RemoveIf(gone);
    for (std::uint32_t i : graveyard_) {
        Slot& s = S(i);
        s.onComplete.reset();
        s.getter.reset();
        s.setter.reset();
        s.state = SlotState::Free;
        free_.push_back(i);
    }
    graveyard_.clear();
}

void TweenEngine::Link(std::uint32_t i) {
    Slot& s = S(i);
    if (!s.target || s.linked) return;
    const std::uint32_t head = targets_.Find(s.target);
    s.prevSame = kNone;
    s.nextSame = head;
    if (head != kNone) S(head).prevSame = i;
    targets_.Set(s.target, i);
    s.linked = true;
}

void TweenEngine::Unlink(std::uint32_t i) {
    Slot& s = S(i);
    if (!s.linked) return;
    // The head has no predecessor, so its successor becomes the head; when there is none, Set gets
    // kNone and drops the key.
    if (s.prevSame != kNone) S(s.prevSame).nextSame = s.nextSame;
    else targets_.Set(s.target, s.nextSame);
    if (s.nextSame != kNone) S(s.nextSame).prevSame = s.prevSame;
    s.prevSame = s.nextSame = kNone;
    s.linked = false;
}

std::uint32_t TweenEngine::RootOf(std::uint32_t i) const {
    while (S(i).parent != kNone) i = S(i).parent;
    return i;
}

std::uint32_t TweenEngine::NextShakeSeed() { return MixSeed(seed_, ++shakeCount_); }

// ---------------------------------------------------------------------------------------------
// Frame

void TweenEngine::Advance(float scaledDt, float unscaledDt) {
    // The lock test also catches calls from a callback that Complete or Kill fires outside a
    // frame.
    if (advancing_ || lock_ > 0) {
        Log::Error("TWEEN: Advance called from inside a tween callback; ignored");
        return;
    }
    Collect();
    struct Advancing {
        explicit Advancing(TweenEngine& e) : e_(e), lock_(e) { e_.advancing_ = true; }
        ~Advancing() { e_.advancing_ = false; }
        TweenEngine& e_;
        Lock lock_;
    };
    {
        Advancing scope(*this);
        // Tweens started during this pass wait for the next frame.
        active_.ForEach([&](std::uint32_t i) {
            Slot& s = S(i);
            // Checked again here because a callback earlier in the same pass may have killed,
            // paused or adopted this tween.
            if (s.state != SlotState::Live || s.parent != kNone || s.paused) return;
            try {
                AdvanceTop(i, s.ignoreTimeScale ? unscaledDt : scaledDt);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in a tween: ") + e.what());
                // The whole root dies, so whatever threw does not throw again next frame. A
                // std::exception from a completion callback does not get this far, as Fire catches
                // it.
                MarkDead(RootOf(i));
            }
        });
    }
    Collect();
}

// Counts down the delay, then hands the rest of the frame to PlayForward: with a delay of 0.5, a
// clock at 0.48 and a step of 0.05, the tween starts with 0.03 already played.
void TweenEngine::AdvanceTop(std::uint32_t i, float dt) {
    Slot& s = S(i);
    // Set even while the delay runs, so from its first frame on a sequence takes no more items.
    s.played = true;
    float run = NonNegative(dt);
    if (!s.delayDone) {
        s.delayClock += run;
        if (s.delayClock < s.delay - kEps) return;
        s.delayDone = true;
        run = NonNegative(s.delayClock - s.delay);
    }
    PlayForward(i, run);
}

void TweenEngine::PlayForward(std::uint32_t i, float run) {
    Slot& s = S(i);  // slots never move, so this stays valid across callbacks
    const std::uint32_t gen = s.generation;
    for (;;) {
        const float room = s.duration - s.loopPos;
        if (run < room - kEps) {
            s.loopPos += run;
            RenderLoop(i);
            return;
        }
        s.loopPos = s.duration;
        run -= room;
        RenderLoop(i);
        if (!NextLoop(i, gen, false)) return;
        // An endless loop of zero length runs once per frame instead of forever.
        if (s.duration <= kEps ? s.loops < 0 : run <= kEps) return;
    }
}

// Skips the delay and plays to the end of every remaining loop, so a sequence still fires the
// callbacks of the loops it had left. An endless tween stops at the end of its current loop.
// Callers hold a Lock.
void TweenEngine::FinishNow(std::uint32_t i) {
    Slot& s = S(i);
    const std::uint32_t gen = s.generation;
    s.delayDone = true;
    s.played = true;
    for (;;) {
        s.loopPos = s.duration;
        RenderLoop(i);
        if (!NextLoop(i, gen, true)) return;
    }
}

// Closes the loop just rendered; returns false when the tween is over or was killed while
// rendering. With loops = 3 the third call finishes it; a negative count ends only when
// endlessEnds is set.
bool TweenEngine::NextLoop(std::uint32_t i, std::uint32_t gen, bool endlessEnds) {
    Slot& s = S(i);
    if (!Alive(i, gen)) return false;
    ++s.completedLoops;
    if ((endlessEnds && s.loops < 0) || (s.loops >= 0 && s.completedLoops >= s.loops)) {
        Finish(i);
        return false;
    }
    s.loopPos = 0;
    // Items must go back to Before to play and fire again. A yoyo sequence keeps its state, as its
    // next loop moves the playhead back from the end.
    if (s.kind == Kind::Sequence && s.loopType == LoopType::Restart) {
        Rewind(i);
        if (!Alive(i, gen)) return false;
    }
    return true;
}

void TweenEngine::RenderLoop(std::uint32_t i) {
    Slot& s = S(i);
    // loopPos runs forwards in every loop; a yoyo mirrors it when an odd number of loops is done.
    // In the second loop, at 0.5 of a duration of 2, a sequence is placed at 1.5 and a plain tween
    // at progress 0.75.
    const bool backwards = s.loopType == LoopType::Yoyo && (s.completedLoops & 1);
    if (s.kind == Kind::Sequence) {
        float x = backwards ? s.duration - s.loopPos : s.loopPos;
        // Back and Elastic eases may leave [0, 1]; the clamp keeps the playhead on the timeline.
        if (s.ease != Ease::Linear && s.duration > 0)
            x = s.duration * std::clamp(EaseValue(s.ease, x / s.duration), 0.0f, 1.0f);
        SeqMoveTo(i, x);
        return;
    }
    float f = s.duration > 0 ? std::min(s.loopPos / s.duration, 1.0f) : 1.0f;
    RenderAt(s, backwards ? 1.0f - f : f);
}

// The start value is captured at the first render, not at creation, so a delayed or queued tween
// sets off from where the value is by then. It is captured once, so later loops share the same
// start.
void TweenEngine::RenderAt(Slot& s, float progress) {
    if (!s.captured) {
        tween_detail::CaptureStart(s);
        s.captured = true;
    }
    tween_detail::RenderValue(s, progress);
}

// Time a tween takes up inside a sequence: a delay of 0.5 and three loops of 1 give 3.5. An
// endless tween counts one loop, and a nested sequence plays once whatever its loop count.
float TweenEngine::SpanOf(const Slot& s) const {
    const int loops = (s.kind == Kind::Sequence || s.loops < 1) ? 1 : s.loops;
    return s.delay + s.duration * static_cast<float>(loops);
}

// A sequence keeps where it last rendered; moving forwards enters, plays and completes the items the
// playhead reaches (in start order, firing their callbacks), moving backwards (yoyo, overshooting
// eases) returns them towards their start values in reverse order without callbacks.
void TweenEngine::SeqMoveTo(std::uint32_t seq, float pos) {
    Slot& q = S(seq);
    const std::uint32_t gen = q.generation;
    const float from = q.timelinePos;
    q.timelinePos = pos;
    if (pos >= from) {
        for (std::uint32_t c = q.firstChild; c != kNone;) {
            Slot& ch = S(c);
            const std::uint32_t next = ch.nextSibling;
            if (ch.startInParent > pos + kEps) break;
            if (ch.childState != ChildState::Done) {
                const float span = SpanOf(ch);
                const float local = pos - ch.startInParent;
                // An item the playhead jumps over still lands on its end: with start 1, span 0.4
                // and pos 1.5, local is 0.5 and the item is rendered at 0.4 as done.
                const bool atEnd = local >= span - kEps;
                // Set before rendering and firing: a callback that completes this sequence comes
                // back in here, and must not find the item unfinished and fire it again.
                ch.childState = atEnd ? ChildState::Done : ChildState::Running;
                RenderChild(c, atEnd ? span : NonNegative(local), atEnd);
                if (!Alive(seq, gen)) return;
                if (atEnd) {
                    Fire(ch.onComplete);
                    if (!Alive(seq, gen)) return;
                }
            }
            c = next;
        }
        return;
    }
    for (std::uint32_t c = q.lastChild; c != kNone;) {
        Slot& ch = S(c);
        const std::uint32_t prev = ch.prevSibling;
        if (ch.childState != ChildState::Before) {
            if (pos <= ch.startInParent + kEps) {
                if (ch.kind == Kind::Sequence) Rewind(c);
                else RenderChild(c, 0.0f, false);
                ch.childState = ChildState::Before;
            } else if (!(ch.childState == ChildState::Done && ch.startInParent + SpanOf(ch) <= pos + kEps)) {
                // Reached when the playhead is now inside the item; a done item that ended at or
                // before pos keeps its end value, such as start 0 and span 1 at pos 1.5.
                RenderChild(c, pos - ch.startInParent, false);
                ch.childState = ChildState::Running;
            }
            if (!Alive(seq, gen)) return;
        }
        c = prev;
    }
}

// Returns items to their start in reverse order and fires nothing. The order matters when two
// share a value: after 0 to 5 and then 5 to 9, undoing the second shows 5 and undoing the first
// shows 0.
void TweenEngine::Rewind(std::uint32_t seq) {
    Slot& q = S(seq);
    for (std::uint32_t c = q.lastChild; c != kNone; c = S(c).prevSibling) {
        Slot& ch = S(c);
        // An item not yet reached has nothing to undo, and rendering it could capture its start
        // value too early.
        if (ch.childState == ChildState::Before) continue;
        if (ch.kind == Kind::Sequence) Rewind(c);
        else RenderChild(c, 0.0f, false);
        ch.childState = ChildState::Before;
    }
    q.timelinePos = 0;
}

// Renders an item at `local` seconds after its start, its own delay included. With atEnd set the
// final state is shown whatever rounding did to `local`.
void TweenEngine::RenderChild(std::uint32_t c, float local, bool atEnd) {
    Slot& ch = S(c);
    if (ch.kind == Kind::Callback) return;
    const float p = local - ch.delay;
    if (ch.kind == Kind::Sequence) {
        // A nested sequence is moved straight along its timeline, so its own ease and loops play
        // no part.
        if (atEnd) SeqMoveTo(c, ch.duration);
        else if (p < 0) Rewind(c);
        else SeqMoveTo(c, std::min(p, ch.duration));
        return;
    }
    if (!atEnd && p < 0) {
        if (ch.captured) RenderAt(ch, 0.0f);  // back before its start: show the start value again
        return;
    }
    const int loops = ch.loops < 1 ? 1 : ch.loops;
    // Splits the time into loop k and progress f: with three loops of 1, p = 1.25 gives k = 1 and
    // f = 0.25, which a yoyo shows as 0.75. At or past the last end, these starting values stand.
    int k = loops - 1;
    float f = 1.0f;
    if (!atEnd && ch.duration > 0) {
        const float x = p / ch.duration;
        if (x < static_cast<float>(loops)) {
            k = static_cast<int>(x);
            f = x - static_cast<float>(k);
        }
    }
    const bool backwards = ch.loopType == LoopType::Yoyo && (k & 1);
    RenderAt(ch, backwards ? 1.0f - f : f);
}

void TweenEngine::Finish(std::uint32_t i) {
    // Dead before the callback: it may start a new tween on the same target or kill by target freely.
    MarkDead(i);
    Fire(S(i).onComplete);
}

void TweenEngine::Fire(TweenCallback& cb) {
    if (!cb) return;
    Lock lock(*this);  // the slot holding `cb` is not recycled while it runs
    try {
        cb();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a tween callback: ") + e.what());
    }
}

// ---------------------------------------------------------------------------------------------
// Killing

void TweenEngine::KillAll() {
    const std::size_t cap = Capacity();
    for (std::size_t i = 0; i < cap; ++i) {
        const Slot& s = S(static_cast<std::uint32_t>(i));
        if (s.state == SlotState::Live && s.parent == kNone) MarkDead(static_cast<std::uint32_t>(i));
    }
}

// Targets are compared by address, and transform tweens register under the transform, so the
// object, its transform and each component are looked up separately.
void TweenEngine::KillTweensOf(SceneObject& obj) {
    if (liveCount_ == 0) return;
    KillDestroyedTarget(&obj);
    KillDestroyedTarget(&obj.transform());
    for (const auto& c : obj.components()) KillDestroyedTarget(c.get());
}

// The head is looked up afresh each time because killing one root may take several tweens out of
// the chain. Each pass removes at least the one found, so the loop ends.
void TweenEngine::KillDestroyedTarget(const void* target) {
    // The whole sequence goes: its other steps and callbacks belong to the same dead object's show.
    for (std::uint32_t c = targets_.Find(target); c != kNone; c = targets_.Find(target)) MarkDead(RootOf(c));
}

// Gathers the chain first, since completing a tween can run callbacks that change it. Items of
// sequences are neither killed nor counted.
int TweenEngine::Kill(const void* target, bool complete) {
    if (!target) return 0;
    // A callback may call Kill again; the inner call works above its own `base` and trims back to
    // it, leaving this list intact.
    const std::size_t base = scratch_.size();
    for (std::uint32_t c = targets_.Find(target); c != kNone; c = S(c).nextSame)
        if (S(c).parent == kNone) scratch_.emplace_back(c, S(c).generation);
    int killed = 0;
    // The chain lists the newest first; kill (and complete) in start order.
    for (std::size_t k = scratch_.size(); k-- > base;) {
        // Copied, because an inner Kill may make the vector reallocate.
        const auto [i, gen] = scratch_[k];
        if (!Alive(i, gen)) continue;
        ++killed;
        if (complete) {
            Lock lock(*this);
            FinishNow(i);
        } else {
            MarkDead(i);
        }
    }
    scratch_.resize(base);
    return killed;
}

bool TweenEngine::IsTweening(const void* target) const {
    if (!target) return false;
    for (std::uint32_t c = targets_.Find(target); c != kNone; c = S(c).nextSame)
        if (S(c).parent == kNone) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Handle controls

void TweenEngine::SetEase(TweenId id, Ease ease) {
    if (Slot* s = LiveSlot(id)) s->ease = ease;
}

// Refused for items, whose span went into the sequence's duration when they were placed.
void TweenEngine::SetDelay(TweenId id, float seconds) {
    Slot* s = LiveSlot(id);
    if (!s) return;
    if (s->parent != kNone) return WarnInsideSequence("SetDelay");
    s->delay = NonNegative(seconds);
}

void TweenEngine::SetLoops(TweenId id, int loops, LoopType type) {
    Slot* s = LiveSlot(id);
    if (!s) return;
    if (s->parent != kNone) return WarnInsideSequence("SetLoops");
    // Any negative count is stored as -1, endless; 0 becomes 1.
    s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    s->loopType = type;
}

void TweenEngine::SetIgnoreTimeScale(TweenId id, bool ignore) {
    Slot* s = LiveSlot(id);
    if (!s) return;
    if (s->parent != kNone) return WarnInsideSequence("SetUpdate");
    s->ignoreTimeScale = ignore;
}

// The old target must still be in the slot when Unlink runs, as it names the chain whose head may
// change.
void TweenEngine::SetTarget(TweenId id, const void* target) {
    if (!LiveSlot(id)) return;
    Unlink(id.index);
    S(id.index).target = target;
    Link(id.index);
}

void TweenEngine::SetSnapping(TweenId id, bool snapping) {
    if (Slot* s = LiveSlot(id)) s->snapping = snapping;
}

TweenCallback* TweenEngine::CompletionOf(TweenId id) {
    Slot* s = LiveSlot(id);
    return s ? &s->onComplete : nullptr;
}

void TweenEngine::KillById(TweenId id, bool complete) {
    Slot* s = LiveSlot(id);
    if (!s) return;
    if (s->parent != kNone) return WarnInsideSequence("Kill");
    if (complete) CompleteById(id);
    else MarkDead(id.index);
}

void TweenEngine::CompleteById(TweenId id) {
    Slot* s = LiveSlot(id);
    if (!s) return;
    if (s->parent != kNone) return WarnInsideSequence("Complete");
    // Outside a frame there may be no other lock, and the slot must not be recycled by a tween
    // that a callback starts while FinishNow still uses it.
    Lock lock(*this);
    FinishNow(id.index);
}

void TweenEngine::SetPaused(TweenId id, bool paused) {
    Slot* s = LiveSlot(id);
    if (!s) return;
    if (s->parent != kNone) return WarnInsideSequence(paused ? "Pause" : "Play");
    s->paused = paused;
}

bool TweenEngine::IsPlaying(TweenId id) const {
    if (!LiveSlot(id)) return false;
    // Items follow the pause of their root. A tween still in its delay counts as playing.
    return !S(RootOf(id.index)).paused;
}

float TweenEngine::DurationOf(TweenId id) const {
    const Slot* s = LiveSlot(id);
    return s ? s->duration : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Sequences

Sequence TweenEngine::NewSequence() {
    const std::uint32_t i = Allocate(Kind::Sequence, nullptr, 0.0f);
    return Sequence(this, {i, S(i).generation});
}

bool TweenEngine::CanTakeItems(TweenId seq, const char* what) {
    Slot* q = LiveSlot(seq);
    if (!q) return false;
    if (q->kind != Kind::Sequence) return false;
    if (q->played) {
        Log::Warning(std::string("TWEEN: ") + what + " on a sequence that has already played is ignored");
        return false;
    }
    if (q->parent != kNone) {
        Log::Warning(std::string("TWEEN: ") + what + " on a sequence inside another sequence is ignored");
        return false;
    }
    return true;
}

void TweenEngine::PlaceChild(std::uint32_t seq, std::uint32_t c, float at) {
    Slot& q = S(seq);
    Slot& ch = S(c);
    // From here on Advance skips the child, and the next Collect takes it off the active list.
    ch.parent = seq;
    ch.startInParent = at;
    ch.childState = ChildState::Before;
    ch.delayClock = ch.loopPos = 0;
    ch.completedLoops = 0;
    ch.delayDone = false;
    ch.paused = false;
    // Keep children sorted by start; equal starts stay in the order they were added.
    std::uint32_t after = q.lastChild;
    while (after != kNone && S(after).startInParent > at) after = S(after).prevSibling;
    ch.prevSibling = after;
    ch.nextSibling = after == kNone ? q.firstChild : S(after).nextSibling;
    if (ch.nextSibling != kNone) S(ch.nextSibling).prevSibling = c;
    else q.lastChild = c;
    if (after != kNone) S(after).nextSibling = c;
    else q.firstChild = c;
    q.duration = std::max(q.duration, at + SpanOf(ch));
}

// The sequence and the child must both be roots and must differ, so nesting can never form a
// circle.
void TweenEngine::Insert(TweenId seq, TweenId child, float atTime, Placement placement) {
    static constexpr const char* kWhat[] = {"Append", "Join", "Insert"};
    const char* what = kWhat[static_cast<int>(placement)];
    if (!CanTakeItems(seq, what)) return;
    Slot* ch = LiveSlot(child);
    if (!ch) return;  // a finished or killed tween adds nothing
    if (child.index == seq.index) {
        Log::Warning(std::string("TWEEN: ") + what + ": a sequence cannot contain itself");
        return;
    }
    if (ch->parent != kNone) {
        Log::Warning(std::string("TWEEN: ") + what + ": the tween is already inside a sequence");
        return;
    }
    Slot& q = S(seq.index);
    // Append starts at the current end, Join at the start of the last item appended or inserted:
    // appending 0.4, joining 0.6 and appending again gives starts 0, 0 and 0.6.
    float at = 0;
    switch (placement) {
        case Placement::Append: at = q.lastInsert = q.duration; break;
        case Placement::Join: at = q.lastInsert; break;
        case Placement::Insert: at = q.lastInsert = NonNegative(atTime); break;
    }
    PlaceChild(seq.index, child.index, at);
}

// Leaves lastInsert alone, so a Join after the interval still lines up with the last item and not
// with the pause.
void TweenEngine::AppendInterval(TweenId seq, float seconds) {
    if (!CanTakeItems(seq, "AppendInterval")) return;
    S(seq.index).duration += NonNegative(seconds);
}

// Adds an item of zero length and returns its empty callback for the caller to fill, or null if
// the sequence takes no items. It does not move lastInsert either.
TweenCallback* TweenEngine::NewSequenceCallback(TweenId seq, float atTime, bool append) {
    if (!CanTakeItems(seq, append ? "AppendCallback" : "InsertCallback")) return nullptr;
    const float at = append ? S(seq.index).duration : NonNegative(atTime);
    const std::uint32_t c = Allocate(Kind::Callback, nullptr, 0.0f);
    PlaceChild(seq.index, c, at);
    return &S(c).onComplete;
}

// An id means something only in the engine that gave it, so empty handles and those of another
// engine are ignored.
Sequence& Sequence::Append(const TweenHandle& tween) {
    if (engine_ && tween.engine() == engine_) engine_->Insert(id_, tween.id(), 0.0f, TweenEngine::Placement::Append);
    return *this;
}
Sequence& Sequence::Join(const TweenHandle& tween) {
    if (engine_ && tween.engine() == engine_) engine_->Insert(id_, tween.id(), 0.0f, TweenEngine::Placement::Join);
    return *this;
}
Sequence& Sequence::Insert(float atTime, const TweenHandle& tween) {
    if (engine_ && tween.engine() == engine_) engine_->Insert(id_, tween.id(), atTime, TweenEngine::Placement::Insert);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (engine_) engine_->AppendInterval(id_, seconds);
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Creation

std::uint32_t TweenEngine::AllocateTowards(Kind kind, Transform& t, Vector3 end, float duration) {
    const std::uint32_t i = AllocateTransform(kind, t, duration);
    if (i != kNone) S(i).tr.to = end;
    return i;
}

TweenHandle TweenEngine::Move(Transform& t, Vector3 end, float duration) {
    return HandleOf(AllocateTowards(Kind::Position, t, end, duration));
}

TweenHandle TweenEngine::LocalMove(Transform& t, Vector3 end, float duration) {
    return HandleOf(AllocateTowards(Kind::LocalPosition, t, end, duration));
}

TweenHandle TweenEngine::JumpTween(Kind kind, Transform& t, Vector3 end, float jumpPower, int numJumps, float duration) {
    const std::uint32_t i = AllocateTowards(kind, t, end, duration);
    if (i != kNone) {
        S(i).tr.jumpPower = jumpPower;
        S(i).tr.jumps = std::max(1, numJumps);
    }
    return HandleOf(i);
}

TweenHandle TweenEngine::Jump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration) {
    return JumpTween(Kind::Jump, t, end, jumpPower, numJumps, duration);
}

TweenHandle TweenEngine::LocalJump(Transform& t, Vector3 end, float jumpPower, int numJumps, float duration) {
    return JumpTween(Kind::LocalJump, t, end, jumpPower, numJumps, duration);
}

TweenHandle TweenEngine::RotateTween(Kind kind, Transform& t, Quaternion end, float duration) {
    const std::uint32_t i = AllocateTransform(kind, t, duration);
    if (i != kNone) S(i).tr.qTo = Quaternion::Normalize(end);
    return HandleOf(i);
}

TweenHandle TweenEngine::Rotate(Transform& t, Quaternion end, float duration) {
    return RotateTween(Kind::Rotation, t, end, duration);
}

TweenHandle TweenEngine::Rotate(Transform& t, Vector3 endEuler, float duration) {
    return Rotate(t, Quaternion::Euler(endEuler), duration);
}

TweenHandle TweenEngine::LocalRotate(Transform& t, Quaternion end, float duration) {
    return RotateTween(Kind::LocalRotation, t, end, duration);
}

TweenHandle TweenEngine::LocalRotate(Transform& t, Vector3 endEuler, float duration) {
    return LocalRotate(t, Quaternion::Euler(endEuler), duration);
}

TweenHandle TweenEngine::LookAt(Transform& t, Vector3 worldPoint, float duration, Vector3 up) {
    const std::uint32_t i = AllocateTowards(Kind::LookAt, t, worldPoint, duration);
    if (i != kNone) S(i).tr.up = up;
    return HandleOf(i);
}

TweenHandle TweenEngine::Scale(Transform& t, Vector3 end, float duration) {
    return HandleOf(AllocateTowards(Kind::Scale, t, end, duration));
}

std::uint32_t TweenEngine::AllocateShake(Kind kind, Transform& t, float duration, Vector3 strength, int vibrato,
                                         float randomness, bool fadeOut) {
    const std::uint32_t i = AllocateTransform(kind, t, duration);
    if (i != kNone) {
        Slot& s = S(i);
        // s.duration is already clamped to zero or more; 0.5 seconds at vibrato 10 give 5
        // segments. The seed is drawn only once a slot exists, so a refused shake does not shift
        // the paths of later ones.
        s.tr.shake = ShakePath{strength, randomness, NextShakeSeed(), ShakePath::SegmentsFor(s.duration, vibrato), fadeOut};
    }
    return i;
}

TweenHandle TweenEngine::ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                                       bool snapping, bool fadeOut) {
    const std::uint32_t i = AllocateShake(Kind::ShakePosition, t, duration, strength, vibrato, randomness, fadeOut);
    if (i != kNone) S(i).snapping = snapping;
    return HandleOf(i);
}

TweenHandle TweenEngine::ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                                    bool fadeOut) {
    return HandleOf(AllocateShake(Kind::ShakeScale, t, duration, strength, vibrato, randomness, fadeOut));
}

// The address of the colour is the target, so Kill(color) finds the tween until SetTarget changes
// it. The colour must outlive the tween.
TweenHandle TweenEngine::ColorTween(Kind kind, Color* color, Color end, float duration) {
    if (!color) return {};
    const std::uint32_t i = Allocate(kind, color, duration);
    S(i).col = tween_detail::ColorValues{color, *color, end};
    return HandleOf(i);
}

TweenHandle TweenEngine::ColorTo(Color* color, Color end, float duration) {
    return ColorTween(Kind::ColorRGBA, color, end, duration);
}

TweenHandle TweenEngine::Fade(Color* color, float endAlpha, float duration) {
    // Checked here as well because the current colour is read before ColorTween sees the pointer.
    if (!color) return {};
    Color end = *color;
    end.a = endAlpha;
    return ColorTween(Kind::ColorAlpha, color, end, duration);
}

TweenHandle TweenEngine::FloatTo(float* value, float end, float duration) {
    if (!value) return {};
    const std::uint32_t i = Allocate(Kind::Float, value, duration);
    S(i).fl = tween_detail::FloatValues{value, *value, end};
    return HandleOf(i);
}
