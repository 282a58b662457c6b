/*
 * Tells a hand-built tale through CutsceneController and checks its timing, colours and exits. On
 * the menu scene the tale runs from intro texts through dialogue lines to two book texts and then
 * the demo level; on the end scene it starts with the lines and finishes on a closing picture.
 * tell() opens the scene and wires the tale, toTheLines() passes the intro, and nextLine()
 * advances one line at a time. These helpers rely on nextDialogueIndex, which counts a line as
 * soon as it begins, not when it is printed.
 */
#include "StoryFixture.h"

#include "platform/ui/InputRouter.h"
#include "story/CutsceneController.h"
#include "story/MenuToCutScene.h"

namespace storytest {
namespace {

using gemsort::CutsceneController;

// The tale as the content lays it out: the intro panel with its label and
// button, the portrait, the dialogue box with the name plate and the next
// button, the book and its backdrop, the black cover, the fader, the cover
// of a scene other than the menu and the closing picture.
class TaleTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        services.log.setQuiet(true);
        for (const char* scene : {CutsceneController::kDemoLevel, CutsceneController::kDemoEnd}) {
            // Each load is recorded, including the one tell() makes, so a tale told on the end
            // scene starts with one entry while one told on the menu starts with none.
            world.registerScene(scene, [this, scene](engine::World&) { loaded.emplace_back(scene); });
        }
    }

    // The object is switched off before the component is added, so an inactive element is never
    // active with its image on it.
    engine::Image* image(const std::string& name, engine::Object* parent, bool active = true) {
        engine::Object* made = world.createObject(name, parent);
        made->setActive(active);
        return made->addComponent<engine::Image>();
    }
    engine::Button* button(const std::string& name, engine::Object* parent) {
        engine::Image* face = image(name, parent);
        return face->object().addComponent<engine::Button>();
    }

    // The portrait stays unset; a test that needs one assigns characterSprite afterwards.
    static gemsort::Dialogue line(const std::string& name, const std::string& text) {
        gemsort::Dialogue made;
        made.name = name;
        made.dialogue = text;
        return made;
    }

    // Opens `scene` and tells the tale there with `lines`.
    CutsceneController* tell(const std::string& scene, const std::vector<gemsort::Dialogue>& lines,
                             std::vector<std::string> intro = {}) {
        // The scene is opened and given a frame first, so that the tale's objects are created in
        // the new scene and not in the one being left.
        world.loadScene(scene);
        frame();
        root = world.createObject("Tale");
        root->addComponent<gemsort::DialogueContent>()->dialogues = lines;
        auto* tale = root->addComponent<CutsceneController>();
        // No frame runs between adding the component and returning, so a test can still change
        // colours or add objects before the tale's first frame.
        tale->introText = std::move(intro);
        tale->bookDialogue = {"The river kept its old song.", "Now it is yours to hear, little one."};
        tale->bookOpen = engine::Asset<engine::Sprite>("Intro_ValleyLongAgo", services.assets);
        tale->blackBg = image("BlackBg", root);
        tale->introTextBox = image("IntroPanel", root);
        tale->introTextBox->setAlpha(0);
        world.createObject("Label", &tale->introTextBox->object())->addComponent<engine::Text>();
        tale->introNextButton = button("IntroNext", root);
        tale->introNextButton->object().setActive(false);
        tale->bookBg = image("BookBg", root, false);
        tale->book = image("Book", root, false);
        tale->characterPortrait = image("Portrait", root, false);
        tale->characterPortrait->setAlpha(0);
        tale->textBox = image("Box", root, false);
        tale->textBox->setAlpha(0);
        tale->characterNameArea = image("Plate", &tale->textBox->object());
        tale->characterName =
            world.createObject("Name", &tale->characterNameArea->object())->addComponent<engine::Text>();
        tale->dialogueText =
            world.createObject("Line", &tale->textBox->object())->addComponent<engine::Text>();
        tale->nextButton = button("Next", &tale->textBox->object());
        tale->fader = image("Fader", root);
        tale->fader->setAlpha(0);
        tale->fadeBg = image("FadeBg", root);
        tale->promoMaterial = world.createObject("ClosingPicture", root)->handle();
        tale->promoMaterial->setActive(false);
        return tale;
    }

