#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace gemsort {

class LevelButtonInfo;

// The level buttons of one village of the map, on the village's group, in
// level order: what a village's scene data names when it means its levels.
class VillageLevelButtons : public engine::Behaviour<VillageLevelButtons> {
public:
    static constexpr const char* kTypeName = "VillageLevelButtons";

    std::vector<engine::Handle<LevelButtonInfo>> levelButtonInfos;

    void reflect(engine::Reflector& r) override;
};

} // namespace gemsort
