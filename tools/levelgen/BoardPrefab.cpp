#include "BoardPrefab.h"

#include "BoardGeometry.h"
#include "PrefabNode.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace levelgen {

namespace {

// Layers that the driver fades in start fully transparent.
constexpr const char* kHidden = "#FFFFFF00";
// Numerals: dark brown on the sandstone path marker, cream on the count plaque.
constexpr const char* kMarkerInk = "#3B2410";
constexpr const char* kCream = "#FFF3DA";
constexpr const char* kNumeralFont = "NotoSans-Bold";

// A gem's rest height inside its heap row. A selected gem bobs by its rest
// height less 75, so this keeps every gem's bob a gentle 15 units up.
constexpr float kGemRestY = 90;

// Each board uses one cut of gem for all its pillars, so a gem that jumps to
// another pillar keeps its look; the cut changes from level to level.
constexpr std::array<const char*, 5> kGems{"Ruby", "Emerald", "Sapphire", "Topaz", "Amethyst"};

constexpr Point kFoot{0.5f, 0};

Point minus(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}

std::string pillarName(int pillar) {
    return "Pillar" + std::to_string(pillar);
}

// The arrow picture that points from `from` to `to` on screen (y grows
// upwards in layout points).
std::string arrowSprite(Point from, Point to) {
    const int dx = to.x > from.x + 1 ? 1 : (to.x < from.x - 1 ? -1 : 0);
    const int dy = to.y > from.y + 1 ? 1 : (to.y < from.y - 1 ? -1 : 0);
    static constexpr std::array<std::array<const char*, 3>, 3> names{{
        {"DownLeft", "Left", "UpLeft"},
        {"Down", "", "Up"},
        {"DownRight", "Right", "UpRight"},
    }};
    return std::string("Path_Arrow_") + names[static_cast<size_t>(dx + 1)][static_cast<size_t>(dy + 1)];
}

// "RIGHT" when gems flow only away from the pillar holding the piece, "LEFT"
// when only towards it, "BOTH" for a two-way path.
const char* arrowsDirection(const Piece& piece) {
    if (!piece.oneWay) {
        return "BOTH";
    }
    return piece.toOther ? "RIGHT" : "LEFT";
}

Json boolParameter(const std::string& name) {
    return Json{{"name", name}, {"type", "Bool"}, {"defaultValue", 0}};
}

Json condition(const std::string& parameter, bool isTrue) {
    return Json{{"parameter", parameter}, {"mode", isTrue ? "IsTrue" : "IsFalse"}};
}

Json transition(const std::string& to, Json conditions) {
    return Json{
        {"from", ""}, {"to", to}, {"conditions", std::move(conditions)}, {"exitTime", -1}, {"duration", 0}};
}

// The pillar's animator: "Selected" shows the sparkle over a lifted heap;
// "Paths" shows the one-way arrows of the pieces it holds once every arrow
// parameter of those pieces is set as the piece's direction asks; "Rest"
// hides them again.
Json pillarAnimator(const std::vector<const Piece*>& pieces) {
    Json parameters = Json::array({boolParameter("isPillarClicked")});
    Json shown = condition("isPillarClicked", false);
    Json pathConditions = Json::array({shown});
    Json arrows = Json::array();
    for (const Piece* piece : pieces) {
        const std::string p = arrowParameter(piece->direction);
        parameters.push_back(boolParameter(p));
        parameters.push_back(boolParameter(p + "_Uni_Left"));
        parameters.push_back(boolParameter(p + "_Uni_Right"));
        pathConditions.push_back(condition(p, true));
        if (piece->oneWay) {
            pathConditions.push_back(condition(p + (piece->toOther ? "_Uni_Right" : "_Uni_Left"), true));
            arrows.push_back(std::string(pieceName(piece->direction)) + "/Arrow");
        }
    }
    Json restOff = arrows;
    restOff.push_back("Spark");
    Json states = Json::array({
        Json{{"name", "Rest"}, {"activate", Json::array()}, {"deactivate", restOff}},
        Json{{"name", "Selected"}, {"activate", Json::array({"Spark"})}, {"deactivate", Json::array()}},
    });
    Json transitions =
        Json::array({transition("Selected", Json::array({condition("isPillarClicked", true)}))});
    if (pieces.empty()) {
        transitions.push_back(transition("Rest", Json::array({shown})));
    } else {
        states.push_back(
            Json{{"name", "Paths"}, {"activate", arrows}, {"deactivate", Json::array({"Spark"})}});
        transitions.push_back(transition("Paths", pathConditions));
        const std::string first = arrowParameter(pieces.front()->direction);
        transitions.push_back(transition("Rest", Json::array({shown, condition(first, false)})));
    }
    return Json{{"type", "Animator"},
                {"parameters", parameters},
                {"states", states},
                {"transitions", transitions},
                {"defaultState", "Rest"}};
}

// A path piece, placed relative to the foot of the pillar that holds it.
PrefabNode pieceNode(const BoardScale& scale, const BoardPlan& plan, const Piece& piece) {
    const int cols = plan.layout.cols;
    const int rows = plan.layout.rows;
    const Channel channel = channelOf(scale, cols, rows, plan.layout, piece);
    const Point ownerFoot =
        pillarFoot(scale, cols, rows, plan.layout.cells[static_cast<size_t>(piece.owner)]);
    const Point otherFoot =
        pillarFoot(scale, cols, rows, plan.layout.cells[static_cast<size_t>(piece.other)]);
    const bool diagonal = !channel.tiles.empty();
    const Point centre =
        diagonal ? channel.tiles.front()
                 : Point{(channel.from.x + channel.to.x) / 2, (channel.from.y + channel.to.y) / 2};
    PrefabNode node;
    if (diagonal) {
        // Neighbouring tiles overlap by a unit to hide the seam.
        const float tile = channel.tileSize + 1;
        const std::string sprite =
            piece.direction == PieceDirection::TopRight ? "Path_DiagonalUp" : "Path_DiagonalDown";
        node = placed(pieceName(piece.direction), minus(centre, ownerFoot), tile, tile, kFoot);
        node.component(image(sprite));
        for (size_t i = 1; i < channel.tiles.size(); ++i) {
            node.add(placed("Channel" + std::to_string(i), minus(channel.tiles[i], centre), tile, tile))
                .component(image(sprite));
        }
    } else if (piece.direction == PieceDirection::Right) {
        node = placed(pieceName(piece.direction), minus(centre, ownerFoot), channel.to.x - channel.from.x,
                      channel.thickness, kFoot);
        node.component(image("Path_Horizontal"));
    } else {
        node = placed(pieceName(piece.direction), minus(centre, ownerFoot), channel.thickness,
                      channel.from.y - channel.to.y, kFoot);
        node.component(image("Path_Vertical"));
    }
    node.component(Json{{"type", "ConnectionInfo"}, {"arrowsDirection", arrowsDirection(piece)}});

    const float s = scale.scale;
    auto& marker = node.add(placed("Marker", minus(channel.marker, centre), 72 * s, 72 * s));
    marker.component(image("Path_Marker"));
    marker.add(placed("Load", {0, 2 * s}, 72 * s, 60 * s))
        .component(text(std::to_string(piece.carried), kNumeralFont, 36 * s, kMarkerInk));
    if (piece.oneWay) {
        const Point at = piece.toOther ? channel.arrowNearOther : channel.arrowNearOwner;
        const std::string sprite =
            piece.toOther ? arrowSprite(ownerFoot, otherFoot) : arrowSprite(otherFoot, ownerFoot);
        auto& arrow = node.add(placed("Arrow", minus(at, centre), 88 * s, 88 * s));
        arrow.active = false;
        arrow.component(image(sprite));
    }
    return node;
}

// The heap: sixteen gem places in rows; each row holds its glows, then its
// gems, so the k-th glow and the k-th gem pair up in layout order and a gem
// is always drawn over every glow of its row.
PrefabNode gemsNode(const BoardScale& scale, const std::string& gem) {
    PrefabNode gems = placed("Gems", {0, 0}, 0, 0, kFoot);
    const float size = 48 * scale.scale;
    int k = 0;
    while (k < kGemPlaces) {
        const float rowY = gemPlace(scale, k).y;
        auto& row =
            gems.add(placed("Row" + std::to_string(gems.children.size()), {0, rowY - kGemRestY}, 0, 0));
        int end = k;
        while (end < kGemPlaces && gemPlace(scale, end).y == rowY) {
            ++end;
        }
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = k; i < end; ++i) {
                const Point at{gemPlace(scale, i).x, kGemRestY};
                const bool glow = pass == 0;
                auto& node = row.add(placed((glow ? "Glow" : "Gem") + std::to_string(i), at,
                                            glow ? size * 1.4f : size, glow ? size * 1.4f : size));
                node.active = false;
                node.component(image("Gem_" + gem + (glow ? "_Glow" : "")));
            }
        }
        k = end;
    }
    return gems;
}