    // The tale has no field for the intro label, so it is looked up below the panel.
    std::string introShown(const CutsceneController& tale) const {
        return tale.introTextBox->object().getComponentInChildren<engine::Text>(true)->text;
    }
    // Calls the click listeners directly, without a pointer, which is why the tests check
    // interactable separately.
    static void next(CutsceneController& tale) { tale.nextButton->onClick.invoke(); }
    // Plays frames until line `count` (counted from 1) is printed whole and
    // the next button takes taps again, at most 10 s.
    void untilLine(const CutsceneController& tale, int count) {
        for (double played = 0; played < 10; played += kFrame) {
            // The index alone is not enough: it already moves at the tap, while the text is still
            // printing. The match is exact, so a count the tale has gone past runs into the time
            // limit.
            if (tale.nextDialogueIndex == count && !tale.sentanceAnimate && tale.nextButton->interactable) {
                return;
            }
            frame();
        }
        // Reached only when the limit runs out; the failure is recorded and the test goes on
        // instead of looping forever.
        ADD_FAILURE() << "line " << count << " never finished";
    }
    // Taps next and waits for the line after.
    void nextLine(CutsceneController& tale) {
        const int count = tale.nextDialogueIndex + 1;
        next(tale);
        untilLine(tale, count);
    }
    // Through the intro of an empty intro list to the first line on show.
    void toTheLines(CutsceneController& tale) {
        // The panel's 1 s fade and two spare frames. With no intro texts to print, the first tap
        // already opens the dialogue.
        play(1 + 2 * kFrame);
        tale.OnIntroNextButtonClick();
        untilLine(tale, 1);
    }

    engine::Object* root = nullptr;
    std::vector<std::string> loaded;
};

TEST_F(TaleTest, TheFirstIntroTextPrintsByItselfAndEachTapPrintsTheNext) {
    CutsceneController* tale =
        tell("MainMenu", {line("Malli", "Come, little one.")}, {"Long ago", "The river", "Then"});
    frame();
    // The panel fades in over 1 s before anything prints.
    play(1 - kFrame);
    EXPECT_EQ(introShown(*tale), "");
    EXPECT_FALSE(tale->introNextButton->object().activeSelf());
    // Then one character a frame.
    std::size_t previous = 0;
    // Eight characters at one a frame fit in 12 frames, with a few to spare for the start; the
    // loop stops early once the text is whole.
    for (int i = 0; i < 12 && introShown(*tale) != "Long ago"; ++i) {
        frame();
        const std::size_t now = introShown(*tale).size();
        EXPECT_LE(now, previous + 1) << "frame " << i;
        previous = now;
    }
    EXPECT_EQ(introShown(*tale), "Long ago");
    frame();
    EXPECT_TRUE(tale->introNextButton->object().activeSelf());
    EXPECT_EQ(tale->introTextIndex, 1);
    for (const std::string expected : {"The river", "Then"}) {
        tale->OnIntroNextButtonClick();
        EXPECT_FALSE(tale->introNextButton->interactable);
        EXPECT_EQ(introShown(*tale).size(), 1u) << "emptied, then the first character";
        // The tap has printed the first character, so for "The river" these 9 frames cover the
        // other 8 and leave one over for the button to take taps again.
        play(kFrame * static_cast<double>(expected.size()));
        EXPECT_EQ(introShown(*tale), expected);
        EXPECT_TRUE(tale->introNextButton->interactable);
    }
    EXPECT_FALSE(tale->textBox->object().activeSelf());
    // The third tap starts the dialogue.
    tale->OnIntroNextButtonClick();
    EXPECT_TRUE(tale->textBox->object().activeSelf());
    EXPECT_TRUE(tale->characterPortrait->object().activeSelf());
    untilLine(*tale, 1);
    EXPECT_EQ(tale->dialogueText->text, "Come, little one.");
    EXPECT_EQ(tale->characterName->text, "Malli");
    EXPECT_EQ(tale->blackBg->alpha(), 0);
    EXPECT_EQ(tale->textBox->alpha(), 1);
}

