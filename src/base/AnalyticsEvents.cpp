/*
 * Passes an event's name, its one parameter and the value to the client, as text or as integer.
 */
#include "base/AnalyticsEvents.h"

#include "platform/services/AnalyticsClient.h"

namespace gemsort {

void TextEvent::log(engine::AnalyticsClient& analytics, std::string_view value) const {
    analytics.logEvent(name, parameter, value);
}

void CountEvent::log(engine::AnalyticsClient& analytics, int32_t value) const {
    analytics.logEvent(name, parameter, value);
}

} // namespace gemsort
