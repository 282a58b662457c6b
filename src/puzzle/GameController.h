#pragma once

#include "app/MouseClickListener.h"
#include "platform/core/Asset.h"
#include "platform/core/Handle.h"
#include "platform/physics/TriggerListener.h"
#include "platform/ui/Material.h"

#include <cstdint>
#include <vector>

namespace engine {
class BoxCollider;
class Collider;
class Rigidbody;
} // namespace engine

namespace gemsort {

// The prototype physics board: slots side by side, each with a solid top
// (a box collider), and pawns (rigid bodies) resting on them. A move from
// slot a to slot b carries |a - b| pawns: the others are held still, a's top
// opens, the carried pawns drop into the catch zone under the board (a
// trigger on this object), and each one caught there is dropped again from
// above b. The first catch closes a's top and lets the held pawns go.
class GameController : public engine::Behaviour<GameController, SlotBoard>, public engine::TriggerListener {
public:
    static constexpr const char* kTypeName = "GameController";

    // Metres above the destination slot a pawn caught under the board drops
    // from: six pawns a metre across stack below it.
    static constexpr float kDropHeight = 6;
    // Metres above it a stray pawn caught by a pawn catcher drops from.
    static constexpr float kStrayDropHeight = 10;

    using ObjectList = std::vector<engine::Handle<engine::Object>>;

    // The slots, each with a box collider on top and a picture.
    ObjectList slots;
    // The pawns, each with a rigid body.
    ObjectList pawns;
    // The plain slot picture, given back to both slots of a move.
    engine::Asset<engine::Material> slot;
    // The destination and source of the last move.
    int32_t moveToTag = 0;
    int32_t moveFromTag = 0;
    // The pawns held still during the last move.
    ObjectList unMovedPawns;

    // The first call chooses `slotNum`; the next makes the move to it.
    void OnSlotClicked(int32_t slotNum);
    // The move from prevSlot to `slotNum`.
    void MoveTo(int32_t slotNum) override;
    // What a catch does with a collider that entered it: a pawn goes up
    // `height` metres above the destination slot, the source's top closes
    // again and the held pawns are let go. False for anything but a pawn.
    bool CatchPawn(engine::Collider& entering, float height);

    void onTriggerEnter(engine::Collider& other) override;

    void reflect(engine::Reflector& r) override;

private:
    bool isPawn(const engine::Object& object) const;
    engine::Object* slotObject(int32_t index) const;
    engine::BoxCollider* slotTop(int32_t index) const;
    void showPlain(int32_t index);
};

} // namespace gemsort
