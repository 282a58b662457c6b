#pragma once

#include "Random.h"
#include "puzzle/LevelText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

// A pillar's place on the board's grid, column 0 at the left, row 0 at the top.
struct Cell {
    int col = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

// A path between two neighbouring pillars. Two-way paths carry the same load
// both ways; a one-way path runs from `a` to `b` only.
struct Link {
    int a = 0;
    int b = 0;
    int32_t carried = 1;
    bool oneWay = false;
};

// Where the pillars stand and how they are joined. Pillars are numbered row by
// row from the top left, so the number of a pillar follows from its place.
struct Layout {
    int cols = 0;
    int rows = 0;
    std::vector<Cell> cells;
    std::vector<Link> links;
};

// The board's path pieces join pillars side by side, one above the other, or
// on a diagonal; never two cells apart.
bool neighbours(Cell first, Cell second);

// Checks what the board pieces can draw: every pillar on its own cell inside
// the grid, every path between neighbours, at most one path per pair and no two
// diagonals crossing. Empty when sound, else the fault.
std::string layoutFault(const Layout& layout);

// The layout's path matrix: entry [a][b] is the load from a to b.
gemsort::IntMatrix pathMatrixOf(const Layout& layout);

// The grid text written to the database: one "col,row" pair per pillar.
std::string gridText(const Layout& layout);

// How much the generator may vary a board.
struct LayoutStyle {
    int pillars = 2;
    int maxCarried = 1;
    int oneWayPercent = 0;
    int extraLinkPercent = 0;
};

// A connected board of `style.pillars` pillars on a grid at most four wide and
// two high, joined by a random spanning tree of paths plus some extra paths.
Layout randomLayout(Random& random, const LayoutStyle& style);

} // namespace levelgen
