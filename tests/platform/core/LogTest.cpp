/*
 * Writes one sample text through a log and checks it in two places, the captured lines and log.txt
 * on disk. An EscapeCase pairs a raw text with the exact line expected, and the suite at the end
 * turns each pair into a test of its own. The log must be destroyed before the file is read back,
 * so the test gives it an inner block.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

struct EscapeCase {
    const char* name;
    std::string text;
    std::string logged;
    friend void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }
};

class LogEscape : public ::testing::TestWithParam<EscapeCase> {};

// Text from data files reaches the log, so a control character in it must
// never start a line of its own or steer the terminal.
TEST_P(LogEscape, ControlCharactersAreWrittenAsEscapes) {
    // Process id and case name keep runs that overlap out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("gemsort-log-" + std::to_string(::getpid()) + "-" + GetParam().name);
    std::filesystem::remove_all(folder);
    {
        engine::Log log(folder);
        log.setQuiet(true);
        log.startCapture();
        log.line(GetParam().text);
        EXPECT_EQ(log.stopCapture(), std::vector<std::string>{GetParam().logged});
    }
    std::ifstream in(folder / "log.txt", std::ios::binary);
    std::stringstream file;
    file << in.rdbuf();
    EXPECT_EQ(file.str(), GetParam().logged + "\n");
    std::filesystem::remove_all(folder);
}

// The length 4 carries the NUL, at which a plain literal would end. The C1 literal is split
// because \x9b would otherwise take in the digits 31. A backslash already in the text is not
// doubled.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogEscape,
    ::testing::Values(EscapeCase{"Plain", "level 37: \"1,,2\" is not a list",
                                 "level 37: \"1,,2\" is not a list"},
                      EscapeCase{"ForgedLine", "level 3: pattern \"5x3\npreferences: moved aside\"",
                                 "level 3: pattern \"5x3\\npreferences: moved aside\""},
                      EscapeCase{"ReturnAndTab", "a\rb\tc", "a\\rb\\tc"},
                      EscapeCase{"TerminalEscape", "name \x1b[2Jcleared", "name \\x1b[2Jcleared"},
                      EscapeCase{"NulAndDelete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
                      EscapeCase{"C1Control",
                                 "csi \xc2\x9b"
                                 "31m",
                                 "csi \\u009b31m"},
                      EscapeCase{"BrokenUtf8", "cut \xe0\xb2", "cut \\xe0\\xb2"},
                      EscapeCase{"Kannada", "ಕನ್ನಡ and Ελληνικά", "ಕನ್ನಡ and Ελληνικά"},
                      EscapeCase{"Backslash", "C:\\levels\\n", "C:\\levels\\n"}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

} // namespace
