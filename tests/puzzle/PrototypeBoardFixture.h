#pragma once

#include "app/MouseClickListener.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"
#include "puzzle/GameController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gemsort::prototype_test {

using engine::Vec2;

// A headless world for the prototype's components, placed in metres and
// stepped by game time in frames at the target rate.
class PrototypeWorld : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr float kStep = 0.02f;

    engine::Object& place(const std::string& name, Vec2 metres) {
        engine::Object& o = *world.createObject(name);
        const Vec2 canvas = engine::PhysicsWorld::toCanvas(metres);
        o.setWorldPosition({canvas.x, canvas.y, 0});
        return o;
    }
    void seconds(double s) {
        const auto frames = static_cast<long long>(s / kFrame + 0.5);
        for (long long i = 0; i < frames; ++i) {
            world.step(kFrame);
        }
    }

    engine::Services services;
    engine::World world{services};
};

// A prototype board on the real physics: slots in a row, each a pillar
// picture with a solid top, pawns 0.8 m across stacked
// on one slot (pawn 0 on top), and the catch zone under the board on the
// controller's object. Placed in metres.
class PrototypeBoard : public PrototypeWorld {
protected:
    static constexpr float kSlotTop = 5.4f;
    static constexpr float kSlotSpacing = 2.5f;
    static constexpr float kFirstSlot = 2;
    static constexpr float kPawnRadius = 0.4f;
    // The pillar picture hangs below the slot's top.
    static constexpr Vec2 kPillarSize{128, 256};

    void build(int slotCount, int pawnCount, int startSlot) {
        const float middle = kFirstSlot + kSlotSpacing * static_cast<float>(slotCount - 1) / 2;
        engine::Object& holder = place("Board", {middle, 1.3f});
        holder.addComponent<engine::Rigidbody>()->setBodyType(engine::BodyType::Static);
        auto* zone = holder.addComponent<engine::BoxCollider>();
        zone->isTrigger = true;
        zone->size = {40, 0.6f};
        board = holder.addComponent<GameController>();
        board->slot = plain;
        for (int i = 0; i < slotCount; ++i) {
            engine::Object& slot = place("Slot" + std::to_string(i), slotTop(i));
            slot.rect().pivot = {0.5f, 1};
            slot.setSize(kPillarSize);
            slot.addComponent<engine::Image>();
            slot.addComponent<engine::Rigidbody>()->setBodyType(engine::BodyType::Static);
            auto* top = slot.addComponent<engine::BoxCollider>();
            top->size = {1.2f, 0.2f};
            top->offset = {0, -0.1f};
            slots.push_back(&slot);
            board->slots.emplace_back(&slot);
        }
        for (int k = 0; k < pawnCount; ++k) {
            engine::Object& pawn = place("Pawn" + std::to_string(k), stacked(startSlot, pawnCount - 1 - k));
            pawn.addComponent<engine::Rigidbody>();
            auto* disc = pawn.addComponent<engine::CircleCollider>();
            disc->radius = kPawnRadius;
            disc->friction = 0.6f;
            pawns.push_back(&pawn);
            board->pawns.emplace_back(&pawn);
        }
        seconds(1);
    }

    static Vec2 slotTop(int slot) { return {kFirstSlot + kSlotSpacing * static_cast<float>(slot), kSlotTop}; }
    // Place `place` of a stack on `slot`, 0 at the bottom.
    static Vec2 stacked(int slot, int place) {
        return slotTop(slot) + Vec2{0, kPawnRadius + 2 * kPawnRadius * static_cast<float>(place)};
    }
    engine::Rigidbody& pawnBody(int pawn) const {
        return *pawns.at(static_cast<size_t>(pawn))->getComponent<engine::Rigidbody>();
    }
    Vec2 at(int pawn) const { return pawnBody(pawn).position(); }
    engine::BoxCollider& top(int slot) const {
        return *slots.at(static_cast<size_t>(slot))->getComponent<engine::BoxCollider>();
    }
    engine::Image& picture(int slot) const {
        return *slots.at(static_cast<size_t>(slot))->getComponent<engine::Image>();
    }
    // Pawn `pawn` rests at place `place` of slot `slot`'s stack.
    void expectStacked(int pawn, int slot, int place) const {
        const Vec2 there = stacked(slot, place);
        EXPECT_NEAR(at(pawn).x, there.x, 0.05f) << "pawn " << pawn;
        EXPECT_NEAR(at(pawn).y, there.y, 0.05f) << "pawn " << pawn;
        EXPECT_NEAR(pawnBody(pawn).velocity().y, 0, 0.05f) << "pawn " << pawn;
    }
    static engine::Asset<engine::Material> material(const std::string& name) {
        return engine::Asset<engine::Material>(std::make_shared<engine::Material>(), name);
    }

    GameController* board = nullptr;
    std::vector<engine::Object*> slots;
    std::vector<engine::Object*> pawns;
    engine::Asset<engine::Material> plain = material("Slot");
};

} // namespace gemsort::prototype_test
