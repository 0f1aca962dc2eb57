#pragma once
// Frame time of the world being stepped. Inside a physics step deltaTime() is the step length.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
/// Scaled seconds since the world started.
float time();
double timeAsDouble();
float unscaledTime();
float timeScale();
void SetTimeScale(float scale);
long long frameCount();
}  // namespace Time
