/*
 * Plays one-page cutscenes and checks what each line does to the page: its text and reveal, name
 * plate, portrait, background, sound and text direction. A test describes its lines, start()
 * writes them as a page, makes the player and keeps the page's content in `page`, and taps on that
 * content then drive the player. Timing decides what a tap means, since a tap during a reveal
 * finishes it and a later one moves on. Most tests therefore let a reveal run out before they tap.
 */
#include "StoryFixture.h"

#include "platform/tween/TweenManager.h"

namespace storytest {
namespace {

using gemsort::CutSceneManager;
using gemsort::DialogueContent;

// 150 of 255 is about 0.59 in each colour channel; alpha stays 1, so a dimmed portrait is darker
// but not see-through.
constexpr engine::Color kDimGrey{150.0f / 255, 150.0f / 255, 150.0f / 255, 1};

class PlayerLines : public StoryTest {
protected:
    // Starts a one-page cutscene of `lines` and runs its first frame.
    CutSceneManager* start(const std::vector<Line>& lines, const PageLook& look = {}) {
        // Makes a manager only when the test has none yet: the Arabic test makes its own first,
        // and its language must stay.
        if (!sound) {
            makeManager();
        }
        assets.writePage(dialoguePage("DSIG12", lines, look));
        CutSceneManager* player = makePlayer({{"DSIG12"}, "MainMenu"});
        frame();
        page = dialogueOf(*player);
        EXPECT_NE(page, nullptr);
        return player;
    }

