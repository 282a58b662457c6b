#include "puzzle/StoryCutscenes.h"

#include <array>
#include <utility>

namespace gemsort {

std::optional<std::string_view> cutsceneAfterPuzzle(int curLevel) {
    // Two in each village, the story's order rather than the numbering of
    // the cutscene files.
    static constexpr std::array<std::pair<int, std::string_view>, 20> kStory{{
        {7, "DSIG12"},  {12, "DSIG07"}, {17, "DSIG13"}, {23, "DSIG09"}, {26, "DSIG10"},
        {31, "DSIG16"}, {35, "DSIG11"}, {39, "DSIG08"}, {44, "DSIG04"}, {48, "DSIG18"},
        {52, "DSIG05"}, {59, "DSIG14"}, {64, "DSIG06"}, {73, "DSIG03"}, {77, "DSIG02"},
        {81, "DSIG17"}, {85, "DSIG01"}, {90, "DSIG19"}, {94, "DSIG20"}, {99, "DSIG15"},
    }};
    for (const auto& [level, cutscene] : kStory) {
        if (level == curLevel) {
            return cutscene;
        }
    }
    return std::nullopt;
}

} // namespace gemsort
