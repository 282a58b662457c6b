#include "puzzle/BannerText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gemsort {
namespace {

struct BannerCase {
    std::string shown;
    std::string expected;
};

// The last two words join with a no-break space; a text without spaces
// keeps its last two characters with the one before by a word joiner.
TEST(BannerText, KeepsTheLastTwoWordsTogether) {
    const std::vector<BannerCase> cases{
        {"Follow the arrows on the water.", "Follow the arrows on the\xC2\xA0water."},
        {"Trailing spaces stay put.  ", "Trailing spaces stay\xC2\xA0put.  "},
        {"\xE6\xB0\xB4\xE3\x81\xAE\xE4\xB8\x8A\xE3\x80\x82",
         "\xE6\xB0\xB4\xE3\x81\xAE\xE2\x81\xA0\xE4\xB8\x8A\xE3\x80\x82"},
        {"Alone", "Alone"},
        {"", ""},
    };
    for (const BannerCase& c : cases) {
        EXPECT_EQ(withLastWordsTogether(c.shown), c.expected) << c.shown;
    }
}

} // namespace
} // namespace gemsort
