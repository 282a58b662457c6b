#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <vector>

namespace gemsort {

// One pillar of a board layout: which pillar it is and the parts of its
// picture that the puzzle driver lights, fills and moves. Bound in the
// layout; it has no behaviour of its own.
class ButtonInfo : public engine::Behaviour<ButtonInfo> {
public:
    static constexpr const char* kTypeName = "ButtonInfo";

    // Pillar index on its board, 0 to N-1.
    int32_t buttonId = 0;
    // Highlight layer lit while the pillar is selected.
    engine::Handle<engine::Object> pillarLightParent;
    // Holds the pillar's gem and glow images.
    engine::Handle<engine::Object> gemsParent;
    // Highlight layer of the selected pillar.
    engine::Handle<engine::Object> pillarSourceGlow;
    // Highlight layer of the tapped destination.
    engine::Handle<engine::Object> pillarDestGlow;
    // Further highlight layers lit with the selection.
    engine::Handle<engine::Object> pillarSelectColour;
    engine::Handle<engine::Object> pillarSquare1;
    engine::Handle<engine::Object> pillarSquare2;
    // The path pieces drawn from this pillar.
    std::vector<engine::Handle<engine::Object>> connections;
    // A label for whoever edits the layout.
    engine::Handle<engine::Text> pillarName;
    // Shows the pillar's count picture.
    engine::Handle<engine::Image> numberSprite;
    // The point above which selected gems hover.
    engine::Handle<engine::Object> center;
    // A glow the layout may show; the game leaves it alone.
    engine::Handle<engine::Image> selectedGlow;

    void reflect(engine::Reflector& r) override;
};

} // namespace gemsort
