// The shipped board layouts and goal pictures, read back through the engine's
// own loader and checked against the level file the game reads: the pillars,
// the gem places, the path pieces with their loads and arrows, and the goals.

#include "base/LevelDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Prefabs.h"
#include "platform/sdl/EngineComponents.h"
#include "platform/services/Application.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "puzzle/ButtonInfo.h"
#include "puzzle/ConnectionInfo.h"
#include "puzzle/GemSprites.h"
#include "puzzle/LevelRecord.h"
#include "puzzle/LevelText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Object;

// One level's board as the level file describes it.
struct LevelBoard {
    int id = 0;
    std::string pattern;
    std::vector<std::pair<int, int>> cells;
    gemsort::IntMatrix paths;
    gemsort::IntList goal;
};

std::vector<LevelBoard> shippedBoards() {
    auto db = gemsort::LevelDatabase::open(std::string(GEMSORT_SOURCE_ASSETS) + "/sort.sdb",
                                           gemsort::LevelDatabase::Mode::ReadOnly);
    EXPECT_TRUE(db) << db.error();
    std::vector<LevelBoard> out;
    if (!db) {
        return out;
    }
    auto rows = (*db)->prepare("SELECT * FROM GameSubLevel ORDER BY gameSubLevelId");
    std::set<std::string> seen;
    while (rows.step()) {
        using namespace gemsort::LevelColumn;
        LevelBoard board;
        board.id = static_cast<int>(rows.integer(kId));
        board.pattern = rows.text(kPattern);
        if (!seen.insert(board.pattern).second) {
            continue;
        }
        const auto grid = gemsort::parseIntMatrix(rows.text(kGridLayout), false);
        for (const auto& pair : *grid) {
            board.cells.emplace_back(pair[0], pair[1]);
        }
        board.paths = *gemsort::parseIntMatrix(rows.text(kPathMatrix), true);
        board.goal = *gemsort::parseIntList(rows.text(kEndState));
        out.push_back(std::move(board));
    }
    return out;
}

// The pillar a piece of this name reaches from the pillar at `from`.
std::pair<int, int> reached(const std::string& piece, std::pair<int, int> from) {
    static const std::map<std::string, std::pair<int, int>> steps{
        {"ConnectionRight", {1, 0}},  {"ConnectionLeft", {-1, 0}},     {"ConnectionTop", {0, -1}},
        {"ConnectionBottom", {0, 1}}, {"ConnectionTopRight", {1, -1}}, {"ConnectionBottomRight", {1, 1}}};
    const auto step = steps.find(piece);
    if (step == steps.end()) {
        return {-100, -100};
    }
    return {from.first + step->second.first, from.second + step->second.second};
}

// The arrow parameter of a piece, as the driver derives it from the name.
std::string arrowParameter(const std::string& piece) {
    return "Show_Arrow" + piece.substr(10);
}

// The first number shown by a text under `o` (the marker's load or a goal count).
std::string shownNumber(const Object& o) {
    for (auto* t : o.getComponentsInChildren<engine::Text>(true)) {
        if (!t->text.empty() && std::isdigit(static_cast<unsigned char>(t->text[0]))) {
            return t->text;
        }
    }
    return {};
}

class BoardPrefabs : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        engine::Application::setDataPath(GEMSORT_SOURCE_ASSETS);
        engine::registerEngineComponents();
        engine::ComponentRegistry::add<gemsort::ButtonInfo>();
        engine::ComponentRegistry::add<gemsort::ConnectionInfo>();
        boards = new std::vector<LevelBoard>(shippedBoards());
    }
    static void TearDownTestSuite() {
        delete boards;
        engine::Prefabs::clear();
    }

    // Loads a prefab and collects the problems its loading logged.
    static std::shared_ptr<Object> load(const std::string& path, std::vector<std::string>& problems) {
        engine::Log::startCapture();
        auto prefab = engine::Prefabs::load(path);
        problems = engine::Log::stopCapture();
        return prefab;
    }

    static std::vector<LevelBoard>* boards;
    engine::World world;
};

std::vector<LevelBoard>* BoardPrefabs::boards = nullptr;

