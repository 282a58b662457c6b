/*
 * Lets story tests write their own pages and run them in a small world. The builder functions turn
 * Line and PageLook values into page JSON, StoryAssets writes that to a temporary assets folder,
 * and the services of StoryTest read from the same folder. A test writes its pages, calls
 * makeManager when it needs sound or language, starts a player with makePlayer and then moves time
 * on with play or frame. Nothing advances between those calls, so results depend on the number of
 * frames stepped and not on the clock.
 */
#pragma once

#include "audio/SoundManager.h"
#include "audio/UIOptions.h"
#include "base/LevelSelection.h"
#include "base/PrefKeys.h"
#include "localisation/LanguageReader.h"
#include "localisation/LocalisationComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipAssets.h"
#include "platform/audio/Mixer.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Prefabs.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRegistration.h"
#include "story/CutSceneManager.h"
#include "story/DialogueContent.h"
#include "story/SubSceneManager.h"
#include "story/TapEvent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace storytest {

using nlohmann::json;
namespace fs = std::filesystem;

// One line of a test page: speaker key, text id, and what it brings.
struct Line {
    // Written as the record's name field; like key, it is an id in the language files, such as
    // 500, and not the text shown.
    std::string speaker;
    std::string key;
    // Portrait, expression and background are left out of the record when empty, so such a line
    // names no picture of its own.
    std::string portrait = {};
    std::string expression = {};
    // The name of one of the page's line backgrounds, or none.
    std::string background = {};
    // Written as SelectedClipID, which in the shipped pages is a zero-based index into the page's
    // SFX_Clips.
    int clip = 0;
};

// The page-wide parts of a test dialogue page.
struct PageLook {
    // Clip name without the clip: prefix, which dialoguePage adds. When empty, the page gets no
    // BG_Clip field at all.
    std::string music = {};
    float startPosition = 0;
    // Become SFX_Clips in this order, so a line's clip number counts from the first entry here.
    std::vector<std::string> clips = {};
    bool onlyDialogues = false;
    // The sprite the portrait holder has in the page itself, before any line brings its own.
    std::string portrait = "Malli_Char";
};

// Anchors at opposite corners of the parent with no size of its own make the object cover its
// parent.
inline json full(const std::string& name) {
    return {{"name", name}, {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}}};
}

// An empty sprite name leaves the field out instead of writing a reference without a name.
inline json imageOf(const std::string& name, const std::string& sprite, bool raycast = false) {
    json image{{"type", "Image"}, {"raycastTarget", raycast}};
    if (!sprite.empty()) {
        image["sprite"] = "sprite:" + sprite;
    }
    return {{"name", name}, {"components", {image}}};
}

// A control as the scenes make them: a button whose press goes through its
// tap feedback.
inline json buttonOf(const std::string& name, const std::string& sprite) {
    // Takes raycasts, unlike a plain imageOf, so that the pointer can hit it. The UIOptions type
    // it names has to be registered before the page is loaded, which StoryTest does in SetUp.
    json button = imageOf(name, sprite, true);
    button["components"].push_back({{"type", "Button"}});
    button["components"].push_back({{"type", "EventTrigger"}});
    button["components"].push_back({{"type", "UIOptions"}});
    return button;
}

// A page's pause popup, hidden, with its skip button where the player looks
// for it.
inline json pauseMenuWithSkip() {
    // Built from the innermost object outwards because assigning a json value copies it: a change
    // made to pauseBg after it has been put into popup would not reach the popup. The resulting
    // path to the button is PauseMenu/PausePopUp/PauseBg/Skip.
    json pauseBg = imageOf("PauseBg", "Panel_Stone");
    pauseBg["children"] = {buttonOf("Skip", "Button_Round")};
    json popup = full("PausePopUp");
    popup["children"] = {pauseBg};
    json pauseMenu = full("PauseMenu");
    // Invisible, and neither usable nor in the way of input, until something changes the group.
    pauseMenu["components"] = {
        {{"type", "ScreenGroup"}, {"alpha", 0}, {"interactable", false}, {"blocksInput", false}}};
    pauseMenu["children"] = {popup};
    return pauseMenu;
}

