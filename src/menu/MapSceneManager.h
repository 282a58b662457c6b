#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ScreenGroup;
class ScrollView;
class Text;
} // namespace engine

namespace gemsort {

class TextObjectFinder;

// The village information popup over the map: the village's description,
// two or three paragraphs from the language table, faded in and out.
class MapSceneManager : public engine::Behaviour<MapSceneManager> {
public:
    static constexpr const char* kTypeName = "MapSceneManager";

    // How long the popup takes to come or go.
    static constexpr float kFadeSeconds = 0.5f;
    // Shown for a village the table does not know; not a text id.
    static constexpr const char* kNotFound = "text not found";

    // A village and the text ids of its description, in order.
    struct Village {
        std::string_view name;
        std::vector<std::string> ids;
    };
    // Tried in order; the first village whose name the given name contains wins.
    static const std::vector<Village>& descriptions();

    engine::Handle<engine::ScreenGroup> PopUp;
    engine::Handle<engine::Text> Description;
    // Looks the texts up; made on this object when the scene binds none.
    engine::Handle<TextObjectFinder> textObjectFinder;
    // The description's scrolling area, put back to its first place on each opening.
    engine::Handle<engine::ScrollView> Scrollview;
    float SavedPosition = 0;

    // Shows the description of the village `VillageName` names.
    void OpenPopUp(const std::string& VillageName);
    void ClosePopUp();

    // The description of a village: its paragraphs joined by an empty line.
    std::string describe(const std::string& VillageName);

    void reflect(engine::Reflector& r) override;

protected:
    void awake() override;
    void start() override;
};

} // namespace gemsort