// Exactly one active pillar button per pillar, each with its parts bound,
// standing where the grid puts it, inside the puzzle area.
void checkPillars(const LevelBoard& board, Object* root) {
    std::map<int, Object*> pillars;
    for (auto* button : root->getComponentsInChildren<engine::Button>()) {
        auto* info = button->object().getComponent<gemsort::ButtonInfo>();
        ASSERT_TRUE(info);
        EXPECT_TRUE(pillars.emplace(info->buttonId, &button->object()).second) << "buttonId used twice";
        for (const auto& part : {info->pillarLightParent, info->pillarSourceGlow, info->pillarDestGlow,
                                 info->pillarSelectColour, info->pillarSquare1, info->pillarSquare2}) {
            ASSERT_TRUE(part);
            EXPECT_TRUE(part->getComponent<engine::Image>()) << part->name();
        }
        EXPECT_TRUE(info->numberSprite && info->center && info->gemsParent);
        EXPECT_TRUE(button->object().getComponent<engine::Animator>());
    }
    ASSERT_EQ(pillars.size(), board.cells.size());
    EXPECT_EQ(pillars.rbegin()->first, static_cast<int>(board.cells.size()) - 1);
    const auto centre = root->worldPosition();
    for (const auto& [a, pa] : pillars) {
        for (const auto& [b, pb] : pillars) {
            const auto [ca, ra] = board.cells[static_cast<size_t>(a)];
            const auto [cb, rb] = board.cells[static_cast<size_t>(b)];
            if (ca < cb) {
                EXPECT_LT(pa->worldPosition().x, pb->worldPosition().x) << a << " left of " << b;
            }
            if (ra < rb) {
                EXPECT_GT(pa->worldPosition().y, pb->worldPosition().y) << a << " above " << b;
            }
        }
    }
    root->forEachInTree(true, [&](const Object& o) {
        if (!o.getComponent<engine::Image>() || &o == root) {
            return;
        }
        for (const auto corner : o.worldCorners()) {
            EXPECT_LE(std::abs(corner.x - centre.x), 900.5f) << o.name();
            EXPECT_LE(std::abs(corner.y - centre.y), 410.5f) << o.name();
        }
    });
}

// Sixteen gem places per pillar, the k-th glow marking the k-th gem's home,
// so any count the moves can reach has its gems.
void checkGems(Object* root) {
    for (auto* info : root->getComponentsInChildren<gemsort::ButtonInfo>()) {
        std::vector<Object*> gems;
        std::vector<Object*> glows;
        for (auto* image : info->gemsParent->getComponentsInChildren<engine::Image>(true)) {
            ASSERT_TRUE(image->sprite);
            const auto part = gemsort::gemPartOf(image->sprite->name);
            (part == gemsort::GemPart::Gem ? gems : glows).push_back(&image->object());
            EXPECT_NE(part, gemsort::GemPart::None) << image->sprite->name;
        }
        ASSERT_EQ(gems.size(), 16u);
        ASSERT_EQ(glows.size(), 16u);
        for (size_t k = 0; k < gems.size(); ++k) {
            EXPECT_EQ(gems[k]->parent(), glows[k]->parent());
            EXPECT_NEAR(gems[k]->worldPosition().x, glows[k]->worldPosition().x, 0.01f);
            EXPECT_NEAR(gems[k]->worldPosition().y, glows[k]->worldPosition().y, 0.01f);
        }
    }
}

// The arrow picture of a piece of pillar a: its name says where b lies on
// screen ("ConnectionTopLeft"); the arrow points that way when gems flow
// from a to b and the other way when they flow from b to a.
std::string arrowSpriteFor(const std::string& piece, bool fromOwner) {
    const std::string way = piece.substr(std::string("Connection").size());
    std::string vertical = way.starts_with("Top") ? "Up" : way.starts_with("Bottom") ? "Down" : "";
    std::string horizontal = way.ends_with("Right") ? "Right" : way.ends_with("Left") ? "Left" : "";
    if (!fromOwner) {
        vertical = vertical == "Up" ? "Down" : vertical == "Down" ? "Up" : "";
        horizontal = horizontal == "Right" ? "Left" : horizontal == "Left" ? "Right" : "";
    }
    return "Path_Arrow_" + vertical + horizontal;
}

