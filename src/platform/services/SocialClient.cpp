#include "platform/services/SocialClient.h"

namespace engine {
namespace {

struct SocialState {
    bool initialized = false;
    bool offline = false;
    int activations = 0;
};

SocialState& state() {
    static SocialState s;
    return s;
}

} // namespace

bool SocialClient::isInitialized() {
    return state().initialized;
}

void SocialClient::init(std::function<void()> done) {
    auto& s = state();
    s.initialized = !s.offline;
    if (done) {
        done();
    }
}

void SocialClient::activateApp() {
    auto& s = state();
    if (s.initialized) {
        ++s.activations;
    }
}

int SocialClient::activations() {
    return state().activations;
}

void SocialClient::setOffline(bool offline) {
    state().offline = offline;
}

void SocialClient::reset() {
    state() = SocialState{};
}

} // namespace engine
