/*
 * Shows and animates the gems of a board's pillars. bindPillars ties buttons to pillar numbers and
 * GetGemsFromScene then collects each pillar's gem and glow objects; the other methods work on
 * those lists. Gem k and glow k of a pillar belong together, and the glow marks the place where
 * the gem rests. Gem objects stay with their pillar: a move flies the source's gem over, hides it
 * and shows the destination's own. animationCompleted_ is shared by the selecting, moving and
 * resetting steps, and jumps_ keeps the flights that a new selection must finish first.
 */
#include "puzzle/PillarDriver.h"

#include "platform/core/World.h"
#include "platform/services/Services.h"
#include "platform/tween/Jump.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Shake.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "puzzle/ButtonInfo.h"
#include "puzzle/GemSprites.h"

#include <random>
#include <string>
#include <utility>

namespace gemsort {
namespace {

// Fades the image on a highlight layer or path piece; nothing without one.
engine::Tween fadeImageOn(engine::Object* object, float alpha, float seconds) {
    engine::Image* image = object ? object->getComponent<engine::Image>() : nullptr;
    return image ? engine::fade(*image, alpha, seconds) : engine::Tween();
}

// How far from the hover point gem n floats sideways: the first four spread
// out, later ones pile onto the near places, alternating sides.
float hoverOffset(int n) {
    // Gems 0 to 3 get 0, -10, 20 and -30; gems 4 to 7 get 10, -10, 10 and -10; gem 8 starts again
    // at 20.
    const int q = n < 4 ? n : n / 4;
    const float offset = 10.0f * static_cast<float>(q);
    return n % 2 != 0 ? -offset : offset;
}

// Object k of pillar `slotNum` in a per-pillar list; nullptr outside it.
engine::Object* objectAt(const std::vector<PillarDriver::ObjectList>& lists, int slotNum, int k) {
    // The signs are tested before the casts, which would turn a negative index into a huge one,
    // and slotNum is settled before it is used to reach the inner list.
    if (slotNum < 0 || static_cast<size_t>(slotNum) >= lists.size() || k < 0 ||
        static_cast<size_t>(k) >= lists[static_cast<size_t>(slotNum)].size()) {
        return nullptr;
    }
    return lists[static_cast<size_t>(slotNum)][static_cast<size_t>(k)].get();
}

// The name of an image's sprite, whether named in data or made in code.
std::string spriteName(const engine::Image& image) {
    if (!image.sprite.name().empty()) {
        return image.sprite.name();
    }
    const engine::Sprite* sprite = image.sprite.get();
    return sprite ? sprite->name : std::string();
}

} // namespace

ButtonInfo* PillarDriver::pillar(int slotNum) const {
    // A number inside the range can still give nullptr, since uiSlots_ has one entry per button
    // and those beyond the pillars stay empty.
    if (slotNum < 0 || static_cast<size_t>(slotNum) >= uiSlots_.size()) {
        return nullptr;
    }
    engine::Button* button = uiSlots_[static_cast<size_t>(slotNum)].get();
    return button ? button->getComponent<ButtonInfo>() : nullptr;
}

engine::Object* PillarDriver::gemOf(int slotNum, int k) const {
    return objectAt(pillarGems_, slotNum, k);
}

engine::Object* PillarDriver::glowOf(int slotNum, int k) const {
    return objectAt(pillarGemGlows_, slotNum, k);
}

// Fills uiSlots_ by buttonId and not by scene order: if the third button found has buttonId 0, it
// becomes pillar 0. Must run before the methods that reach a pillar through pillar().
engine::Result<void> PillarDriver::bindPillars(engine::Object& board, int pillars) {
    const auto buttons = board.getComponentsInChildren<engine::Button>();
    if (buttons.size() < static_cast<size_t>(pillars)) {
        return engine::fail(std::to_string(buttons.size()) + " pillar buttons for " +
                            std::to_string(pillars) + " pillars");
    }
    uiSlots_.assign(buttons.size(), {});
    const engine::Handle<PillarDriver> self(this);
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Buttons beyond the pillar count need a ButtonInfo too, because their click listener also
        // passes on its id.
        const ButtonInfo* info = buttons[i]->getComponent<ButtonInfo>();
        if (!info) {
            return engine::fail("button " + buttons[i]->object().name() + " has no ButtonInfo");
        }
        const int id = info->buttonId;
        // The listener keeps a handle and a copy of the id, so a click after the driver is gone
        // does nothing.
        buttons[i]->onClick.addListener([self, id] {
            if (PillarDriver* driver = self.get()) {
                driver->OnSlotClick(id);
            }
        });
        if (i < static_cast<size_t>(pillars)) {
            // The first `pillars` buttons must take different ids from 0 to pillars - 1, which
            // leaves no pillar without a button. For 3 pillars the ids 2, 0, 1 pass, while 2, 0, 2
            // fail at the third button.
            if (id < 0 || id >= pillars || uiSlots_[static_cast<size_t>(id)]) {
                return engine::fail("pillar " + buttons[i]->object().name() + " has buttonId " +
                                    std::to_string(id) + ", not a free pillar of 0 to " +
                                    std::to_string(pillars - 1));
            }
            uiSlots_[static_cast<size_t>(id)] = buttons[i];
        }
    }
    return {};
}