// A dialogue page as the shipped ones are laid out: backdrop, portrait with
// its expression, the box with the line and the name plate, the buttons and
// the pause popup with the skip button where the player looks for it. It is
// kept asleep, as the player expects.
inline json dialoguePage(const std::string& name, const std::vector<Line>& lines, const PageLook& look = {}) {
    // The page is put together from parts that are finished before they are copied into their
    // parent, so children must be set first. The references in the DialogueContent record are
    // paths from the page's root, with the component type after the hash sign, so renaming an
    // object here means changing its path there too.
    json background = full("Background");
    // The outer braces make the array of components and the inner ones a single object; nlohmann
    // reads a list made up only of pairs that start with a string as an object.
    background["components"] = {{{"type", "Image"}, {"sprite", "sprite:BG_HosapeteDawnBank"}}};
    json lineBackgrounds = json::array();
    json dialogues = json::array();
    for (const Line& line : lines) {
        json record{{"name", line.speaker}, {"dialogue", line.key}, {"SelectedClipID", line.clip}};
        if (!line.portrait.empty()) {
            record["characterSprite"] = "sprite:" + line.portrait;
        }
        if (!line.expression.empty()) {
            record["Expressions"] = "sprite:" + line.expression;
        }
        // Each line with a background adds its own object to the store and refers to it by path: a
        // background named Market becomes LineBackgrounds/Market. Two lines that use the same name
        // add two objects with the same path.
        if (!line.background.empty()) {
            record["bgObject"] = "LineBackgrounds/" + line.background;
            json own = full(line.background);
            own["components"] = {{{"type", "Image"}, {"sprite", "sprite:BG_HosapeteMarket"}}};
            lineBackgrounds.push_back(own);
        }
        dialogues.push_back(record);
    }
    json portrait = imageOf("Holder", look.portrait);
    portrait["rect"] = {{"size", {720, 900}}, {"scale", {0.4297, 0.4297, 0.4297}}};
    json expression = imageOf("Expression", "Expr_empty");
    expression["rect"] = {{"size", {720, 900}}};
    portrait["children"] = {expression};
    json text = {
        {"name", "Text"},
        {"rect", {{"size", {1408, 168}}}},
        {"components", {{{"type", "Text"}, {"text", " "}, {"fontSize", 44}, {"raycastTarget", true}}}}};
    json speakerName = {{"name", "Name"}, {"components", {{{"type", "Text"}, {"text", " "}}}}};
    json plate = imageOf("Plate", "Dialogue_NamePlate");
    plate["children"] = {speakerName};
    json pauseMenu = pauseMenuWithSkip();
    json box = imageOf("Box", "Dialogue_Box");
    box["children"] = {text, plate};
    json store = full("LineBackgrounds");
    // The store sleeps, so the backgrounds it holds are not shown merely by being in the page.
    store["active"] = false;
    store["children"] = lineBackgrounds;
    json backdrop = full("Backdrop");
    backdrop["children"] = {background};
    // Everything the component refers to is a child added to the page below, and the names in
    // these paths must match those objects.
    json content{{"type", "DialogueContent"},
                 {"onlyDialogues", look.onlyDialogues},
                 {"TextBox", "Box/Text#Text"},
                 {"TitleBox", "Box/Plate/Name#Text"},
                 {"TopDesign", "Box/Plate#Image"},
                 {"PauseMenu", "PauseMenu#ScreenGroup"},
                 {"CharecterHolder", "Holder#Image"},
                 {"Expression", "Holder/Expression#Image"},
                 {"BackgroundImage", "Backdrop/Background"},
                 {"NextButton", "Next#Button"},
                 {"PrevButton", "Back#Button"},
                 {"dialogues", dialogues},
                 {"StartPosition", look.startPosition}};
    if (!look.music.empty()) {
        content["BG_Clip"] = "clip:" + look.music;
    }
    // Starts as an array so that a page without clips still writes an empty list and not null.
    json clips = json::array();
    for (const std::string& clip : look.clips) {
        clips.push_back("clip:" + clip);
    }
    content["SFX_Clips"] = clips;
    json page = full(name);
    page["active"] = false;
    page["components"] = {{{"type", "ScreenGroup"}}, content};
    page["children"] = {
        backdrop,  portrait, box, buttonOf("Next", "Dialogue_Next"), buttonOf("Back", "Dialogue_Back"),
        pauseMenu, store};
    return page;
}

