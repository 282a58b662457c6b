#pragma once

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Material.h"
#include "platform/ui/PointerEvents.h"

#include <cstdint>

namespace gemsort {

// What a slot's tap handler sees of the board it belongs to: the slot
// chosen first, and the move to a second one. The prototype board derives
// from it, so the shell's handler drives the board without knowing it.
class SlotBoard : public engine::Component {
public:
    // The slot chosen by the first tap of a move, or -1.
    int32_t prevSlot = -1;

    // The move from prevSlot to `slotNum`.
    virtual void MoveTo(int32_t slotNum) = 0;
};

// The tap handler of one slot of the prototype board. Each press of the
// primary pointer on the slot lights it; a first press chooses the slot, the
// next (on any slot) makes the move from the chosen one to it.
class MouseClickListener : public engine::Behaviour<MouseClickListener>, public engine::PointerDownHandler {
public:
    static constexpr const char* kTypeName = "MouseClickListener";

    // The slot this object stands for.
    int32_t slotNumber = 0;
    // Given to the object's picture on every press.
    engine::Asset<engine::Material> highlighted;
    engine::Handle<SlotBoard> controller;

    void onPointerDown(const engine::PointerEvent& event) override;

    void reflect(engine::Reflector& r) override;
};

} // namespace gemsort
