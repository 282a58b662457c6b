/*
 * Drives a paged panel: update() rewinds it to page 0 while it is hidden and refreshes the dots,
 * and next() turns a page with two chained fades. HowTo joins the two, since next() clears it and
 * the rewind sets it, so a hidden panel is rewound once and not on every update.
 */
#include "puzzle/HowToPlay.h"

#include "app/DriverSound.h"
#include "app/PuzzleDriver.h"
#include "audio/SoundManager.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiTweens.h"
#include "puzzle/SortingGame.h"

namespace gemsort {

void HowToPlay::update() {
    backToFirstPage();
    lightDots();
}

void HowToPlay::backToFirstPage() {
    const engine::ScreenGroup* panel = Parent.get();
    // The alpha must be exactly 0, so a panel that is still fading out keeps its page.
    if (!panel || panel->alpha != 0 || HowTo) {
        return;
    }
    // A turn still running would finish on a page of its own once the panel
    // is back on its first: it is dropped.
    turning_ = false;
    for (const auto& each : Pages) {
        if (each) {
            // A fade left running would overwrite the alpha set on the next line.
            engine::killTweens(*each);
            each->alpha = 0;
        }
    }
    PageNo = 0;
    HowTo = true;
    if (engine::ScreenGroup* first = page(0)) {
        first->alpha = 1;
    }
}

void HowToPlay::next() {
    HowTo = false;
    playDriverSound(world(), gamemanager, manageSound, kRestart, "HowToPlay");
    // With three pages the last index is 2, so PageNo 2 stops here. The size is made signed before
    // the subtraction, so an empty list gives -1 and stops too.
    if (turning_ || PageNo >= static_cast<int32_t>(Pages.size()) - 1) {
        return;
    }
    engine::ScreenGroup* shown = page(PageNo);
    if (!shown) {
        return;
    }
    turning_ = true;
    // The fade may outlast this component, so its action holds a handle and looks the panel up
    // again.
    const engine::Handle<HowToPlay> self(this);
    engine::fade(*shown, 0, kTurnSeconds).onComplete([self] {
        HowToPlay* panel = self.get();
        if (!panel) {
            return;
        }
        panel->turning_ = false;
        panel->PageNo += 1;
        if (engine::ScreenGroup* coming = panel->page(panel->PageNo)) {
            engine::fade(*coming, 1, kTurnSeconds);
        }
    });
}

// The dot of the page shown lights as the turn ends, with the page coming in.
void HowToPlay::lightDots() {
    for (size_t i = 0; i < Dots.size(); ++i) {
        if (engine::Image* dot = Dots[i].get()) {
            dot->setAlpha(static_cast<int32_t>(i) == PageNo ? 1 : kDimDot);
        }
    }
}

engine::ScreenGroup* HowToPlay::page(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= Pages.size()) {
        return nullptr;
    }
    return Pages[static_cast<size_t>(index)].get();
}

void HowToPlay::reflect(engine::Reflector& r) {
    r.field("Parent", Parent);
    r.field("Pages", Pages);
    r.field("Dots", Dots);
    r.field("PageNo", PageNo);
    r.field("HowTo", HowTo);
    r.field("gamemanager", gamemanager);
    r.field("manageSound", manageSound);
    r.operation("next", &HowToPlay::next);
}

} // namespace gemsort
