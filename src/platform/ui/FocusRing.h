#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {

// Shows keyboard and controller players which control Enter or A would
// press: its `ring` (a child picture round the control) is shown exactly
// while the input router's selection is this object or lies inside it and
// the router shows the selection (not after a tap).
class FocusRing : public Behaviour<FocusRing> {
public:
    static constexpr const char* kTypeName = "FocusRing";

    Handle<Object> ring;

    // Whether the selection is shown and is this control or inside it.
    bool focused() const;

    void reflect(Reflector& r) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void showRing(bool shown);
};

} // namespace engine
