#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenGroup.h"

#include <cstdint>
#include <vector>

namespace gemsort {

class PuzzleDriver;
class SoundManager;

// The paged how-to-play panel of the puzzle scene. Whenever the panel is
// hidden after a page change it goes back to its first page, so it always
// opens at the beginning.
class HowToPlay : public engine::Behaviour<HowToPlay> {
public:
    static constexpr const char* kTypeName = "HowToPlay";

    // Seconds each half of a page turn takes (out, then in).
    static constexpr float kTurnSeconds = 0.3f;
    // The alpha of the dots of the pages not shown.
    static constexpr float kDimDot = 0.35f;

    // The panel; hidden when its alpha is 0.
    engine::Handle<engine::ScreenGroup> Parent;
    // The pages, in order.
    std::vector<engine::Handle<engine::ScreenGroup>> Pages;
    // One dot per page: the page shown has its dot lit, so the player sees
    // where in the panel they are and how much is left.
    std::vector<engine::Handle<engine::Image>> Dots;
    // The page shown.
    int32_t PageNo = 0;
    // Set once the panel has gone back to its first page; cleared by a turn.
    bool HowTo = false;
    // Taken from "Sorting Game Script" on the first turn.
    engine::Handle<PuzzleDriver> gamemanager;
    // Taken from the persistent manager object on the first turn.
    engine::Handle<SoundManager> manageSound;

    // The panel's next button: plays the page sound and turns to the next
    // page; on the last page, or while a page is turning, only the sound plays.
    void next();

    void reflect(engine::Reflector& r) override;

protected:
    void update() override;

private:
    engine::ScreenGroup* page(int32_t index) const;
    // A hidden panel after a page change goes back to its first page.
    void backToFirstPage();
    void lightDots();

    // Set while a page fades out: a second tap then only sounds, so a quick
    // double tap turns one page and never runs past the last.
    bool turning_ = false;
};

} // namespace gemsort
