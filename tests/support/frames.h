#pragma once
// Stepping a game by its simulated clock, the one way every test does it: whole frames of a fixed
// length, never sleeping.
//
//     struct ZoneScene : ::testing::Test, testsupport::Stepping {
//         ZoneScene() : Stepping(world, kDt) {}
//         World world;
//     };
//     ... Frames(17); Seconds(1.5f); const int n = FramesUntil([&] { return pad->done; });
#include "platform/scene/world.h"

namespace testsupport {

/// The whole frames of `dt` that make up `seconds`, to the nearest.
inline int FramesIn(float seconds, float dt) { return static_cast<int>(seconds / dt + 0.5f); }

/// Runs `n` frames of `dt` seconds on `world`.
inline void Frames(World& world, int n, float dt) {
    for (int i = 0; i < n; ++i) world.Step(dt);
}
/// Runs the frames of `dt` that make up `seconds`, to the nearest whole frame.
inline void Seconds(World& world, float seconds, float dt) { Frames(world, FramesIn(seconds, dt), dt); }
/// Runs frames of `dt` until `done()` holds, at most `limit` of them; returns how many ran.
template <class F>
int FramesUntil(World& world, F&& done, int limit, float dt) {
    int n = 0;
    for (; !done() && n < limit; ++n) world.Step(dt);
    return n;
}

/// Frames, Seconds and FramesUntil over one world and one frame length, as members of the fixture
/// that derives from it. The world may be a member of that fixture made after this base: it is
/// only stepped once the fixture stands.
class Stepping {
public:
    Stepping(World& world, float dt) : world_(&world), dt_(dt) {}
    /// For a fixture whose world is made later (each launch a new one): it names it with UseWorld.
    explicit Stepping(float dt) : world_(nullptr), dt_(dt) {}

    void Frames(int n) const { testsupport::Frames(*world_, n, dt_); }
    void Seconds(float seconds) const { testsupport::Seconds(*world_, seconds, dt_); }
    template <class F>
    int FramesUntil(F&& done, int limit = 1000) const {
        return testsupport::FramesUntil(*world_, done, limit, dt_);
    }

protected:
    void UseWorld(World& world) { world_ = &world; }
    /// For a fixture that steps by another frame than the fixture it derives from.
    void UseFrame(float dt) { dt_ = dt; }

private:
    World* world_;
    float dt_;
};

}  // namespace testsupport
