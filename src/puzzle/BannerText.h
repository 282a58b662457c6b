#pragma once

#include <string>

namespace gemsort {

// The refusal banner's text as it is shown: its last two words are kept on
// one line (joined by a no-break space, or in a text without spaces its last
// characters by a word joiner), so its last line never holds a word alone,
// whatever the language and the width.
std::string withLastWordsTogether(std::string text);

} // namespace gemsort
