#pragma once

namespace engine {

// The clocks of the frame loop, read by components during a frame.
struct Time {
    // 0 freezes game time (the pause); 1 is normal speed.
    float timeScale = 1;
    // Game time of this frame (scaled) and its real length (unscaled).
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    // The physics step, and the game time of the physics clock.
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    // Frames begun so far; the first frame is 1.
    long long frameCount = 0;
    // The frame rate the window loop aims for; headless runs step by it.
    int targetFrameRate = 60;
    // A frame longer than this is cut short, so one stall cannot run hundreds
    // of physics steps.
    float maximumDeltaTime = 1.0f / 3.0f;
};

} // namespace engine
