#!/usr/bin/env python3
"""Makes the village map: its layout file and its pictures.

Run from anywhere:  python3 tools/mapgen/mapgen.py

It reads the unlock graph (assets/Data/LevelGraph.json) and writes:
- assets/Data/MapLayout.json: the map's size, the villages (x range, name,
  landmark, information button), every level's button and the scenery its
  solve reveals, every unlock edge's river picture and rectangle, the idle
  villagers, the drifting decorations and the fog's mapping;
- assets/Sprites/Map/: the ground tiles Map_Ground_1..8, the landmarks
  Map_Landmark_1..8, the scenery, idle and decoration pictures, the button
  pictures, the arrow, plate, information button and fog;
- assets/Sprites/Map/River/: River_<a>_<b> and River_<a>_<b>_Flow for every
  edge a -> b of the graph;
and then, through prefab.py, the map's prefab, its popup, the river
materials and the map's place in the menu scene.

The layout comes from course.py (the river and the buttons on it, see there)
and placement.py (everything else, on free ground). Everything is seeded:
running it again gives the same files. It stops with a message, writing
nothing, when the layout breaks one of its rules (buttons too close or
overlapping, a river running under a button, a button in the screen's frame).

Python 3 standard library only.
"""
import json
import os
import random
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import buttons  # noqa: E402
import course  # noqa: E402
import ground  # noqa: E402
import landmarks  # noqa: E402
import prefab  # noqa: E402
import rivers  # noqa: E402
import scenery  # noqa: E402
from placement import Placer  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
GRAPH = os.path.join(ROOT, "assets", "Data", "LevelGraph.json")
LAYOUT = os.path.join(ROOT, "assets", "Data", "MapLayout.json")
SPRITES = os.path.join(ROOT, "assets", "Sprites", "Map")
RIVERS = os.path.join(SPRITES, "River")

# What each village's solves grow round their buttons, most likely first.
THEMES = [
    ["Map_Scenery_ClayHouse", "Map_Scenery_Stall", "Map_Scenery_Jasmine", "Map_Scenery_Jars", "Map_Scenery_PalmDry",
     "Map_Scenery_Cow", "Map_Scenery_Bush", "Map_Scenery_Goat"],
    ["Map_Scenery_Boulder", "Map_Scenery_Boulders", "Map_Scenery_Goat", "Map_Scenery_PotterWheel", "Map_Scenery_Jars",
     "Map_Scenery_PalmDry", "Map_Scenery_Bush", "Map_Scenery_Coracle"],
    ["Map_Scenery_Paddy", "Map_Scenery_Haystack", "Map_Scenery_Cow", "Map_Scenery_Cart", "Map_Scenery_Hut",
     "Map_Scenery_Palm", "Map_Scenery_Bush", "Map_Scenery_Marigolds"],
    ["Map_Scenery_MangoTree", "Map_Scenery_Baskets", "Map_Scenery_Shrine", "Map_Scenery_Well", "Map_Scenery_Hut",
     "Map_Scenery_Boulder", "Map_Scenery_Palm", "Map_Scenery_Goat"],
    ["Map_Scenery_LotusPond", "Map_Scenery_Coracle", "Map_Scenery_Palm", "Map_Scenery_Baskets", "Map_Scenery_Hut",
     "Map_Scenery_Paddy", "Map_Scenery_Bush", "Map_Scenery_Jasmine"],
    ["Map_Scenery_Palm", "Map_Scenery_PalmPair", "Map_Scenery_Banana", "Map_Scenery_Marigolds", "Map_Scenery_Jasmine",
     "Map_Scenery_Hut", "Map_Scenery_MangoTree", "Map_Scenery_LotusPond"],
    ["Map_Scenery_Bell", "Map_Scenery_Lamp", "Map_Scenery_Shrine", "Map_Scenery_MangoTree", "Map_Scenery_Hut",
     "Map_Scenery_Palm", "Map_Scenery_Cow", "Map_Scenery_Marigolds"],
    ["Map_Scenery_Mandapa", "Map_Scenery_Lamp", "Map_Scenery_Shrine", "Map_Scenery_LotusPond", "Map_Scenery_PalmPair",
     "Map_Scenery_Boulders", "Map_Scenery_Marigolds", "Map_Scenery_Banana"],
]
# Which idle villagers live in each village, and at which of its levels (by place in the village) they
# appear; place 0 of the first village shows from the start.
IDLERS = [
    [("Map_Idle_WaterCarrier", -1), ("Map_Idle_Child", 4)],
    [("Map_Idle_Ferryman", 0), ("Map_Idle_Child", 6)],
    [("Map_Idle_WaterCarrier", 2), ("Map_Idle_Peacock", 8)],
    [("Map_Idle_Child", 1), ("Map_Idle_WaterCarrier", 7)],
    [("Map_Idle_Ferryman", 1), ("Map_Idle_Child", 9)],
    [("Map_Idle_Peacock", 2), ("Map_Idle_WaterCarrier", 8)],
    [("Map_Idle_Child", 3), ("Map_Idle_Peacock", 9)],
    [("Map_Idle_Peacock", 1), ("Map_Idle_WaterCarrier", 6), ("Map_Idle_Child", 12)],
]
SEED = 1080
# Small things for where the ground round a button is full: the dry west, the green east.
FILLERS = [["Map_Scenery_Bush", "Map_Scenery_Jars", "Map_Scenery_Goat", "Map_Scenery_Baskets"],
           ["Map_Scenery_Bush", "Map_Scenery_Jasmine", "Map_Scenery_Marigolds", "Map_Scenery_Goat"]]
