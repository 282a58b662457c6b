#pragma once

namespace engine {

class Object;
class Selectable;
class World;

enum class MoveDirection { Left, Right, Up, Down };

// Whether a tap at the middle of `object` would land on it: the middle lies
// on the canvas, inside every RectMask above it, and no other picture that takes the pointer (a popup's dim,
// a panel) is drawn over it there. The keys go only where a tap could. A
// control in a scroll view's content that is scrolled out of sight, or lies
// under what covers the view's edges, counts as reached when a tap at the
// view's middle would land in the view: scrolled to, a tap would reach it,
// and the keys must be able to go where the view can show.
bool pointerReaches(const World& world, const Object& object);

// The control the selection moves to from `from` in `direction`: among the
// world's interactable, navigable controls the pointer reaches whose centres
// lie on that side of `from`'s edge, the one that is nearest and best in line (the score is
// the distance along the direction over the square of the distance).
// Null when there is none.
Selectable* findSelectable(const World& world, const Selectable& from, MoveDirection direction);

// Where the selection starts when nothing is selected: the first
// interactable, navigable control the pointer reaches, in hierarchy order,
// that is in sight and shows its focus (carries a FocusRing), else the first
// one in sight, else the first one scrolled away with a ring, else any, so
// the first arrow key lands where the player can see it.
Selectable* firstSelectable(const World& world);

} // namespace engine
