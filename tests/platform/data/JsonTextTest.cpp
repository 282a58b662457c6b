/*
 * Checks engine::parseJsonText and engine::readJsonFile, mostly by using nlohmann's own parser as
 * the reference. Hand-written and randomly mutated texts go through one helper, which parses each
 * text both ways and then compares the verdicts and, when both accept, the resulting documents.
 * The shipped files are held to more, since both parsers must accept them. Nesting depth and file
 * errors are tested against fixed expectations instead. The comparison is stricter than json's own
 * equality, so a number read as the wrong kind fails even when its value is right.
 */
#include <gtest/gtest.h>

#include "platform/data/JsonText.h"
#include "platform/data/ObjectReader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <unistd.h>

using nlohmann::json;

namespace {

// Whether two documents hold the same values of the same kinds: json's ==
// takes 5 and 5u and even 5.0 for equal, and the readers do not.
bool sameDocument(const json& a, const json& b) {
    // nlohmann keeps signed, unsigned and floating numbers as separate types: 5 parses as
    // unsigned, -5 as signed and 5.0 as floating, so no two of these can match past this point.
    if (a.type() != b.type()) {
        return false;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) {
            return false;
        }
        // Walking both objects in step works because json's default object is a sorted map, so
        // equal key sets come out in the same order. The size check above keeps jt from running
        // past its end.
        for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt) {
            if (it.key() != jt.key() || !sameDocument(*it, *jt)) {
                return false;
            }
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!sameDocument(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }
    // Only scalars of one type get here, so == no longer converts between number kinds. It still
    // takes 0.0 and -0.0 for equal.
    return a == b;
}

// The reader against nlohmann::json::parse on the same text: both refuse
// it, or both read the same document.
void expectReadAsNlohmannDoes(const std::string& text) {
    // The false turns exceptions off, so a refused text comes back as a discarded value.
    const json expected = json::parse(text, nullptr, false);
    const auto read = engine::parseJsonText(text);
    // A failed ASSERT returns from this helper only; a caller that wants to stop has to check for
    // the failure itself.
    ASSERT_EQ(read.has_value(), !expected.is_discarded()) << "text: " << text;
    if (read) {
        EXPECT_TRUE(sameDocument(*read, expected))
            << "text: " << text << "\nread: " << read->dump() << "\nwanted: " << expected.dump();
    }
}

} // namespace

class JsonTextCase : public ::testing::TestWithParam<std::string> {};

TEST_P(JsonTextCase, AcceptsAndBuildsWhatNlohmannDoes) {
    expectReadAsNlohmannDoes(GetParam());
}

// The number cases sit on the edges of the integer types: 18446744073709551615 still fits 64
// unsigned bits, while one more becomes floating. The last string holds the code points at the
// edges of the UTF-8 lengths and of the surrogate gap, U+0800 to U+10FFFF.
INSTANTIATE_TEST_SUITE_P(
    Valid, JsonTextCase,
    ::testing::Values("{}", "[]", " \t\n\r{\"a\": 1} \n", "\"\\u00e9\\ud83d\\ude00\"",
                      "\"\xC3\xA9\xF0\x9F\x98\x80\"", "\"\\/\\b\\f\\n\\r\\t\\\"\\\\\"", "\"\\u0000 end\"",
                      "0", "-0", "7", "-7", "18446744073709551615", "18446744073709551616",
                      "-9223372036854775808", "-9223372036854775809", "1.5e-3", "1E+2", "2e0", "0.25", "-0.0",
                      "1e-400", "{\"a\": 1, \"a\": [2]}", "[true, false, null]",
                      "\xEF\xBB\xBF{\"bom\": true}", "{\"k\": {\"n\": [1, {\"m\": \"x\"}, []], \"e\": {}}}",
                      "\"\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\""));

// Among the byte cases, C0 80 is an overlong form, ED A0 80 encodes a surrogate and F4 90 80 80
// lies past U+10FFFF. 1e400 is refused for overflowing a double, whereas 1e-400 above merely
// underflows.
INSTANTIATE_TEST_SUITE_P(
    Invalid, JsonTextCase,
    ::testing::Values("", " ", "{", "[", "}", "[1,]", "{\"a\": 1,}", "{\"a\" 1}", "{1: 2}", "[1 2]", "01",
                      "1.", ".5", "+1", "-", "1e", "1e+", "1e400", "-1e400", "NaN", "tru", "nul", "falsey",
                      "'a'", "\"abc", "\"a\x01z\"", "\"\\x\"", "\"\\ud800\"", "\"\\udc00\"",
                      "\"\\ud800\\u0041\"", "\"\\uZZZZ\"", "\"\\u12\"", "\"\xC0\x80\"", "\"\xC1\xBF\"",
                      "\"\xE0\x80\x80\"", "\"\xED\xA0\x80\"", "\"\xF0\x80\x80\x80\"", "\"\xF4\x90\x80\x80\"",
                      "\"\xF5\x80\x80\x80\"", "\"\xFF\"", "\"\x80\"", "\"\xE2\x82\"", "\"\xE2\x82", "{} {}",
                      "[1] x", "\xEF\xBB{}", "\xEF{}", "{\"a\": }", "[,1]", "{\"a\":1 \"b\":2}"));

