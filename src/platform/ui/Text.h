#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/FontRole.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

#include <string>
#include <vector>

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };
// Where the text sits in its rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

const std::vector<std::string>& fontStyleNames();
const std::vector<std::string>& textAlignmentNames();

// A label. Its text may carry markup (see parseRichText); laying it out and
// drawing it, right to left where asked, is the drawing side's work.
class Text : public Behaviour<Text, Graphic> {
public:
    static constexpr const char* kTypeName = "Text";

    std::string text;
    FontRole fontRole = FontRole::Normal;
    // A typeface chosen for this text (a language's font); empty leaves the
    // choice to the role.
    Asset<Font> font;
    float fontSize = 36;
    FontStyle fontStyle = FontStyle::Normal;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool rightToLeft = false;
    // Whether tags in the text are markup or shown as written.
    bool richText = true;

    // The text in runs of one style each, the tags applied.
    std::vector<TextRun> runs() const;

    void reflect(Reflector& r) override;
};

} // namespace engine
