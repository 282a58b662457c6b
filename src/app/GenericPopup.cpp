/*
 * Opens and closes a popup's screen group and records the player's answer to the rating prompt.
 * OpenPopup either starts a countdown, which update runs down until it calls ClosePopup, or dims
 * the main screen and stays open until a button closes it. CheckRange uses the second way and
 * keeps its progress in the preferences.
 */
#include "app/GenericPopup.h"

#include "base/AnalyticsEvents.h"
#include "base/PrefKeys.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/data/PreferenceStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenGroup.h"

namespace gemsort {

engine::ScreenGroup* GenericPopup::ownGroup() {
    Popup = getComponent<engine::ScreenGroup>();
    if (!Popup) {
        services().log.line("GenericPopup on " + object().name() + ": no screen group of its own");
    }
    return Popup.get();
}

void GenericPopup::show() {
    if (engine::ScreenGroup* group = ownGroup()) {
        group->show();
    }
}

void GenericPopup::hide() {
    if (engine::ScreenGroup* group = ownGroup()) {
        group->hide();
    }
}

void GenericPopup::OpenPopup(bool autoclose) {
    if (autoclose) {
        show();
        animate = true;
        // Reloaded on each timed opening, so opening again during a countdown starts it afresh.
        tempT = Timer;
        return;
    }
    if (engine::ScreenGroup* main = MainCanvas.get()) {
        main->alpha = 0;
    }
    show();
}

void GenericPopup::update() {
    if (!animate) {
        return;
    }
    // With Timer at 2 and frames of 0.5 seconds, tempT goes 1.5, 1, 0.5, 0 and the fourth update
    // closes the popup. A Timer of 0 closes it at the next update.
    tempT -= world().time().deltaTime;
    if (tempT <= 0) {
        ClosePopup();
    }
}

void GenericPopup::ClosePopup() {
    hide();
    // Stops the countdown; left set, update would close the popup and log the event again every
    // frame.
    animate = false;
    AnalyticsEvents::NoThanksClicked.log(services().analytics, 1);
}

void GenericPopup::ClosePopUpYES() {
    // CheckRange tests only that this key is present, so writing it ends the prompts.
    PrefKeys::RatedR.set(services().prefs, 1);
    hide();
    animate = false;
    AnalyticsEvents::RateUsClicked.log(services().analytics, 1);
}

void GenericPopup::ClosePopupWithout() {
    if (engine::ScreenGroup* main = MainCanvas.get()) {
        main->alpha = 1;
    }
    hide();
}

void GenericPopup::CheckRange() {
    engine::PreferenceStore& prefs = services().prefs;
    if (PrefKeys::RatedR.isPresent(prefs)) {
        return;
    }
    for (const int milestone : kRatingMilestones) {
        const IntPref shown = PrefKeys::ratingPromptShown(milestone);
        // A level whose solved key is missing counts as solved.
        if (!shown.isPresent(prefs) && PrefKeys::levelSolved(milestone).get(prefs, 1) == 1) {
            // The key's presence marks the milestone as asked, so the stored 0 is enough.
            shown.set(prefs, 0);
            OpenPopup(false);
            // One prompt per call: if 15 and 45 are both due, 15 opens now and 45 waits for a
            // later call.
            return;
        }
    }
}

void GenericPopup::reflect(engine::Reflector& r) {
    r.field("Timer", Timer);
    r.field("Popup", Popup);
    r.field("animate", animate);
    r.field("tempT", tempT);
    r.field("StartButton", StartButton);
    r.field("ButtonToSet", ButtonToSet);
    r.field("MainCanvas", MainCanvas);
    r.operation("OpenPopup", &GenericPopup::OpenPopup);
    r.operation("ClosePopup", &GenericPopup::ClosePopup);
    r.operation("ClosePopUpYES", &GenericPopup::ClosePopUpYES);
    r.operation("ClosePopupWithout", &GenericPopup::ClosePopupWithout);
    r.operation("CheckRange", &GenericPopup::CheckRange);
}

} // namespace gemsort
