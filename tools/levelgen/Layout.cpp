/*
 * Makes random boards of pillars and paths, checks a board against the rules for drawing it, and
 * turns it into matrix and text form. randomLayout picks a grid, lets randomCells place the
 * pillars, gets the joinable pairs from candidatePairs, then accepts them in shuffled order while
 * rootOf tracks which pillars are already connected. The draws come from the one Random passed in,
 * so adding, dropping or reordering a draw changes the boards that follow from the same seed.
 * layoutFault checks a finished layout from its data alone and so serves hand-made boards too.
 */
#include "Layout.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace levelgen {
namespace {

// The heaviest load a path marker shows.
constexpr int32_t kMaxCarried = 5;

bool isDiagonal(Cell a, Cell b) {
    return a.col != b.col && a.row != b.row;
}

// Two diagonals cross when they share a 2 x 2 block and slope opposite ways.
bool crosses(Cell a1, Cell b1, Cell a2, Cell b2) {
    // A side path touches a diagonal at most at a shared pillar, so two slanting paths are needed
    // for a crossing.
    if (!isDiagonal(a1, b1) || !isDiagonal(a2, b2)) {
        return false;
    }
    // The smaller column and row name the block's top left cell. This identifies the block only
    // because both pairs are neighbours, so callers check that first.
    const bool sameBlock = std::min(a1.col, b1.col) == std::min(a2.col, b2.col) &&
                           std::min(a1.row, b1.row) == std::min(a2.row, b2.row);
    // The product is positive when column and row grow together, and swapping the ends flips both
    // signs, so the path's direction does not matter. (0,0)-(1,1) gives 1 and (1,0)-(0,1) gives
    // -1, so these two cross.
    const bool falling1 = (b1.col - a1.col) * (b1.row - a1.row) > 0;
    const bool falling2 = (b2.col - a2.col) * (b2.row - a2.row) > 0;
    return sameBlock && falling1 != falling2;
}

// Rows are compared first: (3,0) comes before (0,1). The order is strict, so a cell does not come
// before itself, which layoutFault relies on.
bool rowMajorBefore(Cell a, Cell b) {
    return std::pair(a.row, a.col) < std::pair(b.row, b.col);
}

// All cells reachable from the first through neighbours, and every column and
// row of the grid used, so the grid is no larger than the board.
bool fillsItsGrid(const std::vector<Cell>& cells, int cols, int rows) {
    std::vector<bool> reached(cells.size(), false);
    std::vector<size_t> open{0};
    // The search starts from cell 0, so the list must not be empty.
    reached[0] = true;
    while (!open.empty()) {
        const size_t at = open.back();
        open.pop_back();
        for (size_t i = 0; i < cells.size(); ++i) {
            if (!reached[i] && neighbours(cells[at], cells[i])) {
                reached[i] = true;
                open.push_back(i);
            }
        }
    }
    // Five pillars on a 4 x 2 grid can all stand in the first three columns; that draw is refused
    // here because column 3 is empty.
    for (int c = 0; c < cols; ++c) {
        if (std::none_of(cells.begin(), cells.end(), [c](Cell cell) { return cell.col == c; })) {
            return false;
        }
    }
    for (int r = 0; r < rows; ++r) {
        if (std::none_of(cells.begin(), cells.end(), [r](Cell cell) { return cell.row == r; })) {
            return false;
        }
    }
    return std::all_of(reached.begin(), reached.end(), [](bool r) { return r; });
}

std::vector<Cell> randomCells(Random& random, int pillars, int cols, int rows) {
    std::vector<Cell> grid;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            grid.push_back({c, r});
        }
    }
    // Draws again until a placement fits, so the number of draws varies. The grid must have room
    // for the pillars and allow a connected placement that fills it, or the loop would not end.
    while (true) {
        random.shuffle(grid);
        std::vector<Cell> cells(grid.begin(), grid.begin() + pillars);
        // A pillar's number is its index here, so sorting after the shuffle restores the row by
        // row numbering.
        std::sort(cells.begin(), cells.end(), rowMajorBefore);
        if (fillsItsGrid(cells, cols, rows)) {
            return cells;
        }
    }
}

// The pairs a path may join, with one of each pair of crossing diagonals left out.
std::vector<std::pair<int, int>> candidatePairs(Random& random, const std::vector<Cell>& cells) {
    std::vector<std::pair<int, int>> pairs;
    const int n = static_cast<int>(cells.size());
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            if (!neighbours(cells[a], cells[b])) {
                continue;
            }
            // At most one kept pair can cross the new one, the other diagonal of the same block.
            // Dropping either leaves the board connected: a crossing needs pillars on all four
            // corners, and the sides of the block still join them.
            const bool crossed = std::any_of(pairs.begin(), pairs.end(), [&](const auto& kept) {
                return crosses(cells[a], cells[b], cells[kept.first], cells[kept.second]);
            });
            if (!crossed) {
                pairs.emplace_back(a, b);
            } else if (random.percent(50)) {
                // The coin lets the later diagonal replace the earlier one; without it the scan
                // order would decide the slope each time.
                std::erase_if(pairs, [&](const auto& kept) {
                    return crosses(cells[a], cells[b], cells[kept.first], cells[kept.second]);
                });
                pairs.emplace_back(a, b);
            }
        }
    }
    return pairs;
}

