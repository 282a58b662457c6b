/*
 * Gives the role names in FontRole's enumerator order, built on the first call.
 */
#include "platform/ui/FontRole.h"

namespace engine {

const std::vector<std::string>& fontRoleNames() {
    static const std::vector<std::string> names{"Title", "SubTitle", "Normal"};
    return names;
}

} // namespace engine
