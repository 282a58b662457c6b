/*
 * Keeps one language's texts and fonts loaded and swaps them when the chosen name changes. At
 * awake the stored preference and Language are brought into line and the file is read. From then
 * on update compares Language with LanguageLoaded each frame; a difference stores the new name,
 * reads its file and reloads the main menu. GetFile fetches the text, readData turns it into the
 * table and fonts, and readFinished stays false in between.
 */
#include "localisation/LanguageReader.h"

#include "base/PrefKeys.h"
#include "base/WellKnown.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/data/Resources.h"
#include "platform/services/Services.h"

namespace gemsort {

void LanguageReader::reflect(engine::Reflector& r) {
    r.field("Language", Language);
    r.field("FontsNormal", FontsNormal);
    r.field("FontsTitle", FontsTitle);
    r.field("FontsSubtitle", FontsSubtitle);
    r.operation("UpdateLanguage", &LanguageReader::UpdateLanguage);
}

LanguageReader* LanguageReader::onManagerObject(const engine::World& world) {
    engine::Object* manager = world.findWithTag(Tags::kMusic);
    return manager ? manager->getComponent<LanguageReader>() : nullptr;
}

// An empty handle is looked up again at each call, so a caller that asks before the manager object
// exists still gets the reader later.
LanguageReader* LanguageReader::kept(const engine::World& world, engine::Handle<LanguageReader>& bound) {
    if (!bound) {
        bound = onManagerObject(world);
    }
    return bound.get();
}

void LanguageReader::awake() {
    if (PrefKeys::language.isPresent(services().prefs)) {
        Language = PrefKeys::language.get(services().prefs);
    } else {
        PrefKeys::language.set(services().prefs, Language);
        Language = PrefKeys::language.get(services().prefs);
    }
    LanguageLoaded = Language;
    // Cleared before GetFile, which sets it again only by way of readData.
    readFinished = false;
    GetFile();
}

void LanguageReader::update() {
    // Every language name is whole in itself, so containment means the two
    // are the same language.
    if (LanguageLoaded.find(Language) != std::string::npos) {
        return;
    }
    PrefKeys::language.set(services().prefs, Language);
    LanguageLoaded = PrefKeys::language.get(services().prefs);
    readFinished = false;
    GetFile();
    // Texts already shown keep their language; the menu rebuilt in the new
    // one replaces them.
    world().loadSceneAsync(Scenes::kMainMenu);
}

void LanguageReader::GetFile() {
    if (!csvFile || csvFile->name != Language) {
        // The file name comes from LanguageLoaded, so callers set that first; Language stands in
        // only while it is empty.
        const std::string& name = LanguageLoaded.empty() ? Language : LanguageLoaded;
        std::optional<std::string> text = services().resources.loadText("Language/" + name);
        // With csvFile empty after a failed load, readData is skipped and the previous table and
        // fonts stay as they were.
        csvFile.reset();
        if (text) {
            csvFile = LanguageFile{name, std::move(*text)};
        }
    }
    if (csvFile) {
        readData();
    }
}

void LanguageReader::readData() {
    // readLanguageText keeps the first text of an id, so without this the previous language's
    // texts would win over the new ones.
    LanguageSelected.clear();
    const int slot = fontSlotOf(csvFile->name);
    fieldSeperator = {fieldSeparatorOf(csvFile->name)};
    SelectedFontNormal = slotFont(FontsNormal, slot, "FontsNormal");
    SelectedFontTitle = slotFont(FontsTitle, slot, "FontsTitle");
    SelectedFontSubtitle = slotFont(FontsSubtitle, slot, "FontsSubtitle");
    readLanguageText(csvFile->text, lineSeperater, fieldSeperator.front(), LanguageSelected);
    readFinished = true;
}

void LanguageReader::UpdateLanguage(const std::string& Lang) {
    Language = Lang;
}

std::string LanguageReader::textOr(const std::string& id, const std::string& fallback) const {
    // An id whose stored text is empty gives that empty text, not the fallback.
    const auto it = LanguageSelected.find(id);
    return it == LanguageSelected.end() ? fallback : it->second;
}

engine::Asset<engine::Font> LanguageReader::slotFont(const std::vector<engine::Asset<engine::Font>>& fonts,
                                                     int slot, const char* role) const {
    // The cast turns a negative slot into a huge number, so this one test covers both ends of the
    // range.
    if (static_cast<std::size_t>(slot) < fonts.size()) {
        return fonts[static_cast<std::size_t>(slot)];
    }
    services().log.line("LanguageReader on " + object().name() + ": " + role + " has no font for slot " +
                        std::to_string(slot));
    return {};
}

} // namespace gemsort