// Appends one gem list and one glow list per pillar, so both members must be empty beforehand for
// index s to mean pillar s.
void PillarDriver::GetGemsFromScene() {
    for (int s = 0; s < pillarCount(); ++s) {
        ObjectList gems;
        ObjectList glows;
        const ButtonInfo* info = pillar(s);
        engine::Object* holder = info ? info->gemsParent.get() : nullptr;
        if (holder) {
            for (engine::Image* image : holder->getComponentsInChildren<engine::Image>(true)) {
                const std::string name = spriteName(*image);
                if (name.empty()) {
                    services().log.line("pillar " + std::to_string(s) + ": image " + image->object().name() +
                                        " under its gems has no sprite");
                }
                // The order in which images are found sets the index: the first gem and the first
                // glow become number 0, and so on. An image without a sprite name is logged above
                // and ends up as None.
                switch (gemPartOf(name)) {
                case GemPart::Gem:
                    gems.emplace_back(&image->object());
                    break;
                case GemPart::Glow:
                    glows.emplace_back(&image->object());
                    break;
                case GemPart::None:
                    break;
                }
            }
        }
        // Pushed even when the pillar has no holder, or the lists of the following pillars would
        // shift down by one.
        pillarGems_.push_back(std::move(gems));
        pillarGemGlows_.push_back(std::move(glows));
    }
}

// Hides the pillar's gem and glow objects; the count and its picture stay as they are.
void PillarDriver::ClearNumAndGems(int slotNum) {
    if (slotNum < 0 || static_cast<size_t>(slotNum) >= pillarGems_.size()) {
        return;
    }
    for (const auto* list :
         {&pillarGems_[static_cast<size_t>(slotNum)], &pillarGemGlows_[static_cast<size_t>(slotNum)]}) {
        for (const auto& object : *list) {
            if (object) {
                object->setActive(false);
            }
        }
    }
}

void PillarDriver::showCount(int slotNum) {
    const ButtonInfo* info = pillar(slotNum);
    engine::Image* number = info ? info->numberSprite.get() : nullptr;
    if (!number) {
        return;
    }
    // The picture's index is the count itself. A negative count becomes huge in the cast and so
    // ends in the log line too.
    const auto count = static_cast<size_t>(pillarCounts()[static_cast<size_t>(slotNum)]);
    if (count >= slotNumberSprites.size()) {
        services().log.line("no count picture for " + std::to_string(count));
        return;
    }
    number->sprite = slotNumberSprites[count];
}

void PillarDriver::showCounts() {
    for (int s = 0; s < pillarCount(); ++s) {
        showCount(s);
        // All gems are hidden first and the counted ones shown again: with a count of 3 and 5 gem
        // objects, gems 0 to 2 are visible. The glows stay hidden.
        ClearNumAndGems(s);
        for (int k = 0; k < pillarCounts()[static_cast<size_t>(s)]; ++k) {
            if (engine::Object* gem = gemOf(s, k)) {
                gem->setActive(true);
            }
        }
    }
}