TEST_F(TaleTest, ThePlayerGreysThePortraitAndTheSecondLineOnTheMenuKeepsItsColour) {
    std::vector<gemsort::Dialogue> lines = {line("Malli", "One."), line("Tara", "Two."),
                                            line("You", "Three."), line("Narrator", "Four.")};
    lines[0].characterSprite = engine::Asset<engine::Sprite>("Malli_Char", services.assets);
    lines[1].characterSprite = engine::Asset<engine::Sprite>("Tara_Char", services.assets);
    CutsceneController* tale = tell("MainMenu", lines);
    // A tint that is neither white nor grey, at alpha 0, so both the whitening and the fade-in
    // show in the check below.
    tale->characterPortrait->color = {0.2f, 0.4f, 0.6f, 0};
    toTheLines(*tale);
    play(0.5);
    EXPECT_EQ(tale->characterPortrait->color, (engine::Color{1, 1, 1, 1})) << "the first line whitens it";
    EXPECT_EQ(tale->characterNameArea->object().rect().anchoredPosition, CutsceneController::kSpeakerPlate);
    // Differs from both white and the player's grey, so a line that recoloured the portrait either
    // way would be caught.
    const engine::Color marked{0.9f, 0.5f, 0.3f, 1};
    tale->characterPortrait->color = marked;
    next(*tale);
    // The picture changes at the tap itself, before the line has printed.
    EXPECT_EQ(tale->characterPortrait->sprite.name(), "Tara_Char");
    untilLine(*tale, 2);
    play(0.5);
    EXPECT_EQ(tale->characterPortrait->color, marked) << "line index 1 on the menu leaves the colour";
    nextLine(*tale);
    play(0.5);
    const engine::Color grey{150.0f / 255, 150.0f / 255, 150.0f / 255, 1};
    EXPECT_EQ(tale->characterPortrait->color, grey);
    EXPECT_EQ(tale->characterPortrait->sprite.name(), "Tara_Char") << "a line without a portrait keeps it";
    nextLine(*tale);
    play(0.5);
    EXPECT_EQ(tale->characterNameArea->object().rect().anchoredPosition, CutsceneController::kNarratorPlate);
    EXPECT_EQ(tale->characterName->text, "Narrator");
}

TEST_F(TaleTest, TheFourteenthLineOnTheMenuSendsThePortraitAway) {
    // Fifteen lines, so that the fourteenth is not the last and the portrait's exit cannot be
    // mistaken for the end of the dialogue.
    std::vector<gemsort::Dialogue> lines;
    for (int i = 0; i < 15; ++i) {
        lines.push_back(line("Malli", "Line " + std::to_string(i + 1)));
    }
    lines[0].characterSprite = engine::Asset<engine::Sprite>("Malli_Char", services.assets);
    CutsceneController* tale = tell("MainMenu", lines);
    toTheLines(*tale);
    for (int shown = 1; shown < 13; ++shown) {
        nextLine(*tale);
    }
    play(0.5);
    EXPECT_EQ(tale->nextDialogueIndex, 13);
    EXPECT_EQ(tale->characterPortrait->alpha(), 1);
    next(*tale);
    EXPECT_EQ(tale->nextDialogueIndex, 14);
    play(0.5);
    EXPECT_EQ(tale->characterPortrait->alpha(), 0);
    EXPECT_EQ(tale->dialogueText->text, "Line 14");
}

TEST_F(TaleTest, TheBookTextsAppearAtAnEvenPaceAndTheLastTapLeavesForTheDemo) {
    // A single line, so the next tap after it goes straight to the book.
    CutsceneController* tale = tell("MainMenu", {line("Malli", "Come.")});
    toTheLines(*tale);
    // The resting place, taken before the book begins to bob, to measure the rise from.
    const engine::Vec2 bookAt = tale->book->object().rect().anchoredPosition;
    next(*tale);
    EXPECT_EQ(tale->dialogueText->text, "");
    EXPECT_EQ(tale->characterName->text, "");
    // 1.5 s to black, then 1 s for the box to come back before the text starts.
    play(1.5 + kFrame);
    EXPECT_TRUE(tale->book->object().activeSelf());
    EXPECT_TRUE(tale->bookBg->object().activeSelf());
    play(1);
    EXPECT_EQ(tale->characterName->text, "Narrator");
    EXPECT_EQ(tale->dialogueText->fontStyle, engine::FontStyle::Italic);
    EXPECT_FALSE(tale->nextButton->interactable);
    const std::string first = tale->bookDialogue[0];
    // The book's bob is up by 15 two seconds after it began.
    play(1);
    EXPECT_NEAR(tale->book->object().rect().anchoredPosition.y - bookAt.y, CutsceneController::kBookBob, 0.3);
    // The text began 1 s after the book came up, so 1.5 s of its 3 s are now over: about 14 of its
    // 28 characters.
    play(0.5);
    const auto half = static_cast<double>(first.size()) / 2;
    EXPECT_NEAR(static_cast<double>(tale->dialogueText->text.size()), half, 1.5) << tale->dialogueText->text;
    // Brings the first text to two frames short of its 3 s; the three frames further down carry it
    // across.
    play(1.5 - 2 * kFrame);
    EXPECT_EQ(tale->bookDialogueIndex, 0) << "not over before 3 s";
    EXPECT_FALSE(tale->nextButton->interactable);
    play(3 * kFrame);
    EXPECT_EQ(tale->dialogueText->text, first);
    EXPECT_EQ(tale->bookDialogueIndex, 1);
    EXPECT_TRUE(tale->nextButton->interactable);

    next(*tale);
    EXPECT_EQ(tale->book->sprite.name(), "Intro_ValleyLongAgo");
    EXPECT_FALSE(tale->nextButton->interactable);
    const std::string second = tale->bookDialogue[1];
    // The second text takes 2 s whatever its length, so after 1 s about 18 of its 36 characters
    // are out.
    play(1);
    EXPECT_NEAR(static_cast<double>(tale->dialogueText->text.size()), static_cast<double>(second.size()) / 2,
                1.5)
        << tale->dialogueText->text;
    play(1 - 2 * kFrame);
    EXPECT_EQ(tale->bookDialogueIndex, 1) << "not over before 2 s";
    play(3 * kFrame);
    EXPECT_EQ(tale->dialogueText->text, second);
    EXPECT_EQ(tale->bookDialogueIndex, 2);
    // Finishing the last text loads nothing by itself; the tale waits for one more tap.
    EXPECT_TRUE(loaded.empty());
    next(*tale);
    play(0.1);
    EXPECT_EQ(loaded, std::vector<std::string>{CutsceneController::kDemoLevel});
}

