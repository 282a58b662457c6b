/*
 * Keeps the client's up or down state and counts activations while it is up.
 */
#include "platform/services/SocialClient.h"

namespace engine {

void SocialClient::init(const std::function<void()>& done) {
    // Set before `done` runs, so `done` can ask isInitialized(); an init while offline also takes
    // down a client that was up.
    initialized_ = !offline_;
    if (done) {
        done();
    }
}

void SocialClient::activateApp() {
    if (initialized_) {
        ++activations_;
    }
}

} // namespace engine