    // Set by start() and null before it, so nothing may be tapped until start() has run.
    DialogueContent* page = nullptr;
};

TEST_F(PlayerLines, AKeyTheLanguageLacksShowsTextNotFound) {
    CutSceneManager* player = start({{"Narrator", "999"}});
    // 1 s is the reveal time of a three-unit key, so by now the substitute text must stand in full
    // and the typing be over.
    play(1);
    EXPECT_EQ(lineShown(*player), "Text Not Found");
    EXPECT_FALSE(player->animatingType);
}

TEST_F(PlayerLines, TheRevealLastsAsLongAsTheKeySays) {
    // The same short text under keys of 40 and 41 units.
    const std::string key40(40, 'a');
    const std::string key41(41, 'b');
    // Each entry is the key, an asterisk and the text. With the same text under both keys, a
    // difference in timing can only come from the key's length.
    assets.writeLanguage("English", key40 + "*Hello there.\n" + key41 + "*Hello there.\n");
    CutSceneManager* player = start({{"Narrator", key40}, {"Narrator", key41}});
    // Started with the frame the page began in; the reveal ends on its
    // 60th frame (its eased steps may show the whole text a little before).
    play(1 - 2 * kFrame);
    // start() used one frame and play() 58 more, so the reveal is at frame 59 of 60 and still
    // running.
    EXPECT_TRUE(player->animatingType);
    frame();
    EXPECT_EQ(lineShown(*player), "Hello there.");
    EXPECT_FALSE(player->animatingType);
    // A reveal started between frames first moves in the next one.
    tap(page->NextButton.get());
    // The 41-unit key takes 2 s, or 120 frames. None has been used at the tap, so 119 leave the
    // reveal running and the next one ends it.
    play(2 - kFrame);
    EXPECT_TRUE(player->animatingType);
    frame();
    EXPECT_EQ(lineShown(*player), "Hello there.");
    EXPECT_FALSE(player->animatingType);
}

TEST_F(PlayerLines, TheFirstTapFinishesTheRevealAndTheSecondMovesOn) {
    CutSceneManager* player = start({{"Narrator", "505"}, {"Narrator", "506"}});
    play(0.2);
    ASSERT_TRUE(player->animatingType);
    tap(page->NextButton.get());
    EXPECT_EQ(player->DialogueNo, 0);
    EXPECT_EQ(lineShown(*player), "Once, the river ran wide.");
    EXPECT_FALSE(player->animatingType);
    tap(page->NextButton.get());
    EXPECT_EQ(player->DialogueNo, 1);
    play(1);
    EXPECT_EQ(lineShown(*player), "Stone pillars stood by it.");
}

TEST_F(PlayerLines, ATapOnTheLineFinishesItsReveal) {
    CutSceneManager* player = start({{"Narrator", "505"}});
    play(0.2);
    // The text object carries a button of its own, apart from NextButton; during a reveal its
    // click completes the text and leaves DialogueNo alone.
    auto* onText = page->TextBox->getComponent<engine::Button>();
    ASSERT_NE(onText, nullptr);
    onText->onClick.invoke();
    EXPECT_EQ(lineShown(*player), "Once, the river ran wide.");
    EXPECT_EQ(player->DialogueNo, 0);
}

TEST_F(PlayerLines, BackDoesNothingOnTheFirstLineAndRestartsTheMusicOnIt) {
    CutSceneManager* player =
        start({{"Narrator", "505"}, {"Narrator", "506"}}, {.music = "Music_Village1", .startPosition = 12});
    play(1.5);
    ASSERT_EQ(musicPlayer().clip()->name(), "Music_Village1");
    // Puts the music far from its start position of 12 s, so that an unwanted restart would show
    // as a time below 40.
    musicPlayer().setTime(40);
    // Back on the first line: no move, no music change.
    tap(page->PrevButton.get());
    EXPECT_EQ(player->DialogueNo, 0);
    play(0.6);
    EXPECT_GT(musicPlayer().time(), 40);
    EXPECT_FALSE(page->PrevButton->object().activeSelf());

    tap(page->NextButton.get());
    EXPECT_TRUE(page->PrevButton->object().activeSelf());
    play(1.1);
    // Back to the first line brings the page music back to its start position
    // once its cross-over dip is over.
    tap(page->PrevButton.get());
    EXPECT_EQ(player->DialogueNo, 0);
    EXPECT_FALSE(page->PrevButton->object().activeSelf());
    play(0.5 + 2 * kFrame);
    EXPECT_NEAR(musicPlayer().time(), 12, 0.1);
}

TEST_F(PlayerLines, NarratorLinesDimThePortraitAndDropTheName) {
    CutSceneManager* player =
        start({{"500", "508", "Malli_Char", "Expr_Malli_Worried"}, {"Narrator", "505"}});
    // By 1.5 s the reveal is over and the plate and portrait have settled, so the values below are
    // resting ones.
    play(1.5);
    EXPECT_EQ(page->TitleBox->text, "Malli Ajji");
    EXPECT_EQ(player->previousTitle, "Malli Ajji");
    EXPECT_EQ(page->TopDesign->alpha(), 1);
    EXPECT_FLOAT_EQ(page->CharecterHolder->object().localScale().x, CutSceneManager::kPortraitScale);
    EXPECT_EQ(page->TextBox->fontStyle, engine::FontStyle::Normal);
    EXPECT_EQ(page->Expression->sprite.name(), "Expr_Malli_Worried");

    tap(page->NextButton.get());
    play(0.5);
    EXPECT_EQ(page->TopDesign->alpha(), 0);
    EXPECT_EQ(page->TitleBox->text, "");
    EXPECT_EQ(page->CharecterHolder->color, kDimGrey);
    EXPECT_FLOAT_EQ(page->CharecterHolder->object().localScale().x, CutSceneManager::kDimmedPortraitScale);
    EXPECT_EQ(page->TextBox->fontStyle, engine::FontStyle::Italic);
    // The listener stays the one on show.
    EXPECT_EQ(page->CharecterHolder->sprite.name(), "Malli_Char");
}

// A line of the player's own sits between the other two kinds: the plate shows and the text is
// upright, as for a character, but the portrait is dimmed as for the narrator, since it shows the
// listener.
TEST_F(PlayerLines, PlayerLinesShowThePlateWithThePlayersName) {
    CutSceneManager* player = start({{"Narrator", "505", "Malli_Char"}, {"You", "506"}});
    play(1.2);
    EXPECT_EQ(page->TopDesign->alpha(), 0);
    tap(page->NextButton.get());
    // 0.2 s brings the plate in; the two extra frames allow for tweens that first move in the
    // frame after the tap.
    play(0.2 + 2 * kFrame);
    EXPECT_EQ(page->TopDesign->alpha(), 1);
    EXPECT_EQ(page->TitleBox->text, "You");
    EXPECT_EQ(page->CharecterHolder->color, kDimGrey);
    EXPECT_EQ(page->TextBox->fontStyle, engine::FontStyle::Normal);
    play(1);
    EXPECT_EQ(lineShown(*player), "Stone pillars stood by it.");
}

TEST_F(PlayerLines, ASpeakerChangeFadesThroughHalfAlphaAndTheSameSpeakerSwapsQuickly) {
    start({{"Narrator", "505", "Malli_Char"},
           {"500", "506", "Malli_Char"},
           {"501", "507", "Tara_Char"},
           {"501", "508", "Tara_Char"}});
    play(1.5);
    tap(page->NextButton.get());
    play(1.5);
    // Line 2 brings Tara in: the portrait goes down to half alpha first.
    tap(page->NextButton.get());
    // Just past 0.1 s the old sprite must still be up; some 0.2 s later the new one has taken its
    // place.
    play(0.1 + kFrame);
    EXPECT_EQ(page->CharecterHolder->sprite.name(), "Malli_Char");
    play(0.2);
    EXPECT_EQ(page->CharecterHolder->sprite.name(), "Tara_Char");
    play(1.5);
    EXPECT_EQ(page->CharecterHolder->alpha(), 1);
    EXPECT_EQ(page->CharecterHolder->color, (engine::Color{1, 1, 1, 1}));
    // Tara again: her portrait stays in full.
    tap(page->NextButton.get());
    // At this point after the tap a change of speaker would still be in its fade; with the same
    // speaker, alpha is already 1.
    play(0.1 + kFrame);
    EXPECT_EQ(page->CharecterHolder->alpha(), 1);
    EXPECT_EQ(page->CharecterHolder->sprite.name(), "Tara_Char");
}

TEST_F(PlayerLines, ALineBackgroundReplacesThePagesUntilALineWithoutOne) {
    CutSceneManager* player =
        start({{"Narrator", "505"}, {"Narrator", "506", "", "", "Jar"}, {"Narrator", "507"}});
    engine::Object* own = page->BackgroundImage.get();
    EXPECT_TRUE(own->activeSelf());
    EXPECT_EQ(player->background.get(), nullptr);
    play(1.1);
    tap(page->NextButton.get());
    engine::Object* copy = player->background.get();
    ASSERT_NE(copy, nullptr);
    // The page's own background is switched off, not destroyed, because the third line brings it
    // back.
    EXPECT_FALSE(own->activeSelf());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->parent(), own->parent());
    play(1.1);
    tap(page->NextButton.get());
    // Checked a frame later, when the copy is gone and the player's reference to it reads null.
    frame();
    EXPECT_TRUE(own->activeSelf());
    EXPECT_EQ(player->background.get(), nullptr);
}

TEST_F(PlayerLines, ATextOnlyPageShowsOnlyItsTextAndItsLastTapEndsIt) {
    CutSceneManager* player = start({{"500", "505", "Tara_Char"}, {"Narrator", "506"}},
                                    {.clips = {"Sfx_Pause"}, .onlyDialogues = true});
    play(1.2);
    EXPECT_EQ(lineShown(*player), "Once, the river ran wide.");
    EXPECT_EQ(page->TitleBox->text, " ");
    // The line names Tara_Char, yet the portrait stays Malli_Char: a text-only page leaves it
    // alone, as it does the plate and the clips.
    EXPECT_EQ(page->CharecterHolder->sprite.name(), "Malli_Char");
    for (auto* effect : effects) {
        EXPECT_FALSE(effect->isPlaying());
    }
    tap(page->NextButton.get());
    play(1.2);
    EXPECT_EQ(lineShown(*player), "Stone pillars stood by it.");
    tap(page->NextButton.get());
    // The button goes off with the last tap itself, so further taps cannot count while the exit
    // waits for the next frame.
    EXPECT_FALSE(page->NextButton->interactable);
    EXPECT_EQ(player->SceneNo, 1);
    frame();
    EXPECT_TRUE(player->loadScene);
}

TEST_F(PlayerLines, EachLinePlaysItsClip) {
    // The last number of a line is an index into the page's clips. The first line uses 1, so
    // playing Sfx_Button shows that the index is followed, not the line's own position.
    start({{"Narrator", "505", "", "", "", 1}, {"Narrator", "506", "", "", "", 0}},
          {.clips = {"Sfx_Pause", "Sfx_Button"}});
    play(0.3);
    ASSERT_TRUE(effects[0]->clip());
    EXPECT_EQ(effects[0]->clip()->name(), "Sfx_Button");
}

TEST_F(PlayerLines, RightToLeftLinesAreSetFromTheRight) {
    makeManager("Arabic");
    CutSceneManager* player = start({{"500", "505"}});
    // 0.3 s into a 1 s reveal, so that the text is caught partly shown.
    play(0.3);
    EXPECT_TRUE(page->TextBox->rightToLeft);
    EXPECT_EQ(page->TextBox->alignment, engine::TextAlignment::TopRight);
    // The reveal grows from the first letter read, which right to left is
    // drawn at the right edge.
    const std::string shown = lineShown(*player);
    const std::string full = "ذات يوم كان النهر واسعًا.";
    // Sizes are in bytes. More than one rules out an empty text or a lone space, and less than the
    // full size shows that the reveal is still under way.
    EXPECT_GT(shown.size(), 1u);
    EXPECT_LT(shown.size(), full.size());
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // shown text is a prefix of the full line.
    EXPECT_EQ(full.rfind(shown, 0), 0u) << shown;
    play(1);
    EXPECT_EQ(lineShown(*player), full);
    EXPECT_EQ(page->TitleBox->text, "مالي أجي");
    EXPECT_TRUE(page->TitleBox->rightToLeft);
}

} // namespace
} // namespace storytest
