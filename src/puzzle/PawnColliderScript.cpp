/*
 * Offers each collider that enters the trigger to the controller's CatchPawn, and clears
 * unMovedPawns only when that call accepts it.
 */
#include "puzzle/PawnColliderScript.h"

#include "platform/core/Reflect.h"
#include "puzzle/GameController.h"

namespace gemsort {

void PawnColliderScript::onTriggerEnter(engine::Collider& other) {
    GameController* board = controller.get();
    if (board && board->CatchPawn(other, GameController::kStrayDropHeight)) {
        board->unMovedPawns.clear();
    }
}

void PawnColliderScript::reflect(engine::Reflector& r) {
    r.field("controller", controller);
}

} // namespace gemsort
