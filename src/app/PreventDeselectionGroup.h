#pragma once

#include "platform/core/Component.h"

namespace gemsort {

// The selection guard on the persistent manager object. It has no behaviour
// of its own: the screens that need to keep a control selected find it there
// and hold a reference to it.
class PreventDeselectionGroup : public engine::Behaviour<PreventDeselectionGroup> {
public:
    static constexpr const char* kTypeName = "PreventDeselectionGroup";
};

} // namespace gemsort