TEST_F(TaleTest, OnTheEndSceneTheLinesLeadToTheClosingPicture) {
    std::vector<gemsort::Dialogue> lines = {line("Tara", "We did it!"), line("Malli", "The river sings."),
                                            line("Somu", "Welcome home.")};
    lines[0].characterSprite = engine::Asset<engine::Sprite>("Tara_Char", services.assets);
    CutsceneController* tale = tell(CutsceneController::kDemoEnd, lines);
    frame();
    play(0.5);
    EXPECT_FALSE(tale->fadeBg->object().activeSelf());
    EXPECT_EQ(tale->dialogueText->text, "") << "the box takes 1 s to come in";
    untilLine(*tale, 1);
    EXPECT_EQ(tale->dialogueText->text, "We did it!");
    // Tinted again so that a whitening by the second line is visible; on the menu the same line
    // would leave the colour alone.
    tale->characterPortrait->color = {0.9f, 0.5f, 0.3f, 1};
    nextLine(*tale);
    play(0.5);
    EXPECT_EQ(tale->characterPortrait->color, (engine::Color{1, 1, 1, 1})) << "index 1 here whitens";
    const engine::Color marked{0.9f, 0.5f, 0.3f, 1};
    tale->characterPortrait->color = marked;
    nextLine(*tale);
    play(0.5);
    EXPECT_EQ(tale->characterPortrait->color, marked) << "index 2 on the end scene leaves the colour";
    next(*tale);
    // The picture is switched on 0.5 s after the tap, and the fader takes another 0.5 s to clear;
    // the two frames below straddle the switch.
    play(0.5 - kFrame);
    EXPECT_FALSE(tale->promoMaterial->activeSelf());
    play(2 * kFrame);
    EXPECT_TRUE(tale->promoMaterial->activeSelf());
    play(0.5);
    EXPECT_EQ(tale->fader->alpha(), 0);
    // The picture is the end: the next button only plays the fade again.
    EXPECT_EQ(loaded, std::vector<std::string>{CutsceneController::kDemoEnd});
}

TEST_F(TaleTest, TheBackKeyOverTheMenuGivesTheMenuBack) {
    tell("MainMenu", {line("Malli", "Come.")}, {"Long ago"});
    // The launcher's object has to carry this name, which the controller defines as a constant.
    engine::Object* menuObject = world.createObject(CutsceneController::kMenuManagerObject);
    auto* launcher = menuObject->addComponent<gemsort::MenuToCutScene>();
    engine::Object* screens = world.createObject("Screens");
    screens->setActive(false);
    launcher->MenuScene = screens->handle();
    launcher->Cutscene = root->handle();
    // A handle turns false once its object is destroyed, so it can be tested after the tale is
    // gone, where the raw pointer could not.
    const engine::Handle<engine::Object> held(root);
    play(0.5);
    ASSERT_TRUE(held);
    auto& input = engine::InputRouter::of(world);
    input.keyDown(engine::Key::Escape);
    frame();
    input.keyUp(engine::Key::Escape);
    // One more frame, so that the removal of the tale has gone through before the handles are
    // read.
    frame();
    EXPECT_FALSE(held);
    EXPECT_TRUE(screens->activeSelf());
    EXPECT_FALSE(launcher->Cutscene);
}

} // namespace
} // namespace storytest
