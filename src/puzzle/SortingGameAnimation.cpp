#include "platform/core/World.h"
#include "platform/tween/Jump.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/tween/Shake.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UiTweens.h"
#include "puzzle/ButtonInfo.h"
#include "puzzle/ConnectionInfo.h"
#include "puzzle/SortingGame.h"

#include <array>
#include <random>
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
    const int q = n < 4 ? n : n / 4;
    const float offset = 10.0f * static_cast<float>(q);
    return n % 2 != 0 ? -offset : offset;
}

} // namespace

void SortingGame::fadeHighlights(int slotNum, float alpha) {
    const ButtonInfo* info = pillar(slotNum);
    for (const auto* layer : {&info->pillarLightParent, &info->pillarSourceGlow, &info->pillarSelectColour,
                              &info->pillarSquare1, &info->pillarSquare2, &info->pillarDestGlow}) {
        fadeImageOn(layer->get(), alpha, 0.5f);
    }
}

void SortingGame::setPillarClicked(int slotNum, bool clicked) {
    if (auto* animator = pillar(slotNum)->getComponent<engine::Animator>()) {
        animator->setBool("isPillarClicked", clicked);
    }
}

void SortingGame::placeHome(int slotNum, int k) {
    engine::Object* gem = gemOf(slotNum, k);
    const engine::Object* glow = glowOf(slotNum, k);
    if (gem && glow) {
        gem->setParent(glow->parent(), true);
        gem->setWorldPosition(glow->worldPosition());
    }
}

void SortingGame::SelectPillarAnim(int slotNum) {
    if (!isPillar(slotNum)) {
        return;
    }
    landGemsInFlight();
    for (int s = 0; s < slots(); ++s) {
        ForceReset(s);
    }
    animationCompleted_ = false;
    const ButtonInfo* info = pillar(slotNum);
    for (const auto* layer : {&info->pillarLightParent, &info->pillarSourceGlow, &info->pillarSelectColour,
                              &info->pillarSquare1, &info->pillarSquare2}) {
        fadeImageOn(layer->get(), 1, 0.5f);
    }
    playClip(kPillarLit);
    setPillarClicked(slotNum, true);
    const engine::Object* centre = info->center.get();
    if (!centre) {
        return;
    }
    for (int k = 0; k < curState()[static_cast<size_t>(slotNum)]; ++k) {
        if (engine::Object* gem = gemOf(slotNum, k)) {
            GemAnimation(*gem, k, centre->worldPosition());
        }
    }
}

void SortingGame::GemAnimation(engine::Object& pillarGem, int gemNum, engine::Vec3 centerPos) {
    engine::moveWorld(pillarGem,
                      {centerPos.x + hoverOffset(gemNum), centerPos.y + 50, pillarGem.localPosition().z}, 1);
    const engine::Vec3 l = pillarGem.localPosition();
    std::uniform_real_distribution<float> bobSeconds(1.0f, 2.0f);
    engine::moveLocal(pillarGem, {0, l.y - 75, l.z}, bobSeconds(engine::TweenManager::of(world()).random()))
        .setRelative()
        .setAdditive()
        .setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopType::Yoyo);
}

void SortingGame::ForceReset(int slotNum) {
    if (!isPillar(slotNum)) {
        return;
    }
    fadeHighlights(slotNum, 0);
    setPillarClicked(slotNum, false);
    for (int k = 0; k < curState()[static_cast<size_t>(slotNum)]; ++k) {
        engine::Object* gem = gemOf(slotNum, k);
        if (!gem || !glowOf(slotNum, k)) {
            continue;
        }
        engine::killTweens(*gem);
        placeHome(slotNum, k);
        gem->setActive(true);
        animationCompleted_ = true;
    }
}

void SortingGame::ResetPillarAnim(int slotNum, bool outofgem) {
    if (!isPillar(slotNum)) {
        return;
    }
    fadeHighlights(slotNum, 0);
    setPillarClicked(slotNum, false);
    animationCompleted_ = false;
    const int32_t before = curState()[static_cast<size_t>(slotNum)];
    const engine::Handle<SortingGame> self(this);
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
                SortingGame* game = self.get();
                if (!game || game->curState()[static_cast<size_t>(slotNum)] != before) {
                    return;
                }
                if (engine::Object* gemAtRest = moving.get()) {
                    gemAtRest->setActive(true);
                }
                game->animationCompleted_ = true;
            });
    }
    if (before == 0) {
        animationCompleted_ = true;
    }
    if (outofgem) {
        animationCompleted_ = false;
    }
}

std::string SortingGame::GetAnimParameter(const engine::Object& gameObject) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> arrows{{
        {"ConnectionRight", "Show_ArrowRight"},
        {"ConnectionLeft", "Show_ArrowLeft"},
        {"ConnectionTop", "Show_ArrowTop"},
        {"ConnectionBottom", "Show_ArrowBottom"},
        {"ConnectionTopRight", "Show_ArrowTopRight"},
        {"ConnectionBottomRight", "Show_ArrowBottomRight"},
    }};
    for (const auto& [piece, parameter] : arrows) {
        if (gameObject.name() == piece) {
            return std::string(parameter);
        }
    }
    return {};
}

