/*
 * Fills, shows and hides the village popup. awake makes sure there is a text finder, and start
 * hides the popup and notes the scroll position that each opening restores. OpenPopUp takes its
 * text from describe, which matches the name against a fixed table and joins the paragraphs found
 * for its ids.
 */
#include "menu/MapSceneManager.h"

#include "localisation/TextObjectFinder.h"
#include "platform/core/Reflect.h"
#include "platform/ui/ScreenGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace gemsort {

// Built once, on the first call, and shared by all instances.
const std::vector<MapSceneManager::Village>& MapSceneManager::descriptions() {
    static const std::vector<Village> table{
        {"Hosapete", {"241", "242"}},
        {"Huligi", {"243", "244"}},
        {"Sanapur", {"245", "246"}},
        {"Anegundi", {"247", "248", "249"}},
        {"Bukkasagara", {"250", "251", "252"}},
        {"Ramasagar", {"253", "254", "255"}},
        {"Achalpur", {"256", "257", "258"}},
        {"Hampi", {"259", "260", "261"}},
    };
    return table;
}

void MapSceneManager::awake() {
    if (!textObjectFinder) {
        textObjectFinder = engine::Handle<TextObjectFinder>(object().addComponent<TextObjectFinder>());
    }
}

void MapSceneManager::start() {
    engine::ScreenGroup* popup = PopUp.get();
    // Without a popup the scroll position is not read either, so SavedPosition keeps its bound
    // value.
    if (!popup) {
        return;
    }
    popup->hide();
    if (const engine::ScrollView* area = Scrollview.get()) {
        SavedPosition = area->verticalNormalizedPosition();
    }
}

std::string MapSceneManager::describe(const std::string& VillageName) {
    TextObjectFinder* finder = textObjectFinder.get();
    for (const Village& village : descriptions()) {
        // The match is case-sensitive and finds the name anywhere in the text: "Old Hampi" finds
        // Hampi, "hampi" finds nothing.
        if (VillageName.find(village.name) == std::string::npos) {
            continue;
        }
        std::string text;
        for (const std::string& id : village.ids) {
            // The gap goes before each paragraph but the first, so Huligi becomes text 243, an
            // empty line, then text 244. Without a finder each paragraph is a single space.
            if (!text.empty()) {
                text += "\n\n";
            }
            text += finder ? finder->getValue(id) : " ";
        }
        return text;
    }
    return kNotFound;
}

void MapSceneManager::OpenPopUp(const std::string& VillageName) {
    if (engine::ScrollView* area = Scrollview.get()) {
        area->setVerticalNormalizedPosition(SavedPosition);
    }
    if (engine::Text* shown = Description.get()) {
        shown->text = describe(VillageName);
    }
    if (engine::ScreenGroup* popup = PopUp.get()) {
        engine::fade(*popup, 1, kFadeSeconds);
        popup->interactable = true;
        popup->blocksInput = true;
    }
}

void MapSceneManager::ClosePopUp() {
    if (engine::ScreenGroup* popup = PopUp.get()) {
        engine::fade(*popup, 0, kFadeSeconds);
        // Input is released at once, not when the fade ends, so the popup does not hold up taps
        // for the half second it takes to vanish.
        popup->interactable = false;
        popup->blocksInput = false;
    }
}

void MapSceneManager::reflect(engine::Reflector& r) {
    r.field("PopUp", PopUp);
    r.field("Description", Description);
    r.field("textObjectFinder", textObjectFinder);
    r.field("Scrollview", Scrollview);
    r.field("SavedPosition", SavedPosition);
    r.operation("OpenPopUp", &MapSceneManager::OpenPopUp);
    r.operation("ClosePopUp", &MapSceneManager::ClosePopUp);
}

} // namespace gemsort