PrefabNode pillarNode(const BoardScale& scale, const BoardPlan& plan, int pillar,
                      const std::vector<const Piece*>& pieces) {
    const float s = scale.scale;
    const int cols = plan.layout.cols;
    const int rows = plan.layout.rows;
    const std::string name = pillarName(pillar);
    const float height = (320 - 4) * s + scale.heapHeight;
    PrefabNode node = placed(
        name, pillarFoot(scale, cols, rows, plan.layout.cells[static_cast<size_t>(pillar)]), 160 * s, height);
    node.rect["pivot"] = Json::array({0.5, 0});
    // The pillar's hit area covers the column and its heap.
    Json hit = image("Pillar", kHidden);
    hit.erase("sprite");
    hit["raycastTarget"] = true;
    node.component(hit);
    node.component(Json{{"type", "Button"}});
    node.component(pillarAnimator(pieces));

    Json connections = Json::array();
    for (const Piece* piece : pieces) {
        node.add(pieceNode(scale, plan, *piece));
        connections.push_back(name + "/" + pieceName(piece->direction));
    }
    auto layer = [&](const std::string& child, const std::string& sprite, float px, float py, float w,
                     float h, const std::string& color) {
        node.add(placed(child, pillarPoint(scale, px, py), w * s, h * s, kFoot))
            .component(image(sprite, color));
    };
    layer("LightGlow", "Pillar_Glow", 80, 160, 240, 400, kHidden);
    layer("SourceGlow", "Pillar_Glow", 80, 150, 190, 330, kHidden);
    layer("DestGlow", "Pillar_DestGlow", 80, 300, 240, 96, kHidden);
    layer("Stone", "Pillar", 80, 160, 160, 320, "#FFFFFF");
    layer("Lit", "Pillar_Lit", 80, 160, 160, 320, kHidden);
    layer("Count", "Pillar_Count", 80, 296, 68, 68, "#FFFFFF");
    layer("Square1", "Pillar_Square", 80, 296, 92, 92, kHidden);
    layer("Square2", "Pillar_Square", 80, 296, 108, 108, kHidden);
    node.add(gemsNode(scale, kGems[static_cast<size_t>(plan.firstLevelId - 1) % kGems.size()]));
    // The capital's top: every gem of a selected pillar gathers a little
    // above it (the driver adds the lift), whatever the size of the heap.
    const Point hover{0, (320 - 4) * s};
    node.add(placed("Center", hover, 0, 0, kFoot));
    // A glint on the capital's corner while the pillar is selected.
    auto& spark = node.add(placed("Spark", pillarPoint(scale, 128, 30), 64 * s, 64 * s, kFoot));
    spark.active = false;
    spark.component(image("Sparkle"));

    const std::string at = name + "/";
    node.components.push_back(Json{
        {"type", "ButtonInfo"},
        {"buttonId", pillar},
        {"pillarLightParent", at + "LightGlow"},
        {"gemsParent", at + "Gems"},
        {"pillarSourceGlow", at + "SourceGlow"},
        {"pillarDestGlow", at + "DestGlow"},
        {"pillarSelectColour", at + "Lit"},
        {"pillarSquare1", at + "Square1"},
        {"pillarSquare2", at + "Square2"},
        {"connections", connections},
        {"pillarName", nullptr},
        {"numberSprite", at + "Count"},
        {"center", at + "Center"},
        {"selectedGlow", at + "Spark"},
    });
    return node;
}