void SortingGame::ArrowsAnim(bool toPlay) {
    for (int s = 0; s < slots(); ++s) {
        const ButtonInfo* info = pillar(s);
        auto* animator = info ? info->getComponent<engine::Animator>() : nullptr;
        if (!animator) {
            continue;
        }
        for (const auto& connection : info->connections) {
            if (!connection || !connection->activeInHierarchy()) {
                continue;
            }
            const std::string parameter = GetAnimParameter(*connection);
            if (parameter.empty()) {
                continue;
            }
            animator->setBool(parameter, toPlay);
            const auto* piece = connection->getComponent<ConnectionInfo>();
            const auto direction = piece ? piece->arrowsDirection : ArrowsDirectionENUM::BOTH;
            animator->setBool(parameter + "_Uni_Left", direction == ArrowsDirectionENUM::LEFT && toPlay);
            animator->setBool(parameter + "_Uni_Right", direction == ArrowsDirectionENUM::RIGHT && toPlay);
        }
    }
}

void SortingGame::MoveGemsAnim(int slotFrom, int slotTo, int moveBeansCount) {
    const int firstMoving = curState()[static_cast<size_t>(slotFrom)];
    const int firstPlace = curState()[static_cast<size_t>(slotTo)] - moveBeansCount;
    const engine::Handle<SortingGame> self(this);
    std::erase_if(jumps_, [](const engine::Tween& jump) { return !jump.isActive(); });
    for (int i = 0; i < moveBeansCount; ++i) {
        engine::Object* gem = gemOf(slotFrom, firstMoving + i);
        const engine::Object* place = glowOf(slotTo, firstPlace + i);
        if (!gem || !place) {
            TimedReset(slotFrom, slotTo, moveBeansCount);
            continue;
        }
        const engine::Handle<engine::Object> moving(gem);
        const engine::Handle<engine::Object> home(gem->parent());
        engine::killTweens(*gem);
        engine::Tween jump = engine::jumpTo(*gem, place->worldPosition(), -8, 1, 1);
        jump.setEase(engine::Ease::InOutSine)
            .onStart([self, moving] {
                SortingGame* game = self.get();
                engine::Object* flying = moving.get();
                if (!game || !flying) {
                    return;
                }
                game->playClip(kGemJumps);
                game->animationCompleted_ = false;
                if (engine::Object* foreground = game->world().findByName("Foreground")) {
                    flying->setParent(foreground, true);
                }
                game->failed_ = true;
            })
            .onComplete([self, moving, home, slotFrom, slotTo, moveBeansCount] {
                SortingGame* game = self.get();
                engine::Object* landed = moving.get();
                if (!game || !landed) {
                    return;
                }
                game->failed_ = false;
                game->playClip(kGemLands);
                game->TimedReset(slotFrom, slotTo, moveBeansCount);
                landed->setActive(false);
                landed->setParent(home.get(), true);
                game->ResetPillarAnim(slotFrom, false);
                game->ResetPillarAnim(slotTo, false);
            });
        jumps_.push_back(jump);
    }
}

void SortingGame::landGemsInFlight() {
    // Landing may start nothing new, but it runs the actions of each jump,
    // so the list is taken first.
    std::vector<engine::Tween> flying;
    flying.swap(jumps_);
    for (engine::Tween& jump : flying) {
        jump.complete();
    }
}

void SortingGame::TimedReset(int slotFrom, int slotTo, int moveBeansCount) {
    const int destination = curState()[static_cast<size_t>(slotTo)];
    for (int k = destination - moveBeansCount; k < destination; ++k) {
        engine::Object* gem = gemOf(slotTo, k);
        engine::Object* glow = glowOf(slotTo, k);
        if (!gem || !glow) {
            for (int s = 0; s < slots(); ++s) {
                ForceReset(s);
            }
            continue;
        }
        gem->setActive(true);
        glow->setActive(true);
        flash(*glow);
    }
    const auto& gems = pillarGems_[static_cast<size_t>(slotFrom)];
    for (int k = curState()[static_cast<size_t>(slotFrom)]; k < static_cast<int>(gems.size()); ++k) {
        placeHome(slotFrom, k);
        if (engine::Object* gem = gemOf(slotFrom, k)) {
            gem->setActive(false);
        }
    }
}

void SortingGame::flash(engine::Object& glow) {
    if (auto* image = glow.getComponent<engine::Image>()) {
        engine::killTweens(*image);
        image->setAlpha(1);
        engine::fade(*image, 0, 1);
    }
}

engine::Routine SortingGame::EndPillarAnimation() {
    while (!animationCompleted_) {
        co_await engine::nextFrame();
    }
    if (currentPillarClicked_ >= 0 && static_cast<size_t>(currentPillarClicked_) < pillarGems_.size()) {
        for (const auto& gem : pillarGems_[static_cast<size_t>(currentPillarClicked_)]) {
            if (gem) {
                engine::completeTweens(*gem);
                gem->setActive(false);
            }
        }
    }
    const engine::Handle<SortingGame> self(this);
    for (const auto& button : uiSlots_) {
        if (!button) {
            continue;
        }
        engine::Object& pillarObject = button->object();
        for (const auto& child : pillarObject.children()) {
            if (!child->activeSelf() || child->name().find("Connection") == std::string::npos) {
                continue;
            }
            const engine::Handle<engine::Object> piece(child.get());
            fadeImageOn(child.get(), 0, 0.4f).onComplete([piece] {
                if (engine::Object* gone = piece.get()) {
                    gone->setActive(false);
                }
            });
        }
        engine::shakePosition(pillarObject, 2, engine::ShakeSettings{3, 30, 90, false, true}).onStart([self] {
            if (SortingGame* game = self.get()) {
                game->playClipLast(kPillarShake);
            }
        });
        engine::moveLocalY(pillarObject, -1500, 5);
    }
    co_await engine::seconds(1.5);
    ShowLevelComplete();
    playClip(kLevelCompleteShown);
    co_await engine::nextFrame();
}

} // namespace gemsort