// Texts a few bytes away from valid ones, made from a fixed seed: each is
// refused or read exactly as nlohmann does, which finds the corners a table
// of hand-written cases leaves out.
TEST(JsonText, MutatedTextsReadAsNlohmannReadsThem) {
    const std::string seeds[] = {
        R"({"name": "A", "rect": {"position": [1.5, -2e3], "z": 0}, "children": [{"tag": "\u00e9"}], "on": true})",
        R"([0, -0, 18446744073709551615, "\ud83d\ude00", null, false, {"": []}])",
        "{\"text\": \"\xE0\xB2\x95\xF0\x9F\x98\x80\", \"n\": 12}",
    };
    const std::string alphabet =
        "{}[]\":,.-+eE0123456789 \n\\/untrfals\x01\x7F\x80\xBF\xC2\xE0\xED\xF0\xF4\xFF";
    // The standard fixes mt19937's output, and plain % is used instead of a library distribution,
    // so the same texts are made on every platform.
    std::mt19937 random(20261225);
    for (int round = 0; round < 3000; ++round) {
        std::string text = seeds[random() % std::size(seeds)];
        // Makes one to three edits, stopping early if erasing empties the text, because the modulo
        // by its size needs a nonzero size.
        for (int edits = 1 + static_cast<int>(random() % 3); edits > 0 && !text.empty(); --edits) {
            const std::size_t at = random() % text.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
            case 0:
                text[at] = c;
                break;
            case 1:
                text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
                break;
            default:
                text.erase(at, 1);
                break;
            }
        }
        expectReadAsNlohmannDoes(text);
        // Stops at the first text that differs, so the log shows one case instead of thousands.
        if (HasFailure()) {
            return;
        }
    }
}

// Every scene and prefab the game ships reads as nlohmann reads it.
TEST(JsonText, ShippedFilesReadAsNlohmannReadsThem) {
    const std::filesystem::path assets = GEMSORT_SOURCE_ASSETS;
    int files = 0;
    for (const auto& folder : {assets / "Scenes", assets / "Resources"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            SCOPED_TRACE(entry.path().string());
            const json expected = json::parse(text.str(), nullptr, false);
            ASSERT_FALSE(expected.is_discarded());
            const auto read = engine::parseJsonText(text.str());
            ASSERT_TRUE(read.has_value());
            EXPECT_TRUE(sameDocument(*read, expected));
            ++files;
        }
    }
    // Without this count, folders holding no .json files would let the test pass having compared
    // nothing.
    EXPECT_GT(files, 0) << "no scene or prefab files under " << assets;
}

// Nesting is read up to its limit and refused past it, rather than running
// the stack out on a hostile file.
TEST(JsonText, NestingPastTheLimitIsRefused) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const auto deepest = engine::parseJsonText(nested(engine::kMaxJsonDepth));
    ASSERT_TRUE(deepest.has_value());
    EXPECT_EQ(deepest->dump(), nested(engine::kMaxJsonDepth));
    EXPECT_FALSE(engine::parseJsonText(nested(engine::kMaxJsonDepth + 1)).has_value());
    // Unclosed brackets are invalid at any depth, so what this shows is that the parser returns at
    // all.
    EXPECT_FALSE(engine::parseJsonText(std::string(100000, '[')).has_value());
    // The object adds one level around kMaxJsonDepth arrays, so the text is refused only if
    // objects and arrays count towards the same limit.
    const std::string objects = "{\"a\":" + std::string(engine::kMaxJsonDepth, '[');
    EXPECT_FALSE(engine::parseJsonText(objects + std::string(engine::kMaxJsonDepth, ']') + "}").has_value());
}

// A file is read whole, whatever its size; what cannot be read as a file is
// said to be so rather than taken for bad JSON.
TEST(JsonText, FilesAreReadWholeAndUnreadableOnesNamed) {
    const auto folder = std::filesystem::temp_directory_path() / ("json-text-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    json big = json::array();
    for (int i = 0; i < 20000; ++i) {
        big.push_back({{"index", i}, {"label", "row " + std::to_string(i)}});
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read below.
    std::ofstream(folder / "big.json") << big.dump(1);
    std::ofstream(folder / "cut.json") << big.dump(1).substr(0, 1000);
    std::ofstream(folder / "empty.json");

    const auto read = engine::readJsonFile((folder / "big.json").string());
    ASSERT_TRUE(read.ok()) << read.error();
    // Uses json's own == on purpose: the rows built from an int hold signed numbers, while the
    // parsed ones are unsigned, so sameDocument would refuse them.
    EXPECT_EQ(*read, big);
    struct Refused {
        const char* file;
        const char* reason;
    };
    // The empty name leaves the path of the folder itself, so the last case reads a directory.
    for (const Refused& refused :
         {Refused{"cut.json", "is not valid JSON"}, Refused{"empty.json", "is not valid JSON"},
          Refused{"absent.json", "cannot be read"}, Refused{"", "cannot be read"}}) {
        const auto result = engine::readJsonFile((folder / refused.file).string());
        ASSERT_FALSE(result.ok()) << refused.file;
        EXPECT_NE(result.error().find(refused.reason), std::string::npos) << result.error();
    }
    std::filesystem::remove_all(folder);
}
