#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
class PreferenceStore;
class ScreenGroup;
class Text;
} // namespace engine

namespace gemsort {

class DialogueContent;
class LanguageReader;
class SoundManager;
class SubSceneManager;
struct Dialogue;

// The cutscene player: plays a list of pages, each a prepared resource in
// "CutSceneHolder/" loaded when its turn comes and destroyed when the next
// one is loaded. A dialogue page shows its lines one at a time, with the
// speaker's portrait, name and expression and a timed reveal of the text;
// an animated page runs itself and says when it is over. After the last
// page the player loads the scene it names, or hands back to whoever
// started it and goes.
class CutSceneManager : public engine::Behaviour<CutSceneManager> {
public:
    static constexpr const char* kTypeName = "CutSceneManager";

    // Pages with this in their name are voiced: one resource per voice-over
    // language, named with the language after an underscore.
    static constexpr const char* kVoicedMark = "scene";
    // Shown for a key the language table does not hold.
    static constexpr const char* kTextNotFound = "Text Not Found";
    // The screen shape (width over height) a voiced page is laid out for.
    static constexpr float kVoicedPageAspect = 2.1666667f;
    // The portrait's scale on narrator and player lines, and on character lines.
    static constexpr float kDimmedPortraitScale = 0.42f;
    static constexpr float kPortraitScale = 0.4297f;
    // Where a page keeps its skip button when it does not name one.
    static constexpr const char* kSkipPath = "PauseMenu/PausePopUp/PauseBg/Skip";
    // A player whose object's name holds this was started by the gallery,
    // and hands back to it when it ends without a scene to load.
    static constexpr const char* kGalleryMark = "Gallery";

    // Page names in play order.
    std::vector<std::string> SceneToBeShown;
    // Full-screen fade over the pages; a screen group on it or below it is
    // its cover, faded on its own.
    engine::Handle<engine::Image> Fader;
    // A page is running or being prepared.
    bool Animating = true;
    // Index of the next page to start.
    int32_t SceneNo = 0;
    // The line shown on the current dialogue page.
    int32_t DialogueNo = 0;
    engine::Handle<engine::Object> CurrentSubScene;
    // Started through LoadCutsceneGallery: nothing is loaded at start.
    bool GalleryLoad = false;
    // The music is left playing when a page ends and at the exit.
    bool IngameLoad = false;
    // Taken from the persistent manager object when unset.
    engine::Handle<LanguageReader> LanguageManager;
    // Scene to load after the last page; empty hands back to the launcher.
    std::string SceneName;
    // The page the line player last worked on.
    engine::Handle<engine::Object> currentScene;
    // The copy of the current line's own background, if any.
    engine::Handle<engine::Object> background;
    // A line's text reveal is running.
    bool animatingType = false;
    // The player's own pause dimmer, if it has one.
    engine::Handle<engine::ScreenGroup> PauseMenu;
    bool PauseScreen = false;
    // The speaker name last written to the name plate.
    std::string previousTitle;
    // Set while one skip request runs.
    bool skip = false;
    // The exit has begun; it runs once.
    bool loadScene = false;

    // --- Pages and loading (CutSceneManagerLoad.cpp).
    // The resource of page `page`: voiced pages take the voice-over language
    // stored in `prefs`.
    static std::string pageResourcePath(const std::string& page, const engine::PreferenceStore& prefs);
    // The canvas match (0 fits the width, 1 the height) for a page on a
    // screen of `pixels`.
    static float screenFitFor(const std::string& page, engine::Vec2 pixels);
    // The start-time load, without its gallery test; for controls and
    // animations to call.
    void LoadDialogeIngame();
    // Loads the first page for a gallery or in-game dialogue start, after
    // they have set the page list.
    void LoadCutsceneGallery();
    // Plays `page` alone on a copy of this template made at the top of the
    // scene and named like it, through the gallery load; returns the copy.
    engine::Object& playOnCopy(const std::string& page) const;
    // The text of `key` in the current language, kTextNotFound when missing.
    std::string lookUp(const std::string& key) const;
    // How long the reveal of a line takes, from the length of its text id
    // (in UTF-16 units), whatever the length of the text shown.
    static float revealSecondsFor(const std::string& key);

