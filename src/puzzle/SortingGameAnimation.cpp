/*
 * Gives the sorting board its sounds, its connection arrows and its closing sequence. ArrowsAnim
 * walks the pillars and turns each active connection's object name into animator flags through
 * GetAnimParameter. EndPillarAnimation is a coroutine that waits on animationCompleted_, so
 * whatever moves the gems must set that flag before the level can close.
 */
#include "platform/tween/TweenManager.h"
#include "platform/ui/Animator.h"
#include "puzzle/ButtonInfo.h"
#include "puzzle/ConnectionInfo.h"
#include "puzzle/SortingGame.h"

#include <array>
#include <utility>

namespace gemsort {

void SortingGame::playPillarSound(PillarSound sound) {
    switch (sound) {
    case PillarSound::Lit:
        playClip(kPillarLit);
        break;
    case PillarSound::GemJumps:
        playClip(kGemJumps);
        break;
    case PillarSound::GemLands:
        playClip(kGemLands);
        break;
    case PillarSound::Shakes:
        playClipLast(kPillarShake);
        break;
    }
}

// Object names must match the table exactly; an unlisted name gives an empty string, which
// ArrowsAnim takes as "no arrow here".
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
            // With toPlay true, a ConnectionRight piece set to LEFT gets Show_ArrowRight and
            // Show_ArrowRight_Uni_Left true and _Uni_Right false. A piece without ConnectionInfo
            // counts as BOTH, so neither _Uni_ flag is raised.
            const auto* piece = connection->getComponent<ConnectionInfo>();
            const auto direction = piece ? piece->arrowsDirection : ArrowsDirectionENUM::BOTH;
            animator->setBool(parameter + "_Uni_Left", direction == ArrowsDirectionENUM::LEFT && toPlay);
            animator->setBool(parameter + "_Uni_Right", direction == ArrowsDirectionENUM::RIGHT && toPlay);
        }
    }
}

engine::Routine SortingGame::EndPillarAnimation() {
    while (!animationCompleted_) {
        co_await engine::nextFrame();
    }
    // The index stays negative until a pillar has been clicked, so it is checked before the cast
    // to size_t.
    if (currentPillarClicked_ >= 0 && static_cast<size_t>(currentPillarClicked_) < pillarGems_.size()) {
        for (const auto& gem : pillarGems_[static_cast<size_t>(currentPillarClicked_)]) {
            if (gem) {
                // Running tweens are ended before the gem is hidden.
                engine::completeTweens(*gem);
                gem->setActive(false);
            }
        }
    }
    sinkPillars(5);
    co_await engine::seconds(1.5);
    ShowLevelComplete();
    playClip(kLevelCompleteShown);
    co_await engine::nextFrame();
}

} // namespace gemsort
