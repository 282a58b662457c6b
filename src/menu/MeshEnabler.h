#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ScreenGroup;
} // namespace engine

namespace gemsort {

// Shows a decoration only while its screen is up and nothing is over it:
// the map's drifting boats and birds stop drawing while a village popup or
// the loading cover lies on top.
class MeshEnabler : public engine::Behaviour<MeshEnabler> {
public:
    static constexpr const char* kTypeName = "MeshEnabler";

    // The screen the decoration belongs to.
    engine::Handle<engine::ScreenGroup> ParentGroup;
    // Screens that hide it while they show at all.
    engine::Handle<engine::ScreenGroup> OtherCondition;
    engine::Handle<engine::ScreenGroup> TheOtherOtherCondition;
    // The decoration shown or hidden.
    engine::Handle<engine::Object> Child;

    // Bound by scenes that switch the decoration off another way; it leaves
    // the decoration as it is.
    void Disable() {}

    void reflect(engine::Reflector& r) override;

protected:
    void update() override;
};

} // namespace gemsort