# How long a grown object takes to reach its size is the scene's business; these are the sizes.
SCALE_RANGE = (0.85, 1.1)
# The fog's left edge against the cleared width: as soon as a village's first level is playable the
# fog's edge stands FOG_LEAD short of the village's east edge (its feather just reaching over it), and
# it creeps FOG_CREEP past that edge while the village's levels are solved.
FOG_LEAD, FOG_CREEP = 120, 200
FOG_WIDTH_START, FOG_WIDTH_END = 46.0, 597.82


def sizes():
    out = {}
    for table in (scenery.SCENERY, scenery.IDLE, scenery.DECO):
        for name in table:
            out[name] = scenery.size_of(name, table)
    return out


def place_everything(layout, graph):
    placer = Placer(layout, sizes())
    rnd = random.Random(SEED)
    villages = []
    for v, name in enumerate(course.VILLAGES):
        sprite = f"Map_Landmark_{v + 1}"
        # The landmark at its design size, or a little smaller where the village has less room.
        for step in range(10):
            scale = 1.0 - 0.04 * step
            size = landmarks.size_of(sprite, scale)
            foot = placer.landmark(v, sprite, size)
            if foot:
                break
        assert foot, ("no room for the landmark of", name)
        info = placer.info_button(v, foot, size)
        villages.append(dict(index=v, name=name, xRange=[layout.starts[v], layout.starts[v + 1]],
                             ground=f"Map_Ground_{v + 1}", infoButton=[round(info[0]), round(info[1])],
                             landmark=dict(sprite=sprite, position=[round(foot[0]), round(foot[1])],
                                           size=list(size), scale=round(scale, 2))))
    idle = []
    for v, idlers in enumerate(IDLERS):
        levels = layout.village_levels(v)
        for sprite, place in idlers:
            level = -1 if place < 0 else levels[min(place, len(levels) - 1)]
            anchor = layout.centre(levels[max(0, place)])
            foot = placer.near(anchor, sprite, 1.0, 240, village=v) or placer.near(anchor, sprite, 1.0, 420)
            assert foot, ("no room for", sprite, "in", course.VILLAGES[v])
            idle.append(dict(sprite=sprite, position=list(foot), level=level))
    levels = []
    used = {}
    # A village's last level first: its solve fills the village out, so it gets the pick of the ground.
    for k in sorted(graph, key=lambda k: (graph[k]["village"], not graph[k]["isEndOfVillage"], k)):
        L = graph[k]
        v = L["village"]
        count = 5 if L["isEndOfVillage"] else rnd.choice((1, 2, 2, 2, 3, 3))
        objects = []
        x0, x1 = layout.starts[v], layout.starts[v + 1]
        for i in range(count):
            for attempt in range(12):
                sprite = pick(THEMES[v], used, rnd, [o["sprite"] for o in objects])
                if attempt >= 8:
                    # Where the ground is full, something small still fits.
                    sprite = rnd.choice(FILLERS[v >= 4])
                scale = round(rnd.uniform(*SCALE_RANGE) * (0.8 if attempt >= 5 else 1.0), 2)
                if L["isEndOfVillage"] and i >= 1:
                    # The village's last solve fills it out: anywhere in it.
                    centre, reach = ((x0 + x1) / 2, 600), (x1 - x0) / 2
                else:
                    centre, reach = layout.centre(k), 240 + 60 * attempt
                foot = placer.near(centre, sprite, scale, reach, tries=400, village=v)
                if foot:
                    objects.append(dict(sprite=sprite, position=list(foot), scale=[scale, scale, 1]))
                    used[sprite] = used.get(sprite, 0) + 1
                    break
        cx, cy = layout.centre(k)
        ax, ay = placer.arrow_centre(k)
        levels.append(dict(level=k, village=v, button=[round(cx, 1), round(cy, 1)],
                           arrow=[round(ax, 1), round(ay, 1)], scenery=objects))
    levels.sort(key=lambda L: L["level"])
    decorations = decorations_for(layout, placer, rnd)
    return villages, levels, idle, decorations


