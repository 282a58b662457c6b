/*
 * Forwards an event's own name and parameter, with the caller's text or count, to the analytics
 * client.
 */
#include "app/AnalyticsEvents.h"

#include "platform/services/AnalyticsClient.h"

namespace gemsort {

void TextEvent::log(std::string_view value) const {
    engine::AnalyticsClient::logEvent(name, parameter, value);
}

void CountEvent::log(int32_t value) const {
    engine::AnalyticsClient::logEvent(name, parameter, value);
}

} // namespace gemsort
