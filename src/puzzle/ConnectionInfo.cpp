/*
 * Exposes a path piece's arrow choice to the Reflector by name.
 */
#include "puzzle/ConnectionInfo.h"

#include "platform/core/Reflect.h"

namespace gemsort {

const std::vector<std::string>& arrowsDirectionNames() {
    // Ordered by enum value: LEFT is 1, so names[1].
    static const std::vector<std::string> names{"BOTH", "LEFT", "RIGHT"};
    return names;
}

void ConnectionInfo::reflect(engine::Reflector& r) {
    r.field("arrowsDirection", arrowsDirection, arrowsDirectionNames());
}

} // namespace gemsort