int rootOf(std::vector<int>& parent, int x) {
    while (parent[x] != x) {
        // Points x at its grandparent while climbing, which shortens later searches. With 0 under
        // 1 under 2 under 3, a search from 0 sets parent[0] to 2, moves to 2 and ends at 3.
        x = parent[x] = parent[parent[x]];
    }
    return x;
}

} // namespace

bool neighbours(Cell first, Cell second) {
    // The larger of the two distances must be exactly 1: (0,0)-(1,1) passes, (0,0)-(2,1) gives 2
    // and fails, and a cell is no neighbour of itself.
    return std::max(std::abs(first.col - second.col), std::abs(first.row - second.row)) == 1;
}

std::string layoutFault(const Layout& layout) {
    const auto& cells = layout.cells;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].col < 0 || cells[i].col >= layout.cols || cells[i].row < 0 ||
            cells[i].row >= layout.rows) {
            return "pillar " + std::to_string(i) + " stands outside the grid";
        }
        // The strict order also refuses two pillars on one cell.
        if (i > 0 && !rowMajorBefore(cells[i - 1], cells[i])) {
            return "pillar " + std::to_string(i) + " is not numbered row by row";
        }
    }
    const auto n = static_cast<int>(cells.size());
    for (size_t i = 0; i < layout.links.size(); ++i) {
        const Link& link = layout.links[i];
        const std::string name = "path " + std::to_string(link.a) + "-" + std::to_string(link.b);
        // Must come before the cells are looked up by these numbers.
        if (link.a < 0 || link.b < 0 || link.a >= n || link.b >= n) {
            return name + " joins a pillar that is not there";
        }
        if (!neighbours(cells[link.a], cells[link.b])) {
            return name + " joins pillars that are not neighbours";
        }
        if (link.carried < 1 || link.carried > kMaxCarried) {
            return name + " carries " + std::to_string(link.carried);
        }
        // Looks back at earlier paths, which have passed the checks above, so their indices are
        // valid and each pair of paths is compared once.
        for (size_t j = 0; j < i; ++j) {
            const Link& other = layout.links[j];
            // The ends are compared without regard to direction, so 0-1 and 1-0 count as doubles
            // even when both are one-way.
            if (std::minmax(link.a, link.b) == std::minmax(other.a, other.b)) {
                return name + " doubles another path";
            }
            if (crosses(cells[link.a], cells[link.b], cells[other.a], cells[other.b])) {
                return name + " crosses another path";
            }
        }
    }
    return {};
}

gemsort::IntMatrix pathMatrixOf(const Layout& layout) {
    gemsort::IntMatrix paths(layout.cells.size(), gemsort::IntList(layout.cells.size(), 0));
    for (const Link& link : layout.links) {
        // Zero stands for no path, so a one-way path leaves its reverse entry at 0. The ends are
        // used as indices unchecked and must be in range.
        paths[link.a][link.b] = link.carried;
        if (!link.oneWay) {
            paths[link.b][link.a] = link.carried;
        }
    }
    return paths;
}

std::string gridText(const Layout& layout) {
    gemsort::IntMatrix pairs;
    for (const Cell& cell : layout.cells) {
        pairs.push_back({cell.col, cell.row});
    }
    return gemsort::formatIntMatrix(pairs);
}

Layout randomLayout(Random& random, const LayoutStyle& style) {
    // Landscape boards: as wide as possible, never more than two rows.
    static const std::vector<std::vector<std::pair<int, int>>> shapes{
        {},      {}, {{2, 1}}, {{3, 1}, {2, 2}}, {{4, 1}, {2, 2}, {3, 2}}, {{3, 2}, {4, 2}}, {{3, 2}, {4, 2}},
        {{4, 2}}};
    // The table is indexed by pillar count and has shapes for 2 to 7 pillars; the entries for 0
    // and 1 are empty and leave nothing to draw from.
    const auto& choices = shapes[static_cast<size_t>(style.pillars)];
    const auto [cols, rows] =
        choices[static_cast<size_t>(random.between(0, static_cast<int>(choices.size()) - 1))];

    Layout layout{cols, rows, randomCells(random, style.pillars, cols, rows), {}};
    auto pairs = candidatePairs(random, layout.cells);
    random.shuffle(pairs);
    std::vector<int> parent(layout.cells.size());
    std::iota(parent.begin(), parent.end(), 0);
    // A pair that links two separate groups is taken without a draw, which ends in a spanning
    // tree. On a full 2 x 2 board there are five candidates: three become the tree and the other
    // two each depend on extraLinkPercent. Direction is ignored here, so a one-way path counts as
    // joining its pillars.
    for (const auto& [a, b] : pairs) {
        const int ra = rootOf(parent, a);
        const int rb = rootOf(parent, b);
        const bool joinsTrees = ra != rb;
        if (joinsTrees) {
            parent[ra] = rb;
        }
        if (!joinsTrees && !random.percent(style.extraLinkPercent)) {
            continue;
        }
        // Braces evaluate from left to right, which fixes the load draw before the one-way draw; a
        // plain function call would not promise that order.
        Link link{a, b, random.between(1, style.maxCarried), random.percent(style.oneWayPercent)};
        // Pairs arrive with the lower number first, so without this swap one-way paths would all
        // run towards the higher number.
        if (link.oneWay && random.percent(50)) {
            std::swap(link.a, link.b);
        }
        layout.links.push_back(link);
    }
    return layout;
}

} // namespace levelgen
