/*
 * Reveals a new text over the current one as the tween plays. Each start runs capture, which reads
 * the text and prepares the reveal; apply then turns eased progress into a step and calls the
 * setter only when that step differs from shown_.
 */
#include "platform/tween/TextTween.h"

#include "platform/tween/TextReveal.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenManager.h"

namespace engine {
namespace {

class TextTween final : public TweenCore {
public:
    TextTween(TweenTarget target, std::function<std::string()> get,
              std::function<void(const std::string&)> set, std::string to, float duration, bool richText)
        : TweenCore(std::move(target), duration), get_(std::move(get)), set_(std::move(set)),
          to_(std::move(to)), richText_(richText) {}

private:
    void capture() override {
        reveal_ = TextReveal(get_(), to_, richText_);
        // No step is -1, so the first apply after a start writes its text even at step 0.
        shown_ = -1;
    }

    void apply(float eased) override {
        const int step = eased == 1 ? reveal_.steps() : reveal_.stepAt(eased);
        // A linear reveal of 5 steps thus calls the setter at most 6 times a pass, whatever the
        // frame rate.
        if (step != shown_) {
            shown_ = step;
            set_(reveal_.at(step));
        }
    }

    std::function<std::string()> get_;
    std::function<void(const std::string&)> set_;
    std::string to_;
    bool richText_;
    TextReveal reveal_;
    int shown_ = -1;
};

} // namespace

Tween tweenText(World& world, TweenTarget target, std::function<std::string()> get,
                std::function<void(const std::string&)> set, std::string to, float duration, bool richText) {
    return TweenManager::of(world).add(std::make_shared<TextTween>(
        std::move(target), std::move(get), std::move(set), std::move(to), duration, richText));
}

} // namespace engine
