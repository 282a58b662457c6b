#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class AnalyticsClient;
} // namespace engine

namespace gemsort {

// Events go to the client their caller names (a component's
// services().analytics).

// An analytics event whose one parameter carries a text.
struct TextEvent {
    const char* name;
    const char* parameter;
    void log(engine::AnalyticsClient& analytics, std::string_view value) const;
};

// An analytics event whose one parameter carries a 32-bit integer.
struct CountEvent {
    const char* name;
    const char* parameter;
    void log(engine::AnalyticsClient& analytics, int32_t value) const;
};

// Every analytics event the game logs, and nothing else: a new event is added
// here, so the list stays the whole story of what is collected.
namespace AnalyticsEvents {

// The first-run language popup was confirmed; the value is the language's name.
inline constexpr TextEvent LanguageSelectedPopup{"Language", "Language_Selected_Popup"};
// A language was picked in the settings screen's list; the value is its name.
inline constexpr TextEvent LanguageSelectedSettings{"Language", "Language_Selected_SettingsScreen"};
// A voice-over language was chosen: "Kannada" or "English".
inline constexpr TextEvent VoiceOverSelected{"VoiceOver", "SelectedVoice"};
// The tutorial was started from the settings screen; the value is 1.
inline constexpr CountEvent TutorialClicked{"Settings_Screen", "Tutorial_Clicked"};
// The rating prompt was accepted; the value is 1.
inline constexpr CountEvent RateUsClicked{"Rate_us", "RateUs_Clicked"};
// A popup was closed without accepting (declined or closed by its timer); the
// value is 1.
inline constexpr CountEvent NoThanksClicked{"Rate_us", "No_thanks_Clicked"};
// The game's store page was opened: "Popup Screen" or "Settings Screen".
inline constexpr TextEvent StorePageOpened{"Rate_us", "RateUs_Clicked"};

} // namespace AnalyticsEvents
} // namespace gemsort