def pick(theme, used, rnd, avoid=()):
    """A sprite of the village's theme: the first ones a little more often, each less often the more it was
    used, none twice for one level."""
    weights = [0.0 if name in avoid else (2 * len(theme) - i) / (1 + used.get(name, 0)) ** 2
               for i, name in enumerate(theme)]
    return rnd.choices(theme, weights)[0]


def decorations_for(layout, placer, rnd):
    """A round boat drifting down a straight reach of each village's river (from under one landing to
    under the next, so its jump back is hidden), shown once that reach has water; and flocks of birds
    crossing the sky over every other village."""
    out = []
    for v in range(len(course.VILLAGES)):
        main = layout.village_main(v)
        best = None
        for a, b in zip(main, main[1:]):
            line = layout.edge_line(a, b)
            pa, pb = layout.node[a], layout.node[b]
            if any(b in layout.side or a in layout.side for _ in [0]):
                continue
            straight = max(_off_chord(p, pa, pb) for p in line)
            if straight < 2.5 and (best is None or abs(pa[1] - pb[1]) < best[0]):
                best = (abs(pa[1] - pb[1]), a, pa, pb)
        if best:
            _, a, pa, pb = best
            out.append(dict(sprite="Map_Deco_Coracle", start=[round(pa[0], 1), round(pa[1], 1)],
                            end=[round(pb[0], 1), round(pb[1], 1)], speed=12, level=a))
    for v in range(0, len(course.VILLAGES), 2):
        x0, x1 = layout.starts[v], layout.starts[min(v + 2, len(course.VILLAGES))]
        y = rnd.uniform(150, 230)
        out.append(dict(sprite="Map_Deco_Birds", start=[x0 - 160, round(y)], end=[x1 + 160, round(y - 40)],
                        speed=42, level=-1))
    return out