// Fades all six layers, including pillarDestGlow, which SelectPillarAnim does not light. Callers
// check isPillar first, as the pillar's info is used directly.
void PillarDriver::fadeHighlights(int slotNum, float alpha) {
    const ButtonInfo* info = pillar(slotNum);
    for (const auto* layer : {&info->pillarLightParent, &info->pillarSourceGlow, &info->pillarSelectColour,
                              &info->pillarSquare1, &info->pillarSquare2, &info->pillarDestGlow}) {
        fadeImageOn(layer->get(), alpha, 0.5f);
    }
}

void PillarDriver::setPillarClicked(int slotNum, bool clicked) {
    if (auto* animator = pillar(slotNum)->getComponent<engine::Animator>()) {
        animator->setBool("isPillarClicked", clicked);
    }
}

// Puts gem k back at its glow. The parent is restored along with the position, because a jumping
// gem may have been moved under "Foreground". Without a glow there is no known place, so the gem
// is left alone.
void PillarDriver::placeHome(int slotNum, int k) {
    engine::Object* gem = gemOf(slotNum, k);
    const engine::Object* glow = glowOf(slotNum, k);
    if (gem && glow) {
        gem->setParent(glow->parent(), true);
        gem->setWorldPosition(glow->worldPosition());
    }
}

void PillarDriver::SelectPillarAnim(int slotNum) {
    if (!isPillar(slotNum)) {
        return;
    }
    // Must come before the highlighting below: a jump's completion resets its two pillars, which
    // would fade out the new selection.
    landGemsInFlight();
    for (int s = 0; s < pillarCount(); ++s) {
        ForceReset(s);
    }
    // Set after the loop, because ForceReset sets the flag to true for every pillar whose gems it
    // puts back.
    animationCompleted_ = false;
    const ButtonInfo* info = pillar(slotNum);
    for (const auto* layer : {&info->pillarLightParent, &info->pillarSourceGlow, &info->pillarSelectColour,
                              &info->pillarSquare1, &info->pillarSquare2}) {
        fadeImageOn(layer->get(), 1, 0.5f);
    }
    playPillarSound(PillarSound::Lit);
    setPillarClicked(slotNum, true);
    const engine::Object* centre = info->center.get();
    // Without a centre the pillar is lit but its gems stay at rest.
    if (!centre) {
        return;
    }
    for (int k = 0; k < pillarCounts()[static_cast<size_t>(slotNum)]; ++k) {
        if (engine::Object* gem = gemOf(slotNum, k)) {
            GemAnimation(*gem, k, centre->worldPosition());
        }
    }
}

// Starts two tweens on the gem, a one-second lift to a point 50 above the centre and a bobbing
// motion. With the centre at x 200, gem 1 heads for x 190.
void PillarDriver::GemAnimation(engine::Object& pillarGem, int gemNum, engine::Vec3 centerPos) {
    engine::moveWorld(pillarGem,
                      {centerPos.x + hoverOffset(gemNum), centerPos.y + 50, pillarGem.localPosition().z}, 1);
    const engine::Vec3 l = pillarGem.localPosition();
    std::uniform_real_distribution<float> bobSeconds(1.0f, 2.0f);
    // The random length of 1 to 2 s keeps the gems from bobbing in step. The bob loops until it is
    // killed, so whatever takes the gem over next must call killTweens on it first.
    engine::moveLocal(pillarGem, {0, l.y - 75, l.z}, bobSeconds(engine::TweenManager::of(world()).random()))
        .setRelative()
        .setAdditive()
        .setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopType::Yoyo);
}

// The immediate reset: gems jump home without a tween, while ResetPillarAnim lets them glide. Only
// the counted gems are touched.
void PillarDriver::ForceReset(int slotNum) {
    if (!isPillar(slotNum)) {
        return;
    }
    fadeHighlights(slotNum, 0);
    setPillarClicked(slotNum, false);
    for (int k = 0; k < pillarCounts()[static_cast<size_t>(slotNum)]; ++k) {
        engine::Object* gem = gemOf(slotNum, k);
        if (!gem || !glowOf(slotNum, k)) {
            continue;
        }
        // A tween left alive would pull the gem away from home again after it is placed.
        engine::killTweens(*gem);
        placeHome(slotNum, k);
        gem->setActive(true);
        // Set only when a gem was put back, so an empty pillar leaves the flag as it was.
        animationCompleted_ = true;
    }
}

