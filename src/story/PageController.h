#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <vector>

namespace engine {
class Image;
class ScreenGroup;
} // namespace engine

namespace gemsort {

// A paged viewer: one page on show at a time, a dot per page marking which,
// and forward and back controls that wrap around at either end.
class PageController : public engine::Behaviour<PageController> {
public:
    static constexpr const char* kTypeName = "PageController";

    std::vector<engine::Handle<engine::ScreenGroup>> PagesGoesHere;
    // One dot per page; may be empty.
    std::vector<engine::Handle<engine::Image>> PageKnobGoesHere;
    engine::Asset<engine::Sprite> PageKnobSelected;
    engine::Asset<engine::Sprite> PageKnobDeselected;
    // The page on show.
    int32_t CurrentPage = 0;

    // The next page, the first after the last.
    void PageForward();
    // The page before, the last before the first.
    void PageBacksward();

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;

private:
    // Shows CurrentPage alone and marks its dot.
    void refresh();
};

} // namespace gemsort
