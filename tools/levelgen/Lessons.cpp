#include "Lessons.h"

namespace levelgen {
namespace {

Layout row(int pillars, std::vector<Link> links) {
    Layout layout{pillars, 1, {}, std::move(links)};
    for (int c = 0; c < pillars; ++c) {
        layout.cells.push_back({c, 0});
    }
    return layout;
}

} // namespace

const std::vector<Lesson>& lessons() {
    static const std::vector<Lesson> all{
        // One tap on a pillar, one on its neighbour: one gem crosses.
        {"a move carries gems along a path", row(2, {{0, 1, 1}}), {3, 1}, {2, 2}, 1},
        // Four gems must cross, two at a time.
        {"a path carries exactly its number of gems", row(2, {{0, 1, 2}}), {6, 0}, {2, 4}, 2},
        // The middle pillar sends one gem left and two right: a path works both ways.
        {"a path carries gems either way", row(3, {{0, 1, 1}, {1, 2, 1}}), {0, 3, 0}, {1, 0, 2}, 3},
        // The path of three only opens once pillar 1 has been filled to three.
        {"a pillar must hold as many gems as its path carries",
         row(3, {{0, 1, 1}, {1, 2, 3}}),
         {2, 1, 0},
         {0, 0, 3},
         3},
        // Pillar 1 holds fifteen: it must give one away before it can take two.
        {"a pillar holds at most sixteen gems", row(3, {{0, 1, 2}, {1, 2, 1}}), {3, 15, 0}, {1, 16, 1}, 2},
        // Pillars 0 and 2 share no path, so the gems go round the corner.
        {"gems can pass through a pillar on their way",
         Layout{2, 2, {{0, 0}, {1, 0}, {1, 1}}, {{0, 1, 2}, {1, 2, 2}}},
         {4, 0, 0},
         {0, 0, 4},
         4},
        // Three in and two out leaves the one gem that no path carries alone.
        {"two paths together can move a number neither carries",
         row(3, {{0, 1, 3}, {1, 2, 2}}),
         {5, 0, 0},
         {2, 1, 2},
         2},
        // The slanting path is the only way to the top right pillar.
        {"a diagonal path joins pillars too",
         Layout{2, 2, {{0, 0}, {1, 0}, {0, 1}}, {{0, 2, 1}, {2, 1, 2}}},
         {0, 0, 4},
         {1, 2, 1},
         2},
    };
    return all;
}

} // namespace levelgen
