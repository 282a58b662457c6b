#pragma once

#include "localisation/LanguageTable.h"
#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Font.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace gemsort {

// A language file as it was loaded: the resource's name and its whole text.
struct LanguageFile {
    std::string name;
    std::string text;
};

// Owns the player's text language: reads that language's file into the
// language table and picks the three fonts that suit its script. One lives
// for the whole run on the persistent manager object (tag "music"), so a
// language chosen anywhere is acted on in every scene.
class LanguageReader : public engine::Behaviour<LanguageReader> {
public:
    static constexpr const char* kTypeName = "LanguageReader";

    // The language file last loaded; empty before the first one, and after a
    // language whose file is missing.
    std::optional<LanguageFile> csvFile;
    // The current language, a name from languageNames(). Pickers write it;
    // the next frame acts on a change.
    std::string Language;
    // Separators of language files. The files are UTF-8, so the line
    // separator is one byte.
    char lineSeperater = '\n';
    std::vector<std::string> fieldSeperator{"*"};
    // The language table: text id to text.
    LanguageTable LanguageSelected;
    // Fonts by font slot, kFontSlotCount of each.
    std::vector<engine::Asset<engine::Font>> FontsNormal;
    std::vector<engine::Asset<engine::Font>> FontsTitle;
    std::vector<engine::Asset<engine::Font>> FontsSubtitle;
    // The fonts of the loaded language's slot.
    engine::Asset<engine::Font> SelectedFontNormal;
    engine::Asset<engine::Font> SelectedFontTitle;
    engine::Asset<engine::Font> SelectedFontSubtitle;
    // The language whose file is loaded, or being loaded.
    std::string LanguageLoaded;
    // True once LanguageSelected and the selected fonts are complete for
    // LanguageLoaded. Texts wait for it.
    bool readFinished = false;

    // Loads the current language's file unless it is the one already held,
    // then reads it. A missing file leaves readFinished false.
    void GetFile();
    // Rebuilds the language table and the selected fonts from csvFile.
    void readData();
    // Sets the current language; the per-frame check does the rest.
    void UpdateLanguage(const std::string& Lang);

    // The text of `id` in the loaded language, or `fallback` when the table
    // has none.
    std::string textOr(const std::string& id, const std::string& fallback) const;

    // The reader on the persistent manager object, or nullptr when there is
    // no such object (yet).
    static LanguageReader* onManagerObject(const engine::World& world);
    // The reader `bound` holds, else the one on the persistent manager
    // object, which `bound` then keeps.
    static LanguageReader* kept(const engine::World& world, engine::Handle<LanguageReader>& bound);

    void reflect(engine::Reflector& r) override;

protected:
    // Takes the stored language (or stores the scene's) and reads its file
    // before any text starts.
    void awake() override;
    // Acts on a language change: stores it, reads the new file and rebuilds
    // the menu in the new language.
    void update() override;

private:
    // Entry `slot` of a font list; an empty font (logged) when the list is
    // too short.
    engine::Asset<engine::Font> slotFont(const std::vector<engine::Asset<engine::Font>>& fonts, int slot,
                                         const char* role) const;
};

} // namespace gemsort
