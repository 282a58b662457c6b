#include "base/PrefKeys.h"
#include "game/GameComponents.h"
#include "game/PuzzleChoice.h"
#include "localisation/LanguageTable.h"
#include "localisation/TextObjectFinder.h"
#include "platform/core/World.h"
#include "platform/data/SceneFiles.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/sdl/text/TextBlockFor.h"
#include "platform/sdl/text/TextRenderer.h"
#include "platform/services/Services.h"
#include "platform/services/TempFolder.h"
#include "platform/text/LineBreaker.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "puzzle/BoardModel.h"
#include "tutorial/Tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The screens every text must fit on: the reference phone and a small
// laptop window, each with the canvas scaler doing what it does in the game.
struct ScreenSize {
    int width;
    int height;
};
constexpr ScreenSize kScreens[] = {{2340, 1080}, {1280, 720}};

// The smallest text size the game draws, in reference units.
constexpr float kSmallestSize = 28;

// Texts whose id the game sets while it plays, by object path, with every id
// it may set there: the banner shows why a move was refused, the tutorial's
// instruction line what to do next.
std::map<std::string, std::vector<std::string>> runTimeIds() {
    using gemsort::MoveVerdict;
    std::vector<std::string> refusals;
    for (const auto verdict : {MoveVerdict::Legal, MoveVerdict::SourceEmpty, MoveVerdict::SourceShort,
                               MoveVerdict::DestinationFull, MoveVerdict::NoPath, MoveVerdict::Deselected,
                               MoveVerdict::Unplayable}) {
        if (const auto id = gemsort::refusalTextId(verdict); !id.empty()) {
            refusals.emplace_back(id);
        }
    }
    const std::vector<std::string> instructions(gemsort::Tutorial::kInstructionIds.begin(),
                                                gemsort::Tutorial::kInstructionIds.end());
    return {{"Canvas/FeedbackBanner/Message", refusals}, {"Canvas/Instruction/Line", instructions}};
}

