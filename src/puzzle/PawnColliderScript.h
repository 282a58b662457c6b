#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/TriggerListener.h"

namespace gemsort {

class GameController;

// A pawn catcher of the prototype board (a trigger beside it, say): a pawn
// that enters is dropped onto the destination slot from higher up, as the
// catch zone under the board would, and the board forgets the pawns it held.
class PawnColliderScript : public engine::Behaviour<PawnColliderScript>, public engine::TriggerListener {
public:
    static constexpr const char* kTypeName = "PawnColliderScript";

    engine::Handle<GameController> controller;

    void onTriggerEnter(engine::Collider& other) override;

    void reflect(engine::Reflector& r) override;
};

} // namespace gemsort