// Darkens the pillar and lets its gems glide home in one second; the flag turns true as a gem
// arrives, not when this returns.
void PillarDriver::ResetPillarAnim(int slotNum, bool outofgem) {
    if (!isPillar(slotNum)) {
        return;
    }
    fadeHighlights(slotNum, 0);
    setPillarClicked(slotNum, false);
    animationCompleted_ = false;
    // The count at the start is kept so that each arrival can tell whether a move has changed the
    // pillar meanwhile.
    const int32_t before = pillarCounts()[static_cast<size_t>(slotNum)];
    const engine::Handle<PillarDriver> self(this);
    for (int k = 0; k < before; ++k) {
        engine::Object* gem = gemOf(slotNum, k);
        const engine::Object* glow = glowOf(slotNum, k);
        if (!gem || !glow) {
            continue;
        }
        engine::killTweens(*gem);
        const engine::Handle<engine::Object> moving(gem);
        engine::moveLocal(*gem, glow->localPosition(), 1)
            .setEase(engine::Ease::InOutSine)
            .onComplete([self, moving, slotNum, before] {
                PillarDriver* driver = self.get();
                // If 4 gems are gliding and a move takes 2, the count is 2 and no longer 4, so the
                // arrival does nothing and cannot show a gem that has left.
                if (!driver || driver->pillarCounts()[static_cast<size_t>(slotNum)] != before) {
                    return;
                }
                if (engine::Object* gemAtRest = moving.get()) {
                    gemAtRest->setActive(true);
                }
                driver->animationCompleted_ = true;
            });
    }
    // With no gems there is no arrival to set the flag, so it is set here.
    if (before == 0) {
        animationCompleted_ = true;
    }
    if (outofgem) {
        // Overrides the empty-pillar case above; for a pillar with gems, an arrival still sets the
        // flag to true later.
        animationCompleted_ = false;
    }
}

// Expects counts that already include the move. If 2 gems went from a pillar of 5 to a pillar of
// 1, the counts are now 3 and 3: the flying gems are 3 and 4 of the source, and they head for
// places 1 and 2 of the destination.
void PillarDriver::MoveGemsAnim(int slotFrom, int slotTo, int moveBeansCount) {
    const int firstMoving = pillarCounts()[static_cast<size_t>(slotFrom)];
    const int firstPlace = pillarCounts()[static_cast<size_t>(slotTo)] - moveBeansCount;
    const engine::Handle<PillarDriver> self(this);
    // Finished jumps are dropped here, so the list does not grow with every move.
    std::erase_if(jumps_, [](const engine::Tween& jump) { return !jump.isActive(); });
    for (int i = 0; i < moveBeansCount; ++i) {
        engine::Object* gem = gemOf(slotFrom, firstMoving + i);
        const engine::Object* place = glowOf(slotTo, firstPlace + i);
        if (!gem || !place) {
            // With no gem to fly or no place to fly to, the result of the move is shown at once.
            TimedReset(slotFrom, slotTo, moveBeansCount);
            continue;
        }
        const engine::Handle<engine::Object> moving(gem);
        // The parent is noted before the jump starts, because onStart may change it and onComplete
        // has to restore it.
        const engine::Handle<engine::Object> home(gem->parent());
        // Ends the hover bob, which would otherwise keep moving the gem during its jump.
        engine::killTweens(*gem);
        engine::Tween jump = engine::jumpTo(*gem, place->worldPosition(), -8, 1, 1);
        jump.setEase(engine::Ease::InOutSine)
            .onStart([self, moving] {
                PillarDriver* driver = self.get();
                engine::Object* flying = moving.get();
                if (!driver || !flying) {
                    return;
                }
                driver->playPillarSound(PillarSound::GemJumps);
                driver->animationCompleted_ = false;
                if (engine::Object* foreground = driver->world().findByName("Foreground")) {
                    flying->setParent(foreground, true);
                }
                driver->failed_ = true;
            })
            .onComplete([self, moving, home, slotFrom, slotTo, moveBeansCount] {
                PillarDriver* driver = self.get();
                engine::Object* landed = moving.get();
                if (!driver || !landed) {
                    return;
                }
                driver->failed_ = false;
                driver->playPillarSound(PillarSound::GemLands);
                // Shows the destination's own gems before the flying one is hidden below, so the
                // arrived gem seems to stay in place.
                driver->TimedReset(slotFrom, slotTo, moveBeansCount);
                landed->setActive(false);
                landed->setParent(home.get(), true);
                driver->ResetPillarAnim(slotFrom, false);
                driver->ResetPillarAnim(slotTo, false);
            });
        jumps_.push_back(jump);
    }
}

