/*
 * Checks the shipped cutscene resources as loaded through the ShippedStory fixture, with no player
 * running. The tests find their input in two ways: by walking the resource folder, or by following
 * the table of expected holders below. They compare what was loaded with that table, one voice's
 * page with the other's, portraits with speakers, and shown text keys with the language files. A
 * result that later code dereferences or indexes is usually guarded by an ASSERT, while
 * independent facts use EXPECT so that one run reports many of them.
 */
#include "ShippedStoryFixture.h"

#include "localisation/LanguageTable.h"
#include "localisation/TextObjectFinder.h"
#include "platform/data/Resources.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <map>
#include <set>

namespace storytest {
namespace {

using gemsort::CutSceneManager;
using gemsort::DialogueContent;

// The holders of docs/story.md: their pages in play order and the scene each
// leads to.
struct Holder {
    // Resource name below CutSceneHolders::kFolder, without an extension.
    const char* name;
    // Must equal the player's SceneToBeShown exactly, order included. Voiced pages are listed by
    // their base name, without the voice suffix.
    std::vector<std::string> pages;
    const char* leadsTo;
};

// The holder test walks these rows and not the folder, so a new holder is covered by it only once
// it has a row here.
const Holder kHolders[] = {
    // The intro leads to the tutorial.
    {"01CutScene_Intro", {"Intro_Valley", "Intro_scene_Malli"}, "Tutorial"},
    {"PostTutorial_Scene", {"PostTutorial_scene_Ready"}, "MainMenu"},
    {"Village_1_click", {"V1_Hosapete_scene"}, "GameLevel"},
    {"Village_2_click", {"V2_Huligi_scene"}, "GameLevel"},
    {"Village_3_click", {"V3_Sanapur_scene"}, "GameLevel"},
    {"Village_4_click", {"V4_Anegundi_scene"}, "GameLevel"},
    {"Village_5_click", {"V5_Bukkasagara_scene"}, "GameLevel"},
    {"Village_6_click", {"V6_Ramasagar_scene"}, "GameLevel"},
    {"Village_7_click", {"V7_Achalpur_scene"}, "GameLevel"},
    {"Village_8_click", {"V8_Hampi_scene"}, "GameLevel"},
    // The ending: the last gem, the valley waking, the festival and goodnight,
    // then back to the map.
    {"Village_8_ENDGAME",
     {"End_Hampi_scene_LastGem", "End_RiverWakes", "End_Festival_scene", "End_Goodnight_scene"},
     "MainMenu"},
};

// The mark may stand anywhere in the name, so this gives the same answer for a base name from the
// table and for a variant's name that ends in a voice.
bool voiced(const std::string& page) {
    return page.find(CutSceneManager::kVoicedMark) != std::string::npos;
}

TEST_F(ShippedStory, EveryResourceReadsWithoutAProblem) {
    const auto names = resources();
    // Without this an empty folder would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_FALSE(names.empty());
    for (const std::string& path : names) {
        // Capturing around each single load ties a logged message to the resource that caused it.
        services.log.startCapture();
        const auto read = load(path);
        EXPECT_EQ(services.log.stopCapture(), std::vector<std::string>{}) << path;
        ASSERT_TRUE(read) << path;
        // Pages wait asleep until the player starts them.
        if (isDialoguePage(*read) || read->getComponent<gemsort::SubSceneManager>()) {
            EXPECT_FALSE(read->activeSelf()) << path;
        }
    }
}

TEST_F(ShippedStory, TheHoldersPlayTheirPagesAndLeadOn) {
    for (const Holder& holder : kHolders) {
        const auto read = load(std::string(gemsort::CutSceneHolders::kFolder) + holder.name);
        ASSERT_TRUE(read) << holder.name;
        const auto* player = read->getComponent<CutSceneManager>();
        ASSERT_NE(player, nullptr) << holder.name;
        EXPECT_EQ(player->SceneToBeShown, holder.pages) << holder.name;
        EXPECT_EQ(player->SceneName, holder.leadsTo) << holder.name;
        EXPECT_FALSE(player->GalleryLoad || player->IngameLoad) << holder.name;
        EXPECT_EQ(read->tag(), "CutScene") << holder.name;
        ASSERT_TRUE(player->Fader) << holder.name;
        for (const std::string& page : holder.pages) {
            // A voiced page is looked for once per voice, so page P must exist as P_English and
            // P_Kannada. Any other page makes a single pass with an empty voice, which keeps its
            // plain name.
            for (const std::string& voice : voiced(page) ? kVoices : std::vector<std::string>{""}) {
                const std::string variant = voice.empty() ? page : page + "_" + voice;
                EXPECT_TRUE(services.prefabs.exists(std::string(gemsort::CutSceneHolders::kFolder) + variant))
                    << variant;
            }
        }
    }
}

// The clips of a voiced page's variant: line n plays its voice's line n.
TEST_F(ShippedStory, VoicedPagesHaveTheSameLinesInBothVoicesAndAClipPerLine) {
    // Base page name to the lines of the first variant met. The pointers reach into the loaded
    // pages, which stay alive because `pages` holds them for the whole loop.
    std::map<std::string, std::vector<const gemsort::Dialogue*>> linesOf;
    const auto pages = dialoguePages();
    ASSERT_FALSE(pages.empty());
    for (const auto& [name, page] : pages) {
        const auto& content = *page->getComponent<DialogueContent>();
        EXPECT_TRUE(content.BG_Clip) << name << " has no page music";
        // Points into kVoices, or stays null when the name ends in neither voice.
        const std::string* voice = nullptr;
        for (const std::string& v : kVoices) {
            if (name.size() > v.size() && name.ends_with("_" + v)) {
                voice = &v;
            }
        }
        if (!voiced(name)) {
            EXPECT_TRUE(content.SFX_Clips.empty()) << name << " is not voiced";
            continue;
        }
        ASSERT_NE(voice, nullptr) << name << " is voiced but names no voice";
        // The loop below uses one index for both lists, so their sizes must agree before it
        // starts.
        ASSERT_EQ(content.SFX_Clips.size(), content.dialogues.size()) << name;
        for (std::size_t n = 0; n < content.dialogues.size(); ++n) {
            const auto& line = content.dialogues[n];
            ASSERT_EQ(line.SelectedClipID, static_cast<int>(n)) << name;
            // Clip numbers start at 1 and have at least two digits: n = 0 gives 01, n = 8 gives 09
            // and n = 9 gives 10.
            const std::string number = (n < 9 ? "0" : "") + std::to_string(n + 1);
            EXPECT_EQ(content.SFX_Clips[n].name(), "VO_" + name + "_" + number) << name;
            EXPECT_TRUE(content.SFX_Clips[n]) << content.SFX_Clips[n].name() << " does not load";
        }
        // Cuts the voice and the underscore before it: for a name of 20 characters ending in
        // _English, 20 - 7 - 1 leaves the first 12.
        const std::string base = name.substr(0, name.size() - voice->size() - 1);
        std::vector<const gemsort::Dialogue*> lines;
        for (const auto& line : content.dialogues) {
            lines.push_back(&line);
        }
        // The first variant of a base is only stored; the next one is compared with it line by
        // line. Speaker, text key, portrait and expression must match, while the clips differ by
        // voice and were checked above.
        if (const auto other = linesOf.find(base); other != linesOf.end()) {
            ASSERT_EQ(other->second.size(), lines.size()) << base;
            for (std::size_t n = 0; n < lines.size(); ++n) {
                EXPECT_EQ(other->second[n]->name, lines[n]->name) << base << " line " << n + 1;
                EXPECT_EQ(other->second[n]->dialogue, lines[n]->dialogue) << base << " line " << n + 1;
                EXPECT_EQ(other->second[n]->characterSprite.name(), lines[n]->characterSprite.name()) << base;
                EXPECT_EQ(other->second[n]->Expressions.name(), lines[n]->Expressions.name()) << base;
            }
        } else {
            linesOf[base] = lines;
        }
    }
}

// The portraits are told apart by their first three letters, and a page's
// first line always brings one, so the portrait on show is never the wrong
// speaker's.
TEST_F(ShippedStory, PortraitsNameTheirSpeakerFirstAndThePageBeginsWithOne) {
    // Speaker key to portrait sprite. The keys are also looked up in the language tables for the
    // speaker's name.
    const std::map<std::string, std::string> portraitOf{{"500", "Malli_Char"},
                                                        {"501", "Tara_Char"},
                                                        {"502", "Hani_Char"},
                                                        {"503", "Ranga_Char"},
                                                        {"504", "Somu_Char"}};
    const auto pages = dialoguePages();
    ASSERT_FALSE(pages.empty());
    for (const auto& [name, page] : pages) {
        const auto& content = *page->getComponent<DialogueContent>();
        // Calling front() on an empty list is undefined, so this has to stop the test first.
        ASSERT_FALSE(content.dialogues.empty()) << name;
        const auto& first = content.dialogues.front();
        EXPECT_FALSE(first.characterSprite.empty()) << name;
        // The portrait stored in the page itself must already be the first line's.
        EXPECT_EQ(content.CharecterHolder->sprite.name(), first.characterSprite.name()) << name;
        for (const auto& line : content.dialogues) {
            // Narrator and player have no entry in portraitOf, so they leave the loop before the
            // lookup and may bring no expression.
            if (line.isNarrator() || line.isPlayer()) {
                EXPECT_TRUE(line.Expressions.empty()) << name << " " << line.dialogue;
                continue;
            }
            ASSERT_TRUE(portraitOf.contains(line.name)) << name << " " << line.name;
            EXPECT_EQ(line.characterSprite.name(), portraitOf.at(line.name)) << name << " " << line.dialogue;
            // Takes the part before the underscore: Malli_Char gives Malli, so that speaker's
            // expressions must begin with Expr_Malli_.
            const std::string speaker =
                portraitOf.at(line.name).substr(0, portraitOf.at(line.name).find('_'));
            // Searching backwards from position 0 can match only at the start, so a result of 0
            // means the name has this prefix.
            EXPECT_EQ(line.Expressions.name().rfind("Expr_" + speaker + "_", 0), 0u)
                << name << " " << line.dialogue << " shows " << line.Expressions.name();
            EXPECT_TRUE(line.Expressions) << line.Expressions.name() << " does not load";
        }
    }
}

// Every text a page shows is in every language: its lines, its speakers'
// names (the narrator's key is never looked up) and its pause popup's labels.
TEST_F(ShippedStory, EveryTextOfEveryPageIsInEveryLanguage) {
    // A set, so a key shared by many lines is checked once per language.
    std::set<std::string> keys;
    const auto pages = dialoguePages();
    ASSERT_FALSE(pages.empty());
    for (const auto& [name, page] : pages) {
        for (const auto& line : page->getComponent<DialogueContent>()->dialogues) {
            keys.insert(line.dialogue);
            if (!line.isNarrator()) {
                keys.insert(line.name);
            }
        }
    }
    for (const std::string& path : resources()) {
        for (const auto* finder : load(path)->getComponentsInChildren<gemsort::TextObjectFinder>(true)) {
            keys.insert(finder->Key);
        }
    }
    ASSERT_FALSE(keys.empty());
    for (const std::string& language : gemsort::languageNames()) {
        // A fresh table for each language, so a key found in one cannot hide its absence from the
        // next.
        gemsort::LanguageTable table;
        const auto text = services.resources.loadText("Language/" + language);
        ASSERT_TRUE(text) << language;
        // Each line of the file is one record, and the separator between key and text depends on
        // the language.
        gemsort::readLanguageText(*text, '\n', gemsort::fieldSeparatorOf(language), table);
        for (const std::string& key : keys) {
            EXPECT_TRUE(table.contains(key)) << language << " lacks " << key;
        }
    }
}

} // namespace
} // namespace storytest
