#include "puzzle/PuzzleSceneFixture.h"
#include "puzzle/SoundFixture.h"

#include "audio/SoundManager.h"
#include "platform/audio/ClipAssets.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace gemsort::testing_scene {
namespace {

double decibels(double level) {
    return 20 * std::log10(std::max(level, 1e-9));
}

// The loudest sample of a clip, where its mastering put it.
double filePeak(const engine::AudioClip& clip) {
    double top = 0;
    for (const float v : clip.decodeAll()) {
        top = std::max(top, static_cast<double>(std::abs(v)));
    }
    return top;
}

// What a player of the shipped puzzle hears: level 1 on its shipped layout,
// the village's music and the puzzle's clips as the puzzle scene binds them,
// through the sound manager and the mixer at their own levels.
class ShippedMix : public PuzzleScene {
protected:
    void SetUp() override {
        PuzzleScene::SetUp();
        services.app.setDataPath(GEMSORT_SOURCE_ASSETS);
        services.prefabs.clear();
        engine::registerClipAssets(services);
        testing_support::openDatabase(std::filesystem::path(GEMSORT_SOURCE_ASSETS) / "sort.sdb",
                                      LevelSelection::dbconn);
        audiotest::makeManagerObject(world, &sound);
        json scene;
        std::ifstream(std::filesystem::path(GEMSORT_SOURCE_ASSETS) / "Scenes" / "GameLevel.json") >> scene;
        for (const json& object : scene["objects"]) {
            if (object["name"] == "Sorting Game Script") {
                driverData = object["components"][0];
            }
        }
        ASSERT_TRUE(driverData.contains("AudioClips"));
    }

    // A shipped clip by the name the scene gives it ("clip:Sfx_Pause").
    engine::ClipAsset shipped(const std::string& reference) {
        return engine::ClipAsset(reference.substr(reference.find(':') + 1), services.assets);
    }

    void startLevelOne() {
        play(0, [this](SortingGame& g) {
            for (const json& clip : driverData["AudioClips"]) {
                g.AudioClips.push_back(shipped(clip));
            }
            g.bgElementsMaterials.resize(1);
            g.bgElementsMaterials[0].villageBGM = shipped(driverData["bgElementsMaterials"][0]["villageBGM"]);
        });
        // The music's cross-over from silence: 0.5 s down, 1 s up.
        advance(1.5, kFrame);
    }

    engine::Mixer& mixer() { return world.subsystem<engine::AudioSystem>().mixer(); }

    static constexpr double kFrame = 1.0 / 60;
    // Everything the mixer lets out stays at or under its limiter's ceiling.
    static constexpr double kCeiling = engine::Limiter::kCeiling * (1 + 1e-6);
    SoundManager* sound = nullptr;
    json driverData;
    PuzzleEar ear{world};
};

// Each of the puzzle's sounds, played the way the puzzle plays it, is heard
// at the level its file was mastered to, its first swing included: -3 dBFS
// at the peak for nearly all of them.
TEST_F(ShippedMix, EachPuzzleSoundIsHeardAtItsMasteredPeak) {
    startLevelOne();
    mixer().setLevel("MusicVolume", engine::Mixer::kSilentDecibels);
    // The three ways of playing, as the puzzle uses them for each entry.
    enum class How { Pooled, First, Last };
    const std::vector<std::pair<PuzzleSound, How>> ways{
        {kRefused, How::Pooled},       {kSelect, How::Pooled},     {kLevelCompleteShown, How::Pooled},
        {kPillarShake, How::Last},     {kPause, How::First},       {kFeedbackSlide, How::Pooled},
        {kLevelComplete, How::Pooled}, {kRestart, How::Pooled},    {kRestart, How::First},
        {kNoMovesLeft, How::Pooled},   {kNoMovesLeft, How::First}, {kGemLands, How::Pooled},
        {kPillarLit, How::Pooled},     {kGemJumps, How::Pooled},
    };
    for (const auto& [entry, how] : ways) {
        const auto clip = game->AudioClips.at(static_cast<size_t>(entry)).shared();
        ASSERT_TRUE(clip) << entry;
        const double from = ear.now();
        if (how == How::Pooled) {
            sound->CheckPlayableSFX(clip);
        } else if (how == How::First) {
            sound->PrioritySfxPlay(clip);
        } else {
            sound->PrioritySfxPlayLast(clip);
        }
        advance(clip->length() + 0.5, kFrame);
        const double heard = ear.capture().peak(from, ear.now());
        EXPECT_NEAR(decibels(heard), decibels(filePeak(*clip)), 0.5) << clip->name();
    }
}

// Level 1 played to its end over the village music: the music is heard at
// -18 dBFS RMS, the effects stand out of it, and no sample of the two
// together reaches the ceiling.
TEST_F(ShippedMix, LevelOneHearsTheMusicAtItsLevelAndNeverClips) {
    startLevelOne();
    const auto music = game->bgElementsMaterials[0].villageBGM.shared();
    ASSERT_TRUE(music);
    // One whole turn of the loop, wherever it started.
    const double from = ear.now();
    advance(music->length(), kFrame);
    const double musicRms = decibels(ear.capture().rms(from, ear.now()));
    EXPECT_NEAR(musicRms, -18, 1.0);
    const double musicPeak = ear.capture().peak(from, ear.now());

    const double playFrom = ear.now();
    tap(0);
    advance(1.0, kFrame);
    tap(1);
    advance(5.0, kFrame);
    ASSERT_EQ(world.activeSceneName(), "MainMenu") << "solved, and on the way to the map";
    const double loudest = ear.capture().peak(playFrom, ear.now());
    EXPECT_GT(decibels(loudest), decibels(musicPeak) + 1) << "the effects stand out of the music";
    EXPECT_GT(decibels(loudest), -4.5);
    EXPECT_LE(ear.capture().peak(0, ear.now()), kCeiling) << "nothing goes over the ceiling";
}

} // namespace
} // namespace gemsort::testing_scene
