/*
 * Turns a label's settings into styled runs for drawing and lists its fields for reflection.
 * runs() builds one base style from the component's own fields, then either wraps the whole text
 * in it or lets parseRichText start from it.
 */
#include "platform/ui/Text.h"

#include "platform/core/Reflect.h"

namespace engine {

// The names stand in the order of the FontStyle enumerators and must keep it, so that Italic,
// value 2, is names[2]. The list is built on the first call and the reference stays valid
// afterwards.
const std::vector<std::string>& fontStyleNames() {
    static const std::vector<std::string> names{"Normal", "Bold", "Italic", "BoldItalic"};
    return names;
}

const std::vector<std::string>& textAlignmentNames() {
    static const std::vector<std::string> names{"TopLeft", "Top",        "TopRight", "Left",       "Center",
                                                "Right",   "BottomLeft", "Bottom",   "BottomRight"};
    return names;
}

std::vector<TextRun> Text::runs() const {
    const TextStyle base{.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldItalic,
                         .italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldItalic,
                         .color = color,
                         .size = fontSize};
    // With markup off, tags stay in the text as ordinary characters. Empty text gives no runs at
    // all rather than one empty run.
    if (!richText) {
        return text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text, base}};
    }
    return parseRichText(text, base);
}

void Text::reflect(Reflector& r) {
    reflectGraphic(r);
    r.field("text", text);
    r.field("fontRole", fontRole, fontRoleNames());
    r.field("font", font);
    r.field("fontSize", fontSize);
    r.field("fontStyle", fontStyle, fontStyleNames());
    r.field("alignment", alignment, textAlignmentNames());
    r.field("rightToLeft", rightToLeft);
    r.field("richText", richText);
}

} // namespace engine