void PillarDriver::landGemsInFlight() {
    // Landing may start nothing new, but it runs the actions of each jump,
    // so the list is taken first.
    std::vector<engine::Tween> flying;
    // Completing a jump runs its onComplete action, which resets both pillars; jumps_ is already
    // empty by then.
    flying.swap(jumps_);
    for (engine::Tween& jump : flying) {
        jump.complete();
    }
}

// Brings both pillars to the picture their counts ask for. It runs for each landing gem and
// handles the whole group each time, so repeating it must give the same result.
void PillarDriver::TimedReset(int slotFrom, int slotTo, int moveBeansCount) {
    const int destination = pillarCounts()[static_cast<size_t>(slotTo)];
    // With a destination count of 3 after a move of 2, this covers places 1 and 2, the ones just
    // filled.
    for (int k = destination - moveBeansCount; k < destination; ++k) {
        engine::Object* gem = gemOf(slotTo, k);
        engine::Object* glow = glowOf(slotTo, k);
        if (!gem || !glow) {
            // When an object is missing, every pillar is put back at rest instead of showing this
            // place.
            for (int s = 0; s < pillarCount(); ++s) {
                ForceReset(s);
            }
            continue;
        }
        gem->setActive(true);
        glow->setActive(true);
        flash(*glow);
    }
    const auto& gems = pillarGems_[static_cast<size_t>(slotFrom)];
    // Everything from the new count upwards has left the source. Each gem is taken home before it
    // is hidden, so it is in place when a later move shows it again.
    for (int k = pillarCounts()[static_cast<size_t>(slotFrom)]; k < static_cast<int>(gems.size()); ++k) {
        placeHome(slotFrom, k);
        if (engine::Object* gem = gemOf(slotFrom, k)) {
            gem->setActive(false);
        }
    }
}

void PillarDriver::flash(engine::Object& glow) {
    if (auto* image = glow.getComponent<engine::Image>()) {
        // A fade left from an earlier landing would compete with the new one, so it is killed
        // before the glow is set to full.
        engine::killTweens(*image);
        image->setAlpha(1);
        engine::fade(*image, 0, 1);
    }
}

void PillarDriver::sinkPillars(float sinkSeconds) {
    const engine::Handle<PillarDriver> self(this);
    for (const auto& button : uiSlots_) {
        if (!button) {
            continue;
        }
        engine::Object& pillarObject = button->object();
        for (const auto& child : pillarObject.children()) {
            // Only active children with "Connection" in their name fade; the match is
            // case-sensitive, and the other children sink with the pillar.
            if (!child->activeSelf() || child->name().find("Connection") == std::string::npos) {
                continue;
            }
            // The fade may outlast the piece, so its action holds a handle instead of a pointer.
            const engine::Handle<engine::Object> piece(child.get());
            fadeImageOn(child.get(), 0, 0.4f).onComplete([piece] {
                if (engine::Object* gone = piece.get()) {
                    gone->setActive(false);
                }
            });
        }
        // The shake and the sink start together on the same object, and the sound is requested
        // once per pillar. The caller's time sets the length of the sink only.
        engine::shakePosition(pillarObject, 2, engine::ShakeSettings{3, 30, 90, false, true}).onStart([self] {
            if (PillarDriver* driver = self.get()) {
                driver->playPillarSound(PillarSound::Shakes);
            }
        });
        engine::moveLocalY(pillarObject, -1500, sinkSeconds);
    }
}

} // namespace gemsort
