#pragma once

#include "Layout.h"

#include <string>
#include <vector>

namespace levelgen {

// A point in a board's own space: x right, y up, origin at the board's centre.
struct Point {
    float x = 0;
    float y = 0;
};

// How big one board is drawn. One-row boards show large pillars; two-row
// boards shrink everything by the same factor so both rows, their gem heaps
// and the channels between them fit the puzzle area.
struct BoardScale {
    // Sprite pixels to board units for pillars, gems and channels.
    float scale = 1;
    float pitchX = 0;
    float pitchY = 0;
    // Height of a full gem heap above the pillar's top.
    float heapHeight = 0;
};

// The puzzle area a board must stay inside: the canvas less the moves gauge
// on the left, the round buttons on the right and the goal picture on top.
inline constexpr float kBoardAreaWidth = 1800;
inline constexpr float kBoardAreaHeight = 820;

// Every pillar holds places for this many gems.
inline constexpr int kGemPlaces = 16;

BoardScale boardScale(int rows);

// Where pillar `cell` stands: the middle of its foot (the plinth's bottom edge).
Point pillarFoot(const BoardScale& scale, int cols, int rows, Cell cell);

// A pillar's picture is 160 x 320 sprite pixels, (0, 0) at its top left; this
// turns such a point into an offset from the pillar's foot.
Point pillarPoint(const BoardScale& scale, float px, float py);

// Rest place of gem `k` on its pillar's heap, as an offset from the foot:
// rows of 4, 3, 4, 3 and 2 stacked like cannon balls, each row filled from
// the middle out so a few gems sit centred on the pillar.
Point gemPlace(const BoardScale& scale, int k);

// Which way a path piece leaves the pillar that holds it.
enum class PieceDirection { Right, Bottom, TopRight, BottomRight };

// The piece's object name and the animator's arrow parameter for it.
const char* pieceName(PieceDirection direction);
const char* arrowParameter(PieceDirection direction);

// One path drawn on the board: held by `owner` (the pillar on the left, or the
// upper one for a vertical path) and running to `other`.
struct Piece {
    int owner = 0;
    int other = 0;
    PieceDirection direction = PieceDirection::Right;
    int32_t carried = 0;
    // Gems flow only from `owner` to `other` (toOther) or back (toOwner).
    bool oneWay = false;
    bool toOther = true;
};

// The pieces of a layout, in owner order; empty with `error` set when a path
// cannot be drawn (not between neighbours, a self-path, different loads).
std::vector<Piece> piecesOf(const Layout& layout, std::string& error);

// Where a piece's channel runs on the board: a straight stretch for the
// side-by-side and vertical pieces, a row of 45-degree tiles for diagonals.
struct Channel {
    Point from;
    Point to;
    // Diagonal tiles: their box size and centres.
    float tileSize = 0;
    std::vector<Point> tiles;
    // Thickness of the water channel across the flow.
    float thickness = 0;
    // The marker in the middle, the one-way arrow towards the receiving end.
    Point marker;
    Point arrowNearOther;
    Point arrowNearOwner;
};

Channel channelOf(const BoardScale& scale, int cols, int rows, const Layout& layout, const Piece& piece);

} // namespace levelgen