    // --- Lines (CutSceneManagerPages.cpp, CutSceneManagerLines.cpp).
    // Shows line DialogueNo of the dialogue page `Scene`, or of the page
    // last shown when none is given.
    void RunAnimationForScene(engine::Object* Scene = nullptr);
    // The next button: finishes a running reveal, else moves on one line.
    void NextbuttonFunction();
    // The previous button: finishes a running reveal, else goes back one
    // line; nothing on the first line.
    void BackbuttonFunction();
    // A tap on the line: finishes a running reveal at once.
    void animationCompleteForText();

    // --- Page to page (CutSceneManagerFlow.cpp).
    // Ends the current page and moves on to the next, or to the exit.
    void CutSceneEnd();
    // Skips the rest of the current page.
    void SkipButtonFunction();
    // Pauses or resumes the whole player (key P).
    void PauseMenuToggle();
    // After the last page: loads SceneName, or hands back and goes.
    void ThingsToDoAfterCutScene();

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
    void update() override;

private:
    // How a page is put in place, by where the load comes from.
    enum class PageLoad { AtStart, Gallery, AfterEnd, AfterSkip };
    struct PageLoadRule;

    // --- CutSceneManagerLoad.cpp
    void loadAtStart();
    // Copies page SceneToBeShown[SceneNo] under the player as `how` says,
    // then readies the player to start it. A page without a resource, or a
    // list with no page left, ends the cutscene as if its last page were
    // over, with a log line.
    void loadPage(PageLoad how);
    void placePage(const std::string& path, const PageLoadRule& rule);
    void setScreenFit(float match);
    void fitScreenFor(const std::string& page);
    void findLanguageReader();
    engine::ScreenGroup* faderCover() const;
    // Fades the fader, and its cover when it has one, back out.
    void revealPage(float faderSeconds, float coverSeconds);
    // Destroys the running page and loads the next one as `how` says.
    void changePage(PageLoad how);
    // Fades the fader in over the page, then changes to the next page.
    void fadeToNextPage(PageLoad how);

    // --- CutSceneManagerPages.cpp
    // The page the line player works on, and its line DialogueNo, if any.
    DialogueContent* currentDialogue() const;
    const Dialogue* currentLine() const;
    // The sound manager on the persistent manager object, if there is one.
    SoundManager* soundManager() const;
    void startDialoguePage(DialogueContent& page);
    void startAnimatedPage(SubSceneManager& page);
    void bindSkipButton(engine::Object& page, engine::Handle<engine::Button>& skipButton);

    // --- CutSceneManagerLines.cpp
    void narratorOrPlayerLine(DialogueContent& page, const Dialogue& line);
    void narratorOrPlayerSetup(bool delayed);
    void characterLine(DialogueContent& page, const Dialogue& line);
    void characterSetup();
    // Fades the name plate in, then writes the current line's speaker name.
    void showNamePlate();
    // The line's text box, its style set, holding the single space a reveal
    // starts from.
    void readyTextBox(DialogueContent& page, bool italic);
    void playLineSound(DialogueContent& page, const Dialogue& line);
    void showLineBackground(DialogueContent& page, const Dialogue& line);
    // The routines of a line, started on the player and stopped when the
    // player moves to another line.
    engine::Routine Applytext(std::string Key);
    engine::Routine ApplyName(std::string Key);
    // Waits until the language table is read.
    engine::Routine waitForLanguage();
    void revealDone();

    // --- CutSceneManagerLook.cpp: the portrait and the expression.
    void hideBlankExpression(DialogueContent& page);
    // Whether the line's speaker is the one on show (the first two lines
    // always count as the same).
    bool sameCharacter(const DialogueContent& page, const Dialogue& line) const;
    void setLinePortrait();
    void dimPortrait(DialogueContent& page);
    void changePortrait(DialogueContent& page, const Dialogue& line, bool secondFade,
                        std::function<void(CutSceneManager&)> settled);
    void toneExpression(DialogueContent& page, const Dialogue& line, engine::Color tone, float tintSeconds);
    void showExpression(DialogueContent& page, const Dialogue& line, engine::Color tintTo, float tintSeconds);

    // --- CutSceneManagerFlow.cpp
    // Stops the background music and the page's own sound.
    void stopMusic();
    void exitAfterFade();
    // Gives the menu its screens and music back after a gallery cutscene.
    void handBackToGallery();

    std::size_t pageCount() const { return SceneToBeShown.size(); }
    bool morePages() const { return static_cast<std::size_t>(SceneNo) < pageCount(); }
};

} // namespace gemsort
