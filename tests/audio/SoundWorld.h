#pragma once

#include "audio/ManagerFixture.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixCapture.h"
#include "platform/core/World.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include <cmath>

namespace audiotest {

constexpr double kFrame = 1.0 / 60;

// A headless world with the persistent sound manager (music player and four
// effect players) and a capture of everything the mixer renders, stepped by
// exact frames of 1/60 s.
class SoundWorld : public ::testing::Test {
protected:
    SoundWorld() = default;
    explicit SoundWorld(engine::Services::Setup setup) : services(std::move(setup)) {}

    engine::AudioSource& player(std::size_t i) { return *manager->SFXObjects[i].get(); }

    void stepSeconds(double seconds) {
        for (long long i = std::llround(seconds / kFrame); i > 0; --i) {
            world.step(kFrame);
        }
    }

    engine::Services services;
    engine::World world{services};
    gemsort::SoundManager* manager = nullptr;
    engine::Object* managerObject = makeManagerObject(world, &manager);
    engine::AudioSource* music = managerObject->getComponent<engine::AudioSource>();
    MixCapture capture{world.subsystem<engine::AudioSystem>().mixer()};
};

} // namespace audiotest
