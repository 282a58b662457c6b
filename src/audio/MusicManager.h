#pragma once

#include "platform/core/Handle.h"

namespace gemsort {

class SoundManager;

// The sound manager a shell component plays through: `bound` when set, else
// the one on the persistent object tagged "music", which is then kept in
// `bound`. Null, after a log line, when neither exists.
SoundManager* musicManager(engine::Handle<SoundManager>& bound);

} // namespace gemsort
