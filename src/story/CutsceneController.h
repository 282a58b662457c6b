#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/ui/Sprite.h"
#include "story/Dialogue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace gemsort {

class CommonUtils;

// The valley's short tale told inside a scene rather than page by page. On
// the menu: a few plain texts on a panel, then dialogue lines with a
// portrait and a name, then the narrator over a bobbing book, which opens
// before the demo puzzle loads. On the demo's end scene: the dialogue lines
// alone, then the closing picture. Its texts are printed as written, a
// character a frame, without the language table.
class CutsceneController : public engine::Behaviour<CutsceneController> {
public:
    static constexpr const char* kTypeName = "CutsceneController";

    // The scenes of the tale.
    static constexpr const char* kMenuScene = "MainMenu";
    static constexpr const char* kDemoLevel = "GameLevel_ParluneDemo";
    static constexpr const char* kDemoEnd = "EndScene_ParluneDemo";
    // The object whose menu launcher removes the tale from the menu.
    static constexpr const char* kMenuManagerObject = "MainMenuManagerObj";
    // A legacy music object a scene may still carry; the tale silences it.
    static constexpr const char* kOldMusicObject = "BackGroundMusic";
    // The speaker names that change how a line looks.
    static constexpr const char* kPlayer = "You";
    static constexpr const char* kNarrator = "Narrator";
    // Where the name plate sits for the narrator and for everyone else.
    static constexpr engine::Vec2 kNarratorPlate{627, 0};
    static constexpr engine::Vec2 kSpeakerPlate{-627, 0};
    // How far the book rises and falls, and how long one way takes.
    static constexpr float kBookBob = 15;
    static constexpr float kBookBobSeconds = 2;
    // How long the two book texts take to appear.
    static constexpr float kBookTextSeconds = 3;
    static constexpr float kOpenBookTextSeconds = 2;
    // On the menu, the portrait leaves as this line begins (counted from 1).
    static constexpr int32_t kPortraitLeavesAtLine = 14;

    // The lines, from the dialogue page component on the same object.
    std::vector<Dialogue> dialogueSequence;
    // The black cover of the intro and of the change to the book.
    engine::Handle<engine::Image> blackBg;
    // The intro panel; its first text label shows the intro text.
    engine::Handle<engine::Image> introTextBox;
    engine::Handle<engine::Button> introNextButton;
    std::vector<std::string> introText;
    // The next intro text to print.
    int32_t introTextIndex = 0;
    // The narrator's texts over the book.
    std::vector<std::string> bookDialogue;
    engine::Handle<engine::Image> book;
    engine::Handle<engine::Image> bookBg;
    engine::Asset<engine::Sprite> bookOpen;
    int32_t bookDialogueIndex = 0;
    engine::Handle<engine::Image> characterPortrait;
    engine::Handle<engine::Image> characterNameArea;
    engine::Handle<engine::Image> textBox;
    engine::Handle<engine::Text> characterName;
    engine::Handle<engine::Text> dialogueText;
    engine::Handle<engine::Button> nextButton;
    // Full-screen fade, and the cover a scene other than the menu opens under.
    engine::Handle<engine::Image> fader;
    engine::Handle<engine::Image> fadeBg;
    // The closing picture of the end scene.
    engine::Handle<engine::Object> promoMaterial;
    // Found on the object "CommonUtils" when unset.
    engine::Handle<CommonUtils> commonUtils;
    // The next line to show.
    int32_t nextDialogueIndex = 0;
    // The scene the tale is told in, taken as it starts.
    std::string sceneName;
    // Set to tell the tale again from the start at the next frame.
    bool reload = false;
    // A text is being printed.
    bool sentanceAnimate = false;
    // The menu manager's object, remembered for DestroyCutScene.
    engine::Handle<engine::Object> ManagerMenu;

    // The intro's next button.
    void OnIntroNextButtonClick();
    // The dialogue's next button: the next line, then the book or the
    // closing picture.
    void OnNextClick();
    // The next button over the book: opens it with the last text, then
    // leaves for the demo puzzle.
    void OnBookSceneNextClick();
    // Takes the tale off the menu through the menu's launcher.
    void DestroyCutScene();
    // Shows the dialogue box and its first line.
    void SetUpScene();
    // Leaves the lines for the book.
    void BookSequence();

    // The routines that span frames.
    engine::Routine IntroSequence();
    engine::Routine ProceedAfterIntro();
    engine::Routine PrintDialogue(std::string dialogue, engine::Handle<engine::Text> textObject,
                                  float frameDelay);
    engine::Routine DisplayDialogue(Dialogue dialogue);

    void reflect(engine::Reflector& r) override;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void startSteps();
    bool onMenu() const { return sceneName == kMenuScene; }
    engine::Text* introLabel() const;
    void playClick();
    // Fades the image of a button, when it has one.
    static void fadeButton(const engine::Handle<engine::Button>& button, float to, float seconds);
    // The dialogue box, name plate and next button fade in over `seconds`,
    // then the next line shows.
    void showDialogueBox(float seconds);
    void startBookText();
    // Reveals `text` in dialogueText over `seconds` at an even pace, then
    // counts it and lets the next button work again.
    void revealBookText(const std::string& text, float seconds);
    void leaveForDemo();
    void showClosingPicture();
};

} // namespace gemsort