// An animated page of picture groups kept for `timings` seconds each, with
// a pause button, a pause popup with its skip button, and its own sound.
inline json animatedPage(const std::string& name, const std::vector<float>& timings, float timeToWait = 0,
                         bool turnOffSkip = false) {
    // The two arrays are filled side by side, so that entry i of the scene list and entry i of the
    // timings belong to the same group. Timings of 1 and 2 seconds give Groups/Group0#ScreenGroup
    // kept for 1 and Groups/Group1#ScreenGroup kept for 2.
    json groups = json::array();
    json list = json::array();
    for (std::size_t i = 0; i < timings.size(); ++i) {
        json group = full("Group" + std::to_string(i));
        group["components"] = {{{"type", "ScreenGroup"}},
                               {{"type", "Image"}, {"sprite", "sprite:Intro_RiverThin"}}};
        groups.push_back(group);
        list.push_back("Groups/Group" + std::to_string(i) + "#ScreenGroup");
    }
    // This name is the first part of each path in the list above.
    json holder = full("Groups");
    holder["children"] = groups;
    json pauseMenu = pauseMenuWithSkip();
    json page = full(name);
    page["active"] = false;
    // The sound is an AudioSource on the page's own object, where a dialogue page names its music
    // in BG_Clip instead.
    page["components"] = {{{"type", "ScreenGroup"}},
                          {{"type", "AudioSource"}, {"clip", "clip:Music_StoryRiver"}, {"output", "Music"}},
                          {{"type", "SubSceneManager"},
                           {"SceneList", list},
                           {"SceneTimings", timings},
                           {"TimeToWait", timeToWait},
                           {"turnOffSkip", turnOffSkip},
                           {"PauseMenu", "PauseMenu#ScreenGroup"},
                           {"PauseButtonActive", "PauseButton"}}};
    page["children"] = {holder, buttonOf("PauseButton", "Button_Round"), pauseMenu};
    return page;
}

