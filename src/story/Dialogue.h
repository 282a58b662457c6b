#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <string>

namespace gemsort {

// One line of a dialogue page: who speaks, the text id of what they say, and
// how the page looks while it shows. Texts are never stored here, only keys
// into the language table.
struct Dialogue {
    // Speaker key: "Narrator" in it makes a narrator line, "You" a player
    // line, anything else a character line. Also the text id of the name.
    std::string name;
    // Text id of the line; its own length sets how long the reveal takes.
    std::string dialogue;
    // Portrait for this line; empty keeps the one on show.
    engine::Asset<engine::Sprite> characterSprite;
    // Expression overlay; a name with "empty" in it is a blank one.
    engine::Asset<engine::Sprite> Expressions;
    // An object of the page copied in place of the page's background while
    // the line shows; none shows the page's own.
    engine::Handle<engine::Object> bgObject;
    // Index into the page's clips of the sound played as the line starts.
    int32_t SelectedClipID = 0;

    void reflect(engine::Reflector& r) {
        r.field("name", name);
        r.field("dialogue", dialogue);
        r.field("characterSprite", characterSprite);
        r.field("Expressions", Expressions);
        r.field("bgObject", bgObject);
        r.field("SelectedClipID", SelectedClipID);
    }

    // The kinds of line, by case-sensitive parts of the speaker key.
    bool isNarrator() const { return name.find("Narrator") != std::string::npos; }
    bool isPlayer() const { return name.find("You") != std::string::npos; }
};

} // namespace gemsort
