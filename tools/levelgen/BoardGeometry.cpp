#include "BoardGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace levelgen {

namespace {

// Pillar picture landmarks, in its own pixels (160 x 320, y down).
constexpr float kPillarTop = 4;
constexpr float kShaftTop = 60;
// Channels run along the ground at this height of the plinth.
constexpr float kChannelLevel = 288;

// Gem heap: displayed gem size, spacing across and between rows.
constexpr float kGemSize = 48;
constexpr float kGemPitchX = 36;
constexpr float kGemPitchY = 26;
// Gems sink a little into the abacus so they look set on it.
constexpr float kGemSeat = 15;
constexpr std::array<int, 5> kHeapRows{4, 3, 4, 3, 2};

// Sprite sizes of the channel pieces.
constexpr float kChannelWidth = 64;
constexpr float kDiagonalTile = 256;
// A diagonal tile's channel spans this much in x and in y.
constexpr float kDiagonalStep = 192;

Point add(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}

Point lerp(Point a, Point b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Where in a heap row of `width` gems the j-th one sits, in gem pitches from
// the middle: the middle places fill first.
float rowSlot(int width, int j) {
    static constexpr std::array<float, 4> four{-0.5f, 0.5f, -1.5f, 1.5f};
    static constexpr std::array<float, 3> three{0, -1, 1};
    static constexpr std::array<float, 2> two{-0.5f, 0.5f};
    switch (width) {
    case 4:
        return four[static_cast<size_t>(j)];
    case 3:
        return three[static_cast<size_t>(j)];
    default:
        return two[static_cast<size_t>(j)];
    }
}

} // namespace

BoardScale boardScale(int rows) {
    BoardScale out;
    out.scale = rows > 1 ? 0.72f : 1.0f;
    // Equal pitches keep every diagonal channel at 45 degrees.
    out.pitchX = rows > 1 ? 430 : 440;
    out.pitchY = rows > 1 ? 430 : 0;
    const auto top = static_cast<float>(kHeapRows.size() - 1) * kGemPitchY + kGemSeat + kGemSize / 2;
    out.heapHeight = top * out.scale;
    return out;
}

Point pillarFoot(const BoardScale& scale, int cols, int rows, Cell cell) {
    const float total =
        static_cast<float>(rows - 1) * scale.pitchY + (320 - kPillarTop) * scale.scale + scale.heapHeight;
    const float x = (static_cast<float>(cell.col) - static_cast<float>(cols - 1) / 2) * scale.pitchX;
    const float y = -total / 2 + static_cast<float>(rows - 1 - cell.row) * scale.pitchY;
    return {x, y};
}

Point pillarPoint(const BoardScale& scale, float px, float py) {
    return {(px - 80) * scale.scale, (320 - py) * scale.scale};
}

Point gemPlace(const BoardScale& scale, int k) {
    int row = 0;
    while (row + 1 < static_cast<int>(kHeapRows.size()) && k >= kHeapRows[static_cast<size_t>(row)]) {
        k -= kHeapRows[static_cast<size_t>(row)];
        ++row;
    }
    const float x = rowSlot(kHeapRows[static_cast<size_t>(row)], k) * kGemPitchX;
    const float y = (320 - kPillarTop) + kGemSeat + static_cast<float>(row) * kGemPitchY;
    return {x * scale.scale, y * scale.scale};
}

const char* pieceName(PieceDirection direction) {
    switch (direction) {
    case PieceDirection::Right:
        return "ConnectionRight";
    case PieceDirection::Bottom:
        return "ConnectionBottom";
    case PieceDirection::TopRight:
        return "ConnectionTopRight";
    case PieceDirection::BottomRight:
        return "ConnectionBottomRight";
    }
    return "";
}

const char* arrowParameter(PieceDirection direction) {
    switch (direction) {
    case PieceDirection::Right:
        return "Show_ArrowRight";
    case PieceDirection::Bottom:
        return "Show_ArrowBottom";
    case PieceDirection::TopRight:
        return "Show_ArrowTopRight";
    case PieceDirection::BottomRight:
        return "Show_ArrowBottomRight";
    }
    return "";
}

std::vector<Piece> piecesOf(const Layout& layout, std::string& error) {
    if (const auto fault = layoutFault(layout); !fault.empty()) {
        error = fault;
        return {};
    }
    std::vector<Piece> pieces;
    for (const auto& link : layout.links) {
        const Cell a = layout.cells[static_cast<size_t>(link.a)];
        const Cell b = layout.cells[static_cast<size_t>(link.b)];
        // The pillar on the left holds the piece; the upper one for a vertical path.
        const bool aOwns = a.col != b.col ? a.col < b.col : a.row < b.row;
        Piece piece;
        piece.owner = aOwns ? link.a : link.b;
        piece.other = aOwns ? link.b : link.a;
        const Cell owner = aOwns ? a : b;
        const Cell other = aOwns ? b : a;
        if (owner.row == other.row) {
            piece.direction = PieceDirection::Right;
        } else if (owner.col == other.col) {
            piece.direction = PieceDirection::Bottom;
        } else {
            piece.direction = other.row < owner.row ? PieceDirection::TopRight : PieceDirection::BottomRight;
        }
        piece.carried = link.carried;
        piece.oneWay = link.oneWay;
        piece.toOther = aOwns;
        pieces.push_back(piece);
    }
    std::sort(pieces.begin(), pieces.end(), [](const Piece& l, const Piece& r) {
        return l.owner != r.owner ? l.owner < r.owner : l.direction < r.direction;
    });
    return pieces;
}

Channel channelOf(const BoardScale& scale, int cols, int rows, const Layout& layout, const Piece& piece) {
    const float s = scale.scale;
    const Point ownerFoot = pillarFoot(scale, cols, rows, layout.cells[static_cast<size_t>(piece.owner)]);
    const Point otherFoot = pillarFoot(scale, cols, rows, layout.cells[static_cast<size_t>(piece.other)]);
    const Point level = pillarPoint(scale, 80, kChannelLevel);
    Channel out;
    out.thickness = kChannelWidth * s;
    // Both ends of a channel run under the pillars it joins, so the seams hide
    // behind the plinths; what shows is the stretch between them.
    Point shownFrom;
    Point shownTo;
    switch (piece.direction) {
    case PieceDirection::Right: {
        const Point edge = pillarPoint(scale, 152, kChannelLevel);
        out.from = add(ownerFoot, level);
        out.to = add(otherFoot, level);
        shownFrom = add(ownerFoot, edge);
        shownTo = {otherFoot.x - edge.x, shownFrom.y};
        break;
    }
    case PieceDirection::Bottom: {
        out.from = add(ownerFoot, level);
        out.to = add(otherFoot, pillarPoint(scale, 80, kShaftTop + 40));
        shownFrom = ownerFoot;
        shownTo = {otherFoot.x, otherFoot.y + (320 - kPillarTop) * s + scale.heapHeight};
        break;
    }
    case PieceDirection::TopRight:
    case PieceDirection::BottomRight: {
        out.from = add(ownerFoot, level);
        out.to = add(otherFoot, level);
        const float span = std::abs(out.to.x - out.from.x);
        // Whole tiles, each as near the board's scale as the span allows.
        const int count = std::max(1, static_cast<int>(std::lround(span / (kDiagonalStep * s))));
        const float tileScale = span / (static_cast<float>(count) * kDiagonalStep);
        const float up = piece.direction == PieceDirection::TopRight ? 1.0f : -1.0f;
        out.tileSize = kDiagonalTile * tileScale;
        out.thickness = kChannelWidth * tileScale;
        for (int i = 0; i < count; ++i) {
            const float along = (static_cast<float>(i) + 0.5f) * kDiagonalStep * tileScale;
            out.tiles.push_back({out.from.x + along, out.from.y + up * along});
        }
        shownFrom = lerp(out.from, out.to, 0.2f);
        shownTo = lerp(out.from, out.to, 0.8f);
        break;
    }
    }
    out.marker = lerp(shownFrom, shownTo, 0.5f);
    out.arrowNearOther = lerp(shownFrom, shownTo, 0.8f);
    out.arrowNearOwner = lerp(shownFrom, shownTo, 0.2f);
    if (piece.direction == PieceDirection::Bottom) {
        // Between the rows there is room for the marker only: the arrow
        // stands beside it.
        out.arrowNearOther = out.arrowNearOwner = {out.marker.x + 64 * s, out.marker.y};
    }
    return out;
}

} // namespace levelgen