// Every path of the matrix is drawn once, by a piece of a name the driver
// knows, showing its load, with the arrow of a one-way path shown once the
// driver has set the arrow parameters as it does after building the board.
void checkPieces(const LevelBoard& board, engine::World& world, Object* root) {
    std::set<std::pair<int, int>> drawn;
    std::vector<std::pair<Object*, bool>> arrows;
    for (auto* info : root->getComponentsInChildren<gemsort::ButtonInfo>()) {
        const int a = info->buttonId;
        auto* animator = info->object().getComponent<engine::Animator>();
        for (const auto& piece : info->connections) {
            ASSERT_TRUE(piece);
            ASSERT_EQ(piece->parent(), &info->object());
            const auto cell = reached(piece->name(), board.cells[static_cast<size_t>(a)]);
            int b = -1;
            for (size_t i = 0; i < board.cells.size(); ++i) {
                if (board.cells[i] == cell) {
                    b = static_cast<int>(i);
                }
            }
            ASSERT_GE(b, 0) << piece->name() << " of pillar " << a << " reaches no pillar";
            EXPECT_TRUE(drawn.insert(std::minmax(a, b)).second) << "path " << a << "-" << b << " drawn twice";
            const int32_t there = std::abs(board.paths[a][b]);
            const int32_t back = std::abs(board.paths[b][a]);
            ASSERT_TRUE(there != 0 || back != 0) << "a piece for no path " << a << "-" << b;
            EXPECT_EQ(shownNumber(*piece), std::to_string(there != 0 ? there : back));
            auto* connection = piece->getComponent<gemsort::ConnectionInfo>();
            ASSERT_TRUE(connection);
            const auto expected = there != 0 && back != 0 ? gemsort::ArrowsDirectionENUM::BOTH
                                  : there != 0            ? gemsort::ArrowsDirectionENUM::RIGHT
                                                          : gemsort::ArrowsDirectionENUM::LEFT;
            EXPECT_EQ(connection->arrowsDirection, expected) << piece->name() << " of pillar " << a;
            const std::string p = arrowParameter(piece->name());
            animator->setBool(p, true);
            animator->setBool(p + "_Uni_Left", expected == gemsort::ArrowsDirectionENUM::LEFT);
            animator->setBool(p + "_Uni_Right", expected == gemsort::ArrowsDirectionENUM::RIGHT);
            Object* arrow = piece->find("Arrow");
            arrows.emplace_back(arrow, expected != gemsort::ArrowsDirectionENUM::BOTH);
            if (arrow) {
                const auto* picture = arrow->getComponent<engine::Image>();
                ASSERT_TRUE(picture) << piece->name() << " of pillar " << a;
                EXPECT_EQ(picture->sprite.name(),
                          arrowSpriteFor(piece->name(), expected == gemsort::ArrowsDirectionENUM::RIGHT))
                    << piece->name() << " of pillar " << a;
            }
        }
    }
    for (size_t a = 0; a < board.cells.size(); ++a) {
        for (size_t b = a + 1; b < board.cells.size(); ++b) {
            if (board.paths[a][b] != 0 || board.paths[b][a] != 0) {
                EXPECT_TRUE(drawn.count({static_cast<int>(a), static_cast<int>(b)})) << a << "-" << b;
            }
        }
    }
    world.step(1.0 / 60);
    for (const auto& [arrow, oneWay] : arrows) {
        EXPECT_EQ(arrow != nullptr, oneWay);
        if (arrow) {
            EXPECT_TRUE(arrow->activeInHierarchy());
        }
    }
}

// Every pattern's board loads without a problem and holds what the level
// file asks of it. One walk over the boards, since reading them is the slow
// part.
TEST_F(BoardPrefabs, EveryBoardLoadsCleanlyAndMatchesItsLevels) {
    ASSERT_EQ(boards->size(), 100u);
    for (const auto& board : *boards) {
        SCOPED_TRACE(board.pattern);
        std::vector<std::string> problems;
        auto prefab = load("Level_Prefabs/" + board.pattern, problems);
        ASSERT_TRUE(prefab);
        EXPECT_TRUE(problems.empty()) << problems.front();
        Object* root = world.instantiate(*prefab);
        checkPillars(board, root);
        checkGems(root);
        checkPieces(board, world, root);
        world.destroy(root);
        world.step(1.0 / 60);
    }
}

// The goal picture loads cleanly and shows each pillar's goal count, in
// pillar order.
TEST_F(BoardPrefabs, GoalPictureShowsTheGoalCounts) {
    for (const auto& board : *boards) {
        std::vector<std::string> problems;
        auto prefab = load("Level_Prefabs/WC_" + board.pattern, problems);
        ASSERT_TRUE(prefab);
        EXPECT_TRUE(problems.empty()) << board.pattern << ": " << problems.front();
        std::vector<std::string> shown;
        for (const auto& child : prefab->children()) {
            shown.push_back(shownNumber(*child));
        }
        std::vector<std::string> goal;
        for (const auto count : board.goal) {
            goal.push_back(std::to_string(count));
        }
        goal.resize(board.cells.size());
        EXPECT_EQ(shown, goal) << board.pattern;
    }
}

} // namespace
