#pragma once
// Frame time. All values are seconds. Written only by the frame loop (Engine::Step).
namespace trilane {

class Time {
public:
    // Scaled step of the current frame: unscaledDeltaTime * timeScale.
    static float deltaTime();
    static float unscaledDeltaTime();
    // Scaled time since the engine started.
    static float time();
    static float unscaledTime();
    // Seconds since the program started, unaffected by timeScale and pause. In headless runs
    // this is the sum of the fixed steps, so runs stay reproducible.
    static float realtimeSinceStartup();
    static int frameCount();
    static double timeAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);

    // Frame loop only.
    static void BeginFrame(float unscaledStep, float realtime);
    static void Reset();
};

}  // namespace trilane