// A temporary assets folder of the test's own pages and language files,
// drawing its pictures and sounds from the shipped ones.
class StoryAssets {
public:
    StoryAssets() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and
        // afterwards the same string holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "gemsort-story-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            // The ASSERT macros return a value and so cannot be used in a constructor; ADD_FAILURE
            // records the failure without returning.
            ADD_FAILURE() << "cannot make a temporary folder";
        }
        root_ = pattern;
        fs::create_directories(root_ / "Resources" / "CutSceneHolder");
        fs::create_directories(root_ / "Resources" / "Language");
        // Only these folders are linked to the shipped assets. Resources is a real folder, so the
        // pages and languages in it are just those the test has written.
        for (const char* shared : {"Sprites", "Audio", "Data"}) {
            fs::create_directory_symlink(fs::path(GEMSORT_SOURCE_ASSETS) / shared, root_ / shared);
        }
    }
    ~StoryAssets() {
        std::error_code ignored;
        // Removes the links themselves and does not follow them, so the shipped folders stay as
        // they are. The error code form is used because an exception leaving a destructor would
        // end the program.
        fs::remove_all(root_, ignored);
    }
    // A copy would delete the same folder a second time, while the first owner might still be
    // using it.
    StoryAssets(const StoryAssets&) = delete;
    StoryAssets& operator=(const StoryAssets&) = delete;

    // The file name is what a player's page list refers to; without one, the page's own object
    // name is used. The temporary stream closes at the end of the statement, so the page can be
    // loaded as soon as this returns.
    void writePage(const json& page, const std::string& file = {}) const {
        const std::string name = file.empty() ? page["name"].get<std::string>() : file;
        std::ofstream(root_ / "Resources" / "CutSceneHolder" / (name + ".json")) << page.dump();
    }
    // Replaces an existing file, so a test can put its own text in place of what SetUp wrote.
    // Binary mode keeps the line ends exactly as given.
    void writeLanguage(const std::string& language, const std::string& lines) const {
        std::ofstream(root_ / "Resources" / "Language" / (language + ".txt"), std::ios::binary) << lines;
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

// What a test player is made with.
struct PlayerSetup {
    // File names of the pages in play order, handed to the player as SceneToBeShown.
    std::vector<std::string> pages;
    std::string sceneName = {};
    bool galleryLoad = false;
    bool ingameLoad = false;
    // The player's own pause dimmer.
    bool pauseDimmer = false;
    std::string objectName = "CutScenePlayer";
};

// A world with the persistent manager object (language reader and sound
// manager) and the menu and puzzle scenes, in which tests start players on
// pages they wrote, stepping exact frames.
class StoryTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        // The loaders and component types have to be known before the first page is read, since
        // the JSON refers to components by type name.
        services.prefabs.registerAssetLoader();
        engine::registerClipAssets(services);
        engine::registerUi(services, assets.root());
        services.components.add<engine::AudioSource>();
        gemsort::registerLocalisationComponents(services);
        services.components.add<gemsort::CutSceneManager>();
        services.components.add<gemsort::DialogueContent>();
        services.components.add<gemsort::SubSceneManager>();
        services.components.add<gemsort::UIOptions>();
        // This static value outlives a single test, so each one starts by setting it again.
        gemsort::LevelSelection::LevelClicked = true;
        world.registerScene("MainMenu", [this](engine::World&) { ++menuLoads; });
        world.registerScene("GameLevel", [this](engine::World&) { ++puzzleLoads; });
        // One record per line, with the key before the star and the text after it.
        assets.writeLanguage("English", "500*Malli Ajji\n501*Tara\nYou*You\n505*Once, the river ran wide.\n"
                                        "506*Stone pillars stood by it.\n507*But the gems slipped.\n"
                                        "508*And now look, little one.\n");
        // Holds only keys 500 and 505, so the other English keys have no entry in this language.
        assets.writeLanguage("Arabic", "500*مالي أجي\n505*ذات يوم كان النهر واسعًا.\n");
    }

    // Fills sound, reader and effects, which are null or empty until then. Call it once per test,
    // before anything that uses them; another call would add four more players to effects.
    void makeManager(const std::string& language = "English") {
        engine::Object* manager = world.createObject("SoundAndLanguageManager");
        manager->setTag("music");
        auto* music = manager->addComponent<engine::AudioSource>();
        music->setLoop(true);
        music->setOutput(engine::MixerGroup::Music);
        // Four effect players, each on a child object of its own, apart from the looping music
        // source that sits on the manager itself.
        for (int i = 0; i < 4; ++i) {
            auto* player =
                world.createObject("SFX " + std::to_string(i), manager)->addComponent<engine::AudioSource>();
            player->setOutput(engine::MixerGroup::Effects);
            effects.push_back(player);
        }
        sound = manager->addComponent<gemsort::SoundManager>();
        for (auto* player : effects) {
            sound->SFXObjects.emplace_back(player);
        }
        // The reader takes the stored language as it wakes.
        gemsort::PrefKeys::language.set(services.prefs, language);
        reader = manager->addComponent<gemsort::LanguageReader>();
    }

    // A player as the holders and templates make it: a canvas with its
    // scaler and pointer input, the fader over everything with its cover
    // below it, and the player's own dimmer when asked for.
    gemsort::CutSceneManager* makePlayer(const PlayerSetup& setup) {
        // Sets the player up as a template first, so its pages and flags are in place before the
        // world makes the live object. The pointer returned belongs to that live object and not to
        // the template, which is local to this call.
        auto pattern = engine::Object::createTemplate(setup.objectName);
        pattern->addComponent<engine::CanvasScaler>();
        pattern->addComponent<engine::PointerInput>();
        auto* player = pattern->addComponent<gemsort::CutSceneManager>();
        player->SceneToBeShown = setup.pages;
        player->SceneName = setup.sceneName;
        player->GalleryLoad = setup.galleryLoad;
        player->IngameLoad = setup.ingameLoad;
        auto fader = engine::Object::createTemplate("Fader");
        fader->setParent(pattern.get(), false);
        player->Fader = fader->addComponent<engine::Image>();
        auto cover = engine::Object::createTemplate("Cover");
        cover->setParent(fader.get(), false);
        // The cover starts out fully transparent.
        cover->addComponent<engine::ScreenGroup>()->alpha = 0;
        // Without this the player's PauseMenu is left at its default.
        if (setup.pauseDimmer) {
            auto dimmer = engine::Object::createTemplate("PauseDim");
            dimmer->setParent(pattern.get(), false);
            auto* group = dimmer->addComponent<engine::ScreenGroup>();
            group->alpha = 0;
            player->PauseMenu = group;
        }
        engine::Object* made = world.instantiate(*pattern);
        return made->getComponent<gemsort::CutSceneManager>();
    }

    // Steps whole frames of 1/60 s for `seconds`.
    void play(double seconds) {
        // Rounds to the nearest frame, so that an inexact division cannot drop one: 0.5 seconds is
        // 30 frames, 0.01 is 1, and anything under half a frame steps nothing.
        const auto frames = static_cast<long long>(std::llround(seconds / kFrame));
        for (long long i = 0; i < frames; ++i) {
            world.step(kFrame);
        }
    }
    void frame() { world.step(kFrame); }

    // What a control does once its press feedback is over.
    static void tap(engine::Button* button) {
        // A failed ASSERT here leaves only this helper; the calling test goes on with its failure
        // recorded.
        ASSERT_NE(button, nullptr);
        // Invokes the tap event directly, so no pointer input, hit test or feedback time is
        // involved.
        engine::Event<>* tapped = gemsort::tapEventOf(*button);
        ASSERT_NE(tapped, nullptr);
        tapped->invoke();
    }

    gemsort::DialogueContent* dialogueOf(const gemsort::CutSceneManager& player) const {
        const engine::Object* page = player.CurrentSubScene.get();
        // Null when no page is on show, and also when the page has no DialogueContent, as with
        // those from animatedPage.
        return page ? page->getComponent<gemsort::DialogueContent>() : nullptr;
    }
    std::string lineShown(const gemsort::CutSceneManager& player) const {
        const gemsort::DialogueContent* page = dialogueOf(player);
        // The fixed text stands in when there is no dialogue page or text box, so a comparison
        // fails with a readable message instead of following a null pointer.
        return page && page->TextBox ? page->TextBox->text : std::string("(no page)");
    }
    bool audioPaused() { return world.subsystem<engine::AudioSystem>().mixer().paused(); }
    // Needs makeManager first, since sound is null before it. The music source is found on the
    // same object as the SoundManager.
    engine::AudioSource& musicPlayer() const { return *sound->getComponent<engine::AudioSource>(); }

    // The order of these three matters: services takes its data path from assets, and world is
    // built on services. Destruction runs the other way, so the temporary folder goes only after
    // the world and services are gone.
    StoryAssets assets;
    engine::Services services{{.dataPath = assets.root()}};
    engine::World world{services};
    gemsort::SoundManager* sound = nullptr;
    gemsort::LanguageReader* reader = nullptr;
    // Borrowed pointers to components of objects in the world, in the order they were made.
    std::vector<engine::AudioSource*> effects;
    int menuLoads = 0;
    int puzzleLoads = 0;
};

} // namespace storytest