def _off_chord(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    m = (dx * dx + dy * dy) ** 0.5 or 1.0
    return abs((p[0] - a[0]) * dy - (p[1] - a[1]) * dx) / m


def fog_knots(layout, graph):
    """The fog's left edge for the cleared width: knots (width, x) to interpolate between."""
    width, knots = FOG_WIDTH_START, []
    ends = {v: max(k for k in graph if graph[k]["village"] == v) for v in range(len(course.VILLAGES))}
    widths_after = {}
    for k in sorted(graph):
        nxt = graph.get(k + 1)
        if nxt and nxt["AffectsFogOfWar"]:
            width = min(FOG_WIDTH_END, width + nxt["MultiplierOfEffect"])
        widths_after[k] = width
    knots.append((FOG_WIDTH_START, layout.starts[1] - FOG_LEAD))
    for v in range(len(course.VILLAGES)):
        knots.append((widths_after[ends[v] - 1], layout.starts[v + 1] + FOG_CREEP))
        if v + 1 < len(course.VILLAGES):
            knots.append((widths_after[ends[v]], layout.starts[v + 2] - FOG_LEAD))
    knots.append((FOG_WIDTH_END, course.MAP_W + FOG_CREEP + 40))
    clean = []
    for w, x in knots:
        if not clean or w > clean[-1][0] + 1e-6:
            clean.append((round(w, 2), x))
    return clean


def main():
    graph = course.read_graph(GRAPH)
    layout = course.Layout(graph)
    bad = course.problems(layout)
    if bad:
        sys.exit("the layout breaks its rules:\n  " + "\n  ".join(bad))
    villages, levels, idle, decorations = place_everything(layout, graph)
    edges = []
    for a, b in layout.edges():
        line = layout.edge_line(a, b)
        rect = rivers.rect_of(line)
        edges.append((a, b, line, rect))

    if os.path.isdir(SPRITES):
        shutil.rmtree(SPRITES)
    os.makedirs(RIVERS)
    for i, (a, b, line, rect) in enumerate(edges):
        rivers.ribbon(line, rect, (i * 7) % 26).write(RIVERS, f"River_{a}_{b}")
        rivers.mask(line, rect).write(RIVERS, f"River_{a}_{b}_Flow")
    land = ground.Ground(layout, Placer(layout, sizes()).grid)
    for v in range(len(course.VILLAGES)):
        land.tile(layout.starts[v], layout.starts[v + 1]).write(SPRITES, f"Map_Ground_{v + 1}")
    for name, make in buttons.sprites().items():
        make().write(SPRITES, name)
    for table in (scenery.SCENERY, scenery.IDLE, scenery.DECO):
        for name in table:
            scenery.drawing(name, table).write(SPRITES, name)
    for v in villages:
        lm = v["landmark"]
        landmarks.drawing(lm["sprite"], lm.pop("scale")).write(SPRITES, lm["sprite"])

    doc = dict(
        about="Village map layout, made by tools/mapgen/mapgen.py; see docs/art.md, 'Village map'. Map units, "
              "origin top left, y down. Buttons are given by their centre; landmarks, scenery and idle "
              "villagers by their foot (bottom centre, also the point they grow from); decorations and the "
              "information button by their centre; river rectangles as [x, y, width, height] of their top left.",
        mapSize=[course.MAP_W, course.MAP_H],
        button=dict(pillar="Map_ButtonPillar", locked="Map_ButtonLocked", solved="Map_ButtonGem",
                    plate="Map_LevelPlate", arrow="Map_Arrow", size=[course.BUTTON_W, course.BUTTON_H],
                    plateCentre=[0, 0], riverPoint=[0, course.FOOT]),
        villages=villages,
        levels=levels,
        rivers=[dict(fromLevel=a, toLevel=b, sprite=f"River_{a}_{b}", mask=f"River_{a}_{b}_Flow",
                     rect=list(rect), unlockValue=1.0) for a, b, line, rect in edges],
        idle=idle,
        decorations=decorations,
        fog=dict(sprite="Map_Fog", size=[buttons.FOG_W, 1080], repeatColumns=[buttons.FOG_REPEAT_FROM, buttons.FOG_W],
                 mapping="the fog's left edge x is the piecewise-linear interpolation of the fog-of-war width "
                         "over these knots [width, x], held at the ends; the picture's left edge goes there and "
                         "its columns repeatColumns are laid again and again to its right up to the map's east "
                         "edge",
                 widthRange=[FOG_WIDTH_START, FOG_WIDTH_END], knots=[list(k) for k in fog_knots(layout, graph)]),
    )
    with open(LAYOUT, "w", encoding="utf-8", newline="\n") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print(f"map: {len(levels)} levels, {len(edges)} rivers, "
          f"{sum(len(L['scenery']) for L in levels)} scenery objects, {len(idle)} idle, {len(decorations)} drifting")
    prefab.main()


if __name__ == "__main__":
    main()
