/*
 * Holds the engine's clock in one file-local state. BeginFrame advances it, and the getters only
 * read it, so the time values stay put between two BeginFrame calls.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace trilane {
namespace {
struct TimeState {
    float deltaTime = 0, unscaledDeltaTime = 0;
    // Summed in double, because a float sum loses more of each small step as it grows.
    double time = 0, unscaledTime = 0;
    float realtime = 0;
    int frameCount = 0;
    float timeScale = 1;
} g_Time;
}  // namespace

float Time::deltaTime() { return g_Time.deltaTime; }
float Time::unscaledDeltaTime() { return g_Time.unscaledDeltaTime; }
float Time::time() { return static_cast<float>(g_Time.time); }
float Time::unscaledTime() { return static_cast<float>(g_Time.unscaledTime); }
float Time::realtimeSinceStartup() { return g_Time.realtime; }
int Time::frameCount() { return g_Time.frameCount; }
double Time::timeAsDouble() { return g_Time.time; }
float Time::timeScale() { return g_Time.timeScale; }
void Time::SetTimeScale(float scale) { g_Time.timeScale = std::max(0.0f, scale); }

void Time::BeginFrame(float unscaledStep, float realtime) {
    g_Time.unscaledDeltaTime = unscaledStep;
    g_Time.deltaTime = unscaledStep * g_Time.timeScale;
    g_Time.time += g_Time.deltaTime;
    g_Time.unscaledTime += unscaledStep;
    g_Time.realtime = realtime;
    ++g_Time.frameCount;
}

// Also puts timeScale back to 1.
void Time::Reset() { g_Time = TimeState{}; }

}  // namespace trilane
