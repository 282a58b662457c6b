/*
 * Keeps a single index, CurrentPage, and redraws the whole viewer from it: both controls change
 * the index with wrap-around and then call refresh, which start also uses for the first display.
 */
#include "story/PageController.h"

#include "platform/core/Reflect.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenGroup.h"

#include <cstddef>

namespace gemsort {

void PageController::reflect(engine::Reflector& r) {
    r.field("PagesGoesHere", PagesGoesHere);
    r.field("PageKnobGoesHere", PageKnobGoesHere);
    r.field("PageKnobSelected", PageKnobSelected);
    r.field("PageKnobDeselected", PageKnobDeselected);
    r.field("CurrentPage", CurrentPage);
    r.operation("PageForward", &PageController::PageForward);
    r.operation("PageBacksward", &PageController::PageBacksward);
}

void PageController::start() {
    refresh();
}

void PageController::PageForward() {
    const auto pages = static_cast<int32_t>(PagesGoesHere.size());
    // With three pages, page 2 gives 2 + 1 >= 3 and wraps to 0.
    CurrentPage = CurrentPage + 1 >= pages ? 0 : CurrentPage + 1;
    refresh();
}

void PageController::PageBacksward() {
    const auto pages = static_cast<int32_t>(PagesGoesHere.size());
    // With three pages, page 0 wraps to 3 - 1 = 2.
    CurrentPage = CurrentPage <= 0 ? pages - 1 : CurrentPage - 1;
    refresh();
}

void PageController::refresh() {
    for (std::size_t i = 0; i < PagesGoesHere.size(); ++i) {
        const bool shown = static_cast<int32_t>(i) == CurrentPage;
        if (engine::ScreenGroup* page = PagesGoesHere[i].get()) {
            if (shown) {
                page->show();
            } else {
                page->hide();
            }
        }
        // Dots may be fewer than pages; a page without one is still shown or hidden.
        if (i < PageKnobGoesHere.size()) {
            if (engine::Image* dot = PageKnobGoesHere[i].get()) {
                dot->sprite = shown ? PageKnobSelected : PageKnobDeselected;
            }
        }
    }
}

} // namespace gemsort
