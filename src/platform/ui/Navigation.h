#pragma once

namespace engine {

class Selectable;
class World;

enum class MoveDirection { Left, Right, Up, Down };

// The control the selection moves to from `from` in `direction`: among the
// world's interactable, navigable controls whose centres lie on that side
// of `from`'s edge, the one that is nearest and best in line (the score is
// the distance along the direction over the square of the distance).
// Null when there is none.
Selectable* findSelectable(const World& world, const Selectable& from, MoveDirection direction);

// The first interactable, navigable control in hierarchy order: where the
// selection starts when nothing is selected.
Selectable* firstSelectable(const World& world);

} // namespace engine
