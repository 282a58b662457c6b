#pragma once

#include <functional>

namespace engine {

// The social-network client. It is local: nothing leaves the machine, but the
// game talks to it as to an outside service that may or may not come up, so
// the start-up code keeps its shape for a networked one.
class SocialClient {
public:
    static bool isInitialized();
    // Brings the client up, then runs `done` (on the calling thread, at once
    // for this local client). While offline the client stays down and `done`
    // still runs, so callers find out by asking isInitialized().
    static void init(std::function<void()> done);
    // Reports that the application was started or brought back; ignored while
    // the client is down.
    static void activateApp();
    // Activation reports accepted since the client was last reset.
    static int activations();

    // Offline makes every later init fail, as an unreachable service would.
    static void setOffline(bool offline);
    // Back to down, online and no activations.
    static void reset();
};

} // namespace engine
