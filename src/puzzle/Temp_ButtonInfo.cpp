#include "puzzle/Temp_ButtonInfo.h"

#include "base/LevelSelection.h"
#include "base/WellKnown.h"
#include "platform/core/Reflect.h"
#include "platform/core/World.h"
#include "platform/tween/ObjectTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>

namespace gemsort {

void Temp_ButtonInfo::start() {
    if (auto* label = object().getComponentInChildren<engine::Text>()) {
        label->text = std::to_string(buttonId + 1);
    }
    if (auto* button = object().getComponentInChildren<engine::Button>()) {
        const engine::Handle<Temp_ButtonInfo> self(this);
        button->onClick.addListener([self] {
            if (Temp_ButtonInfo* info = self.get()) {
                info->OnClick();
            }
        });
    }
}

void Temp_ButtonInfo::OnClick() {
    LevelSelection::puzzleNum = buttonId;
    LevelSelection::mainLevelNum = 0;
    // A move to where the button already is: the pause, on game time, that
    // lets the tap be seen before the scene goes.
    engine::World& run = world();
    engine::moveLocal(object(), object().localPosition(), kOpenDelaySeconds).onComplete([&run] {
        run.loadSceneAsync(Scenes::kGameLevel);
    });
}

void Temp_ButtonInfo::reflect(engine::Reflector& r) {
    r.field("buttonId", buttonId);
    r.operation("OnClick", &Temp_ButtonInfo::OnClick);
}

} // namespace gemsort
