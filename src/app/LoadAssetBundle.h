#pragma once

#include "platform/core/Component.h"

namespace gemsort {

// A marker the scenes carry on one of their objects. It has no behaviour;
// the type exists so that the scene files naming it load.
class LoadAssetBundle : public engine::Behaviour<LoadAssetBundle> {
public:
    static constexpr const char* kTypeName = "LoadAssetBundle";
};

} // namespace gemsort