// Every scene file the game ships, so a new scene is checked as soon as it
// is there.
std::vector<std::string> shippedScenes() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(GEMSORT_SOURCE_ASSETS) + "/Scenes")) {
        if (entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The prefabs a scene file names in its fields ("prefab:Path"), which its
// components instantiate while it plays; prefabs placed in the scene itself
// are read with it.
std::set<std::string> prefabsNamedBy(const std::string& scene) {
    const std::string text = fileText(std::string(GEMSORT_SOURCE_ASSETS) + "/Scenes/" + scene + ".json");
    const std::regex named(R"re("prefab:([^"]+)")re");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator();
         ++it) {
        found.insert((*it)[1]);
    }
    return found;
}

// The object's path from its root, as play scripts name objects.
std::string pathOf(const engine::Object& object) {
    std::string path = object.name();
    for (const engine::Object* up = object.parent(); up; up = up->parent()) {
        path = up->name() + "/" + path;
    }
    return path;
}

std::string pixels(float value) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << value << " px";
    return out.str();
}

// The runs of a block cut to the bytes [from, to) of their joined text.
std::vector<engine::TextRun> runsBetween(const std::vector<engine::TextRun>& runs, std::size_t from,
                                         std::size_t to) {
    std::vector<engine::TextRun> cut;
    std::size_t at = 0;
    for (const auto& run : runs) {
        const std::size_t begin = std::max(from, at);
        const std::size_t end = std::min(to, at + run.text.size());
        if (begin < end) {
            cut.push_back({run.text.substr(begin - at, end - begin), run.style});
        }
        at += run.text.size();
    }
    return cut;
}

// One shown text to check: where it is and what it shows.
struct Label {
    std::string scene;
    std::string path;
    std::string id;
    std::string language;
    ScreenSize screen;
};

std::string describe(const Label& label, const std::string& shown) {
    std::ostringstream out;
    out << label.scene << ": " << label.path << " (text " << label.id << ", \"" << shown << "\") in "
        << label.language << " at " << label.screen.width << "x" << label.screen.height << ": ";
    return out.str();
}

// Lays shown texts out exactly as the renderer does and says what does not
// fit. Layouts are kept by content, so a text met again (the same button in
// several places, a language's texts on both screens) costs a lookup.
class FitChecker {
public:
    explicit FitChecker(engine::Services& services)
        : fonts_(engine::engineFonts(services)), renderer_(fonts_, services.log) {}

    // Every way the text fails its box, one line each.
    std::vector<std::string> problems(const Label& label, const engine::Text& text, float scale) {
        std::vector<std::string> found;
        const auto corners = text.object().worldCorners();
        const float width = std::abs(corners[2].x - corners[0].x) * scale;
        const float height = std::abs(corners[2].y - corners[0].y) * scale;
        const std::string where = describe(label, text.text);
        if (text.fontSize < kSmallestSize) {
            std::ostringstream size;
            size << where << "its size " << text.fontSize << " is below " << kSmallestSize
                 << " reference units";
            found.push_back(size.str());
        }
        const engine::TextBlock block = engine::textBlockFor(text, width, height, scale, *fonts_);
        const auto layout = renderer_.layout(block);
        if (!layout) {
            found.push_back(where + "its font " + block.font + " is not in the font table");
            return found;
        }
        if (layout->width > block.width) {
            found.push_back(where + "a line is " + pixels(layout->width) + " wide in a box " +
                            pixels(block.width) + " wide: " + pixels(layout->width - block.width) +
                            " too wide");
        }
        if (layout->height > block.height) {
            const std::size_t lines = layout->lines.size();
            found.push_back(where + std::to_string(lines) + (lines == 1 ? " line is " : " lines are ") +
                            pixels(layout->height) + " high in a box " + pixels(block.height) +
                            " high: " + pixels(layout->height - block.height) + " too high");
        }
        for (const auto& broken : brokenWords(block, *layout)) {
            found.push_back(where + broken);
        }
        return found;
    }

private:
    // Lines that start inside a word, as the lines of a word wider than its
    // box must: each names the word and how much wider than the box it is,
    // or says that it would have fitted on a line of its own.
    std::vector<std::string> brokenWords(const engine::TextBlock& block, const engine::TextLayout& layout) {
        std::vector<std::string> found;
        const std::string& text = layout.placed.text;
        const auto font = fonts_->find(block.font);
        std::string joined;
        for (const auto& run : block.runs) {
            joined += run.text;
        }
        if (joined != text) {
            found.push_back("its text changes when laid out (a carriage return or malformed UTF-8)");
            return found;
        }
        for (std::size_t i = 1; i < layout.lines.size(); ++i) {
            const std::size_t at = layout.lines[i].begin;
            const std::size_t begin = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;
            if (at == begin) {
                continue;
            }
            const std::size_t end = std::min(text.find('\n', at), text.size());
            const auto starts = engine::breakOpportunities(text, begin, end, font->language);
            if (std::binary_search(starts.begin(), starts.end(), at)) {
                continue;
            }
            const auto next = std::upper_bound(starts.begin(), starts.end(), at);
            const std::size_t wordEnd = next == starts.end() ? end : *next;
            const auto previous = std::lower_bound(starts.begin(), starts.end(), at);
            const std::size_t wordBegin = previous == starts.begin() ? begin : *std::prev(previous);
            engine::TextBlock alone = block;
            alone.runs = runsBetween(block.runs, wordBegin, wordEnd);
            alone.wrap = false;
            const auto word = renderer_.layout(alone);
            const std::string shown = text.substr(wordBegin, wordEnd - wordBegin);
            if (word->width > block.width) {
                found.push_back("the word \"" + shown + "\" is " + pixels(word->width) + " wide in a box " +
                                pixels(block.width) + " wide: " + pixels(word->width - block.width) +
                                " too wide, so it is broken");
            } else {
                found.push_back("the word \"" + shown + "\" is broken although it fits a line alone (" +
                                pixels(word->width) + " in " + pixels(block.width) + ")");
            }
        }
        return found;
    }

    std::shared_ptr<const engine::FontTable> fonts_;
    engine::TextRenderer renderer_;
};

constexpr double kFrame = 1.0 / 60;

// One shipped scene, loaded in every language as the game loads it (the
// language stored, then the scene read, on the first puzzle), with each of
// its texts that shows a text id laid out on both screens.
class SceneTexts : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        engine::registerEngineComponents(services);
        gemsort::registerGameComponents(services);
        ASSERT_TRUE(gemsort::choosePuzzle(services, 1));
    }

    // The scene in `language`, with every text that shows an id active:
    // templates and hidden popups are shown as the game shows them, and the
    // prefabs the scene names are placed on its canvas.
    std::unique_ptr<engine::World> load(const std::string& language) {
        gemsort::PrefKeys::language.set(services.prefs, language);
        // As a returning player who has done the tutorial: the settings
        // screen shows its button, and the first-run popup does not put the
        // menu back into English.
        gemsort::PrefKeys::showSkip.set(services.prefs, 1);
        gemsort::PrefKeys::LanguagePopup.set(services.prefs, 0);
        auto world = std::make_unique<engine::World>(services);
        engine::SceneFiles::install(*world);
        engine::Screen::of(*world).setSize(
            {static_cast<float>(kScreens[0].width), static_cast<float>(kScreens[0].height)});
        world->loadSceneNow(GetParam());
        world->step(kFrame);
        engine::Object* canvas = canvasOf(*world);
        for (const auto& name : prefabsNamedBy(GetParam())) {
            const auto prefab = services.prefabs.load(name);
            if (prefab && canvas &&
                !prefab->getComponentsInChildren<gemsort::TextObjectFinder>(true).empty()) {
                world->instantiate(*prefab, canvas)->setActive(true);
            }
        }
        for (auto* finder : world->findComponents<gemsort::TextObjectFinder>(true)) {
            for (engine::Object* up = &finder->object(); up; up = up->parent()) {
                up->setActive(true);
            }
        }
        world->step(kFrame);
        return world;
    }

    static engine::Object* canvasOf(const engine::World& world) {
        for (const auto& root : world.roots()) {
            if (root->getComponent<engine::CanvasScaler>()) {
                return root.get();
            }
        }
        return nullptr;
    }

    servicestest::TempFolder folder;
    engine::Services services{{.dataPath = GEMSORT_SOURCE_ASSETS, .persistentPath = folder.path()}};
};

