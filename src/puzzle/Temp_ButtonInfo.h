#pragma once

#include "platform/core/Component.h"

#include <cstdint>

namespace gemsort {

// A button of the prototype's level list: it shows its level's number and,
// when tapped, opens that level of the first village in the puzzle scene
// after a pause.
class Temp_ButtonInfo : public engine::Behaviour<Temp_ButtonInfo> {
public:
    static constexpr const char* kTypeName = "Temp_ButtonInfo";

    // Game time between the tap and the puzzle scene's load.
    static constexpr float kOpenDelaySeconds = 2;

    // The level index it opens; the number shown is one more.
    int32_t buttonId = 0;

    // Chooses the level and opens the puzzle scene once the pause is over.
    void OnClick();

    void reflect(engine::Reflector& r) override;

protected:
    void start() override;
};

} // namespace gemsort
