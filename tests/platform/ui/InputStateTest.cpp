#include "UiFixture.h"

#include "platform/ui/Keys.h"

namespace uitest {
namespace {

using engine::Key;
using engine::TouchPhase;

// Reads the state of one key in each of its frame steps, as the game's
// pause keys are read.
class KeyReader : public engine::Behaviour<KeyReader> {
public:
    static constexpr const char* kTypeName = "KeyReader";
    Key key = Key::Escape;
    struct Reading {
        bool down;
        bool held;
        bool up;
        friend bool operator==(const Reading&, const Reading&) = default;
    };
    std::vector<Reading> readings;

protected:
    void update() override {
        const auto& input = engine::InputRouter::of(world());
        readings.push_back({input.keyWentDown(key), input.keyHeld(key), input.keyWentUp(key)});
    }
};

class Keys : public UiTest {
public:
    Keys() { reader = world.createObject("reader")->addComponent<KeyReader>(); }
    KeyReader* reader = nullptr;
};

using Reading = KeyReader::Reading;

// Down in the frame after the press only; held until the release; up in the
// frame after the release only.
TEST_F(Keys, WentDownOnlyInTheFrameOfThePress) {
    input.keyDown(Key::Escape);
    frames(3);
    input.keyUp(Key::Escape);
    frames(2);
    EXPECT_EQ(reader->readings, (std::vector<Reading>{{true, true, false},
                                                      {false, true, false},
                                                      {false, true, false},
                                                      {false, false, true},
                                                      {false, false, false}}));
}

// A press and release between two frames still counts as went down.
TEST_F(Keys, TapBetweenFramesIsSeen) {
    input.keyDown(Key::Escape);
    input.keyUp(Key::Escape);
    frames(1);
    EXPECT_EQ(reader->readings, (std::vector<Reading>{{true, false, true}}));
}

// The system's key repeat sends presses of a held key; they are no new press.
TEST_F(Keys, RepeatedPressOfAHeldKeyIsNotNew) {
    input.keyDown(Key::Escape);
    frames(1);
    input.keyDown(Key::Escape);
    frames(1);
    EXPECT_EQ(reader->readings[1], (Reading{false, true, false}));
}

TEST_F(Keys, OtherKeysAreApart) {
    input.keyDown(Key::P);
    frames(1);
    EXPECT_EQ(reader->readings[0], (Reading{false, false, false}));
    EXPECT_TRUE(input.keyHeld(Key::P));
    EXPECT_FALSE(input.keyHeld(Key::Home));
}

TEST(KeyNames, RoundTrip) {
    for (int i = 0; i < engine::kKeyCount; ++i) {
        const auto key = static_cast<Key>(i);
        ASSERT_FALSE(engine::keyName(key).empty());
        EXPECT_EQ(engine::keyFromName(engine::keyName(key)), key);
    }
    EXPECT_EQ(engine::keyFromName("Escape"), Key::Escape);
    EXPECT_EQ(engine::keyFromName("escape"), std::nullopt);
}

// ---- Application focus --------------------------------------------------------

// Hears the application's pause and focus.
class AppListener : public engine::Behaviour<AppListener> {
public:
    static constexpr const char* kTypeName = "AppListener";
    std::vector<std::string> heard;

protected:
    void onApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void onApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
};

// Losing focus pauses, minimising on top of it pauses no further, and the
// game resumes only once it is both shown and focused again.
TEST_F(Keys, FocusAndVisibilityPauseOnce) {
    auto* app = world.createObject("app")->addComponent<AppListener>();
    frames(1);
    input.applicationFocus(false);
    input.applicationHidden(true);
    input.applicationFocus(true);
    EXPECT_EQ(app->heard, (std::vector<std::string>{"blur", "pause", "focus"}));
    input.applicationHidden(false);
    EXPECT_EQ(app->heard.back(), "resume");
    EXPECT_EQ(app->heard.size(), 4u);
}

// Keys held when focus goes never send their release; they count as
// released.
TEST_F(Keys, FocusLossReleasesHeldKeys) {
    input.keyDown(Key::Escape);
    frames(1);
    input.applicationFocus(false);
    frames(1);
    EXPECT_EQ(reader->readings[1], (Reading{false, false, true}));
}

// ---- Touches --------------------------------------------------------------------

TEST_F(UiTest, TouchPhasesFollowTheFrames) {
    input.touchDown(3, {100, 100});
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    frames(1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
    input.touchMove(3, {110, 100});
    input.touchMove(3, {125, 95});
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.touches()[0].delta, (engine::Vec2{25, -5}));
    frames(1);
    EXPECT_EQ(input.touches()[0].delta, (engine::Vec2{0, 0}));
    input.touchUp(3, {125, 95});
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    frames(1);
    EXPECT_TRUE(input.touches().empty());
}

TEST_F(UiTest, TwoFingersAreTwoTouches) {
    input.touchDown(0, {100, 100});
    input.touchDown(1, {900, 100});
    frames(1);
    input.touchMove(1, {950, 100});
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Moved);
    EXPECT_EQ(input.pointerPosition(), (engine::Vec2{950, 100}));
}

} // namespace
} // namespace uitest
