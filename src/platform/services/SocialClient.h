#pragma once

#include <functional>

namespace engine {

// The social-network client. It is local: nothing leaves the machine, but the
// game talks to it as to an outside service that may or may not come up, so
// the start-up code keeps its shape for a networked one. One per run, in its
// Services.
class SocialClient {
public:
    bool isInitialized() const { return initialized_; }
    // Brings the client up, then runs `done` (on the calling thread, at once
    // for this local client). While offline the client stays down and `done`
    // still runs, so callers find out by asking isInitialized().
    void init(const std::function<void()>& done);
    // Reports that the application was started or brought back; ignored while
    // the client is down.
    void activateApp();
    // Activation reports accepted since the client was made.
    int activations() const { return activations_; }

    // Offline makes every later init fail, as an unreachable service would.
    void setOffline(bool offline) { offline_ = offline; }

private:
    bool initialized_ = false;
    bool offline_ = false;
    int activations_ = 0;
};

} // namespace engine
