#pragma once

#include "platform/data/PreferenceStore.h"

#include <ostream>
#include <string>
#include <vector>

namespace engine {

// The maintenance command for the preference store: "dump", "set KEY KIND
// VALUE" or "delete KEY". Writes its output to `out` and each problem as one
// line to `err` (the program puts its name before them); returns the process
// exit code.
int runPrefsCommand(PreferenceStore& store, const std::vector<std::string>& command, std::ostream& out,
                    std::ostream& err);

} // namespace engine