TEST_P(SceneTexts, FitTheirBoxesInEveryLanguageOnBothScreens) {
    FitChecker checker(services);
    const auto setAtRunTime = runTimeIds();
    std::set<std::string> checked;
    for (const std::string& language : gemsort::languageNames()) {
        const auto world = load(language);
        for (const ScreenSize screen : kScreens) {
            engine::Screen::of(*world).setSize(
                {static_cast<float>(screen.width), static_cast<float>(screen.height)});
            world->step(kFrame);
            const float scale = static_cast<float>(screen.width) / world->canvasSize().x;
            for (auto* finder : world->findComponents<gemsort::TextObjectFinder>(true)) {
                engine::Text* text = finder->getComponent<engine::Text>();
                if (!text) {
                    continue;
                }
                Label label{GetParam(), pathOf(finder->object()), finder->Key, language, screen};
                ASSERT_TRUE(finder->object().activeInHierarchy()) << label.path << " cannot be shown";
                const auto runTime = setAtRunTime.find(label.path);
                ASSERT_TRUE(runTime != setAtRunTime.end() || !finder->Key.empty())
                    << label.path << " in " << GetParam()
                    << " gets its text id while the game plays: name the ids it may show in runTimeIds()";
                const std::vector<std::string> ids =
                    runTime != setAtRunTime.end() ? runTime->second : std::vector<std::string>{finder->Key};
                for (const auto& id : ids) {
                    if (id != finder->Key) {
                        finder->Key = id;
                        finder->Start();
                        world->step(kFrame);
                    }
                    label.id = id;
                    for (const auto& problem : checker.problems(label, *text, scale)) {
                        ADD_FAILURE() << problem;
                    }
                    checked.insert(label.path + " " + id);
                }
            }
        }
    }
    // A scene that shows text ids has had each of them checked.
    const std::string file = fileText(std::string(GEMSORT_SOURCE_ASSETS) + "/Scenes/" + GetParam() + ".json");
    if (file.find("TextObjectFinder") != std::string::npos) {
        EXPECT_FALSE(checked.empty()) << GetParam() << " shows texts, yet none was found";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, SceneTexts, ::testing::ValuesIn(shippedScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
