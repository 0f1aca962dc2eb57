/*
 * Reads frame timing from the current world on each call and keeps no state of its own.
 */
#include "platform/time/time.h"

#include "platform/scene/world.h"

namespace Time {
float deltaTime() { return World::Current().deltaTime(); }
float unscaledDeltaTime() { return World::Current().unscaledDeltaTime(); }
float fixedDeltaTime() { return World::kFixedStep; }
float time() { return static_cast<float>(World::Current().time()); }
double timeAsDouble() { return World::Current().time(); }
float unscaledTime() { return static_cast<float>(World::Current().unscaledTime()); }
float timeScale() { return World::Current().timeScale; }
// A negative scale such as -0.5 is stored as 0, which stops scaled time.
void SetTimeScale(float scale) { World::Current().timeScale = scale < 0 ? 0 : scale; }
long long frameCount() { return World::Current().frameCount(); }
}  // namespace Time
