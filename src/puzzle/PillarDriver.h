#pragma once

#include "app/PuzzleDriver.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "puzzle/LevelText.h"

#include <vector>

namespace gemsort {

class ButtonInfo;

// What the puzzle driver and the tutorial driver share: the pillar buttons of
// a board, each pillar's gem and glow objects, and the animation that shows a
// change of counts on them. Each driver keeps its own counts and rules and
// says which sounds the animation's moments make.
class PillarDriver : public PuzzleDriver {
public:
    using ObjectList = std::vector<engine::Handle<engine::Object>>;

    // Entry c pictures the count c.
    std::vector<engine::Asset<engine::Sprite>> slotNumberSprites;

    // A tap on pillar `slotNum`; bound to every pillar button.
    virtual void OnSlotClick(int slotNum) = 0;

    // The gems of the last reset have come to rest.
    bool AnimationCompleted() const { return animationCompleted_; }
    // A gem jump is in the air.
    bool Failed() const { return failed_; }
    // Entry i: the button of pillar i.
    const std::vector<engine::Handle<engine::Button>>& uiSlots() const { return uiSlots_; }
    // Per pillar, its gem objects and their glows, in layout order.
    const std::vector<ObjectList>& pillarGems() const { return pillarGems_; }
    const std::vector<ObjectList>& pillarGemGlows() const { return pillarGemGlows_; }

    // Lights a pillar and lifts its gems to hover above it.
    void SelectPillarAnim(int slotNum);
    // Dims a pillar and tweens its gems home; `outofgem` marks a refused move.
    void ResetPillarAnim(int slotNum, bool outofgem);
    // Dims a pillar and puts its gems home at once.
    void ForceReset(int slotNum);
    // Lifts one gem to hover and bob above a point.
    void GemAnimation(engine::Object& pillarGem, int gemNum, engine::Vec3 centerPos);
    // Shows a move whose counts are already applied: the source's top gems
    // jump onto the destination's new places.
    void MoveGemsAnim(int slotFrom, int slotTo, int moveBeansCount);

protected:
    // The moments of the animation that make a sound; each driver plays its
    // own clip for each, or none.
    enum class PillarSound { Lit, GemJumps, GemLands, Shakes };

    // The counts the pillars show now.
    virtual const IntList& pillarCounts() const = 0;
    virtual void playPillarSound(PillarSound sound) = 0;

    int pillarCount() const { return static_cast<int>(pillarCounts().size()); }
    ButtonInfo* pillar(int slotNum) const;
    engine::Object* gemOf(int slotNum, int k) const;
    engine::Object* glowOf(int slotNum, int k) const;
    bool isPillar(int slotNum) const { return slotNum >= 0 && slotNum < pillarCount() && pillar(slotNum); }

    // Binds the pillar buttons under `board` to OnSlotClick and fills
    // uiSlots; fails when the board does not hold `pillars` distinct pillars.
    engine::Result<void> bindPillars(engine::Object& board, int pillars);
    // Collects each pillar's gem and glow objects, appending to the lists.
    void GetGemsFromScene();
    // Hides every gem and glow of one pillar.
    void ClearNumAndGems(int slotNum);
    // Gives a pillar the picture of its count.
    void showCount(int slotNum);
    // Shows the first `count` gems of every pillar, the rest hidden, with
    // their count pictures.
    void showCounts();

    // Shows the moved gems at the destination and tidies the source.
    void TimedReset(int slotFrom, int slotTo, int moveBeansCount);
    // Lands every gem still in the air at once, with its landing's sound,
    // flash and resets, so a board brought to rest has nothing flying.
    void landGemsInFlight();
    // The end of a solved board: every pillar's paths fade, it shakes and
    // sinks out of view over `sinkSeconds`.
    void sinkPillars(float sinkSeconds);

    std::vector<engine::Handle<engine::Button>> uiSlots_;
    std::vector<ObjectList> pillarGems_;
    std::vector<ObjectList> pillarGemGlows_;
    bool animationCompleted_ = true;
    bool failed_ = false;

private:
    // The landing flash of a place: its glow comes up and fades over 1 s.
    void flash(engine::Object& glow);
    // Fades the six highlight layers of a pillar.
    void fadeHighlights(int slotNum, float alpha);
    void setPillarClicked(int slotNum, bool clicked);
    // Gem k back at its home place, under its home parent.
    void placeHome(int slotNum, int k);

    // The jumps of the gems that may still be in the air.
    std::vector<engine::Tween> jumps_;
};

} // namespace gemsort
