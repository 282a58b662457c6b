#pragma once

#include "platform/core/Component.h"

namespace engine {

// A group of interface objects shown, dimmed and made deaf together: its
// alpha multiplies into everything drawn below it, and its two flags are
// and-combined with those of the groups above it. Switching screens and
// popups is showing one group and hiding another.
class ScreenGroup : public Behaviour<ScreenGroup> {
public:
    static constexpr const char* kTypeName = "ScreenGroup";

    float alpha = 1;
    // Controls below it react to input.
    bool interactable = true;
    // Its objects catch the pointer; when clear, taps pass through to what
    // lies beneath.
    bool blocksInput = true;

    // Alpha 1, interactable, blocks input.
    void show();
    // Alpha 0, neither.
    void hide();

    // What the enabled groups on `object` and its ancestors add up to: the
    // product of their alphas (clamped to 0..1), and whether every one is
    // interactable or blocks input. An object under no group is fully
    // shown, interactable and blocking.
    static float alphaAt(const Object& object);
    static bool interactableAt(const Object& object);
    static bool blocksInputAt(const Object& object);

    void reflect(Reflector& r) override;
};

} // namespace engine
