/*
 * Runs a two-click move on a physics board. The first click stores the source in prevSlot; the
 * second has MoveTo freeze the pawns that stay and open the source's top. Carried pawns that enter
 * the trigger reach CatchPawn, which lifts them over the destination, closes the top and releases
 * the frozen ones. moveToTag and moveFromTag carry the move over to those later physics callbacks.
 */
#include "puzzle/GameController.h"

#include "platform/core/Reflect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cstdlib>

namespace gemsort {

void GameController::OnSlotClicked(int32_t slotNum) {
    if (prevSlot == -1) {
        prevSlot = slotNum;
        return;
    }
    MoveTo(slotNum);
    // Cleared only after MoveTo, which reads it as the source; -1 means no slot is chosen.
    prevSlot = -1;
}

void GameController::MoveTo(int32_t slotNum) {
    const int32_t from = prevSlot;
    moveToTag = slotNum;
    moveFromTag = from;
    const int32_t carried = std::abs(from - slotNum);
    // With 8 pawns, a move from slot 1 to 4 carries 3 and holds the first 5 in the list. If the
    // distance exceeds the pawns, this is negative and the loop holds none.
    const int32_t held = static_cast<int32_t>(pawns.size()) - carried;
    for (int32_t i = 0; i < held; ++i) {
        const auto& pawn = pawns[static_cast<std::size_t>(i)];
        if (engine::Object* object = pawn.get()) {
            if (auto* body = object->getComponent<engine::Rigidbody>()) {
                body->setKinematic(true);
            }
            unMovedPawns.push_back(pawn);
        }
    }
    if (engine::BoxCollider* top = slotTop(from)) {
        top->setEnabled(false);
    }
    showPlain(from);
    showPlain(slotNum);
}

bool GameController::CatchPawn(engine::Collider& entering, float height) {
    engine::Rigidbody* pawn = entering.attachedRigidbody();
    // The collider must sit on the listed pawn object itself, as isPawn compares that object and
    // not its parents.
    if (!pawn || !isPawn(entering.object())) {
        return false;
    }
    if (const engine::Object* destination = slotObject(moveToTag)) {
        // The slot's position is converted to metres before the height is added, since the body's
        // position is in metres.
        pawn->setPosition(engine::PhysicsWorld::toMetres(destination->worldPosition()) +
                          engine::Vec2{0, height});
    }
    if (engine::BoxCollider* top = slotTop(moveFromTag)) {
        top->setEnabled(true);
    }
    for (const auto& held : unMovedPawns) {
        if (engine::Object* object = held.get()) {
            if (auto* body = object->getComponent<engine::Rigidbody>()) {
                body->setKinematic(false);
            }
        }
    }
    return true;
}

bool GameController::isPawn(const engine::Object& object) const {
    return std::any_of(pawns.begin(), pawns.end(), [&](const auto& pawn) { return pawn.get() == &object; });
}

void GameController::onTriggerEnter(engine::Collider& other) {
    CatchPawn(other, kDropHeight);
}

engine::Object* GameController::slotObject(int32_t index) const {
    // Gives null for an index off the board, so slotTop and showPlain do nothing for it.
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) {
        return nullptr;
    }
    return slots[static_cast<std::size_t>(index)].get();
}

engine::BoxCollider* GameController::slotTop(int32_t index) const {
    const engine::Object* object = slotObject(index);
    return object ? object->getComponent<engine::BoxCollider>() : nullptr;
}

void GameController::showPlain(int32_t index) {
    if (const engine::Object* object = slotObject(index)) {
        if (auto* picture = object->getComponent<engine::Graphic>()) {
            picture->material = slot;
        }
    }
}

void GameController::reflect(engine::Reflector& r) {
    r.field("slots", slots);
    r.field("pawns", pawns);
    r.field("slot", slot);
    r.field("prevSlot", prevSlot);
    r.field("moveToTag", moveToTag);
    r.field("moveFromTag", moveFromTag);
    r.field("unMovedPawns", unMovedPawns);
    r.operation("OnSlotClicked", &GameController::OnSlotClicked);
    r.operation("MoveTo", &GameController::MoveTo);
}

} // namespace gemsort
