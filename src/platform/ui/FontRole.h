#pragma once

#include <string>
#include <vector>

namespace engine {

// The three typefaces a language provides; a text names the one it wants
// and the language's fonts decide what that is. The values are those scene
// files and the game's font selector use: Title 0, SubTitle 1, Normal 2.
enum class FontRole { Title, SubTitle, Normal };

const std::vector<std::string>& fontRoleNames();

} // namespace engine