// Pillars are listed column by column, top row first, so every path piece
// runs towards a pillar drawn after it and both its ends hide under plinths.
std::vector<int> drawOrder(const Layout& layout) {
    std::vector<int> order(layout.cells.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<int>(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Cell ca = layout.cells[static_cast<size_t>(a)];
        const Cell cb = layout.cells[static_cast<size_t>(b)];
        return ca.col != cb.col ? ca.col < cb.col : ca.row < cb.row;
    });
    return order;
}

} // namespace

std::string boardPrefab(const BoardPlan& plan, std::string& error) {
    const auto pieces = piecesOf(plan.layout, error);
    if (!error.empty()) {
        return {};
    }
    const BoardScale scale = boardScale(plan.layout.rows);
    PrefabNode root = placed(plan.pattern, {0, 0}, kBoardAreaWidth, kBoardAreaHeight);
    for (const int pillar : drawOrder(plan.layout)) {
        std::vector<const Piece*> held;
        for (const auto& piece : pieces) {
            if (piece.owner == pillar) {
                held.push_back(&piece);
            }
        }
        root.add(pillarNode(scale, plan, pillar, held));
    }
    return prefabText(root);
}

std::string goalPrefab(const BoardPlan& plan) {
    constexpr float kPitchX = 100;
    constexpr float kPitchY = 124;
    const int cols = plan.layout.cols;
    const int rows = plan.layout.rows;
    PrefabNode root = placed("WC_" + plan.pattern, {0, 0}, static_cast<float>(cols) * kPitchX + 70,
                             static_cast<float>(rows) * kPitchY + 56);
    root.component(image("Panel_Parchment"));
    for (size_t i = 0; i < plan.layout.cells.size(); ++i) {
        const Cell cell = plan.layout.cells[i];
        const Point at{(static_cast<float>(cell.col) - static_cast<float>(cols - 1) / 2) * kPitchX,
                       (static_cast<float>(rows - 1) / 2 - static_cast<float>(cell.row)) * kPitchY};
        auto& goal = root.add(placed("Goal" + std::to_string(i), at, kPitchX, kPitchY));
        goal.add(placed("Stone", {0, 10}, 44, 88)).component(image("Pillar"));
        auto& plaque = goal.add(placed("Count", {0, -22}, 60, 60));
        plaque.component(image("Pillar_Count"));
        const int32_t count = i < plan.goal.size() ? plan.goal[i] : 0;
        plaque.add(placed("Value", {0, 1}, 60, 50))
            .component(text(std::to_string(count), kNumeralFont, 30, kCream));
    }
    return prefabText(root);
}

} // namespace levelgen
