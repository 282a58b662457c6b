"""Writes the village map's objects for the game: the map prefab, the village popup prefab and one river
material per river.

Run on its own (python3 tools/mapgen/prefab.py) it reads the layout file and the unlock graph as they are;
mapgen.py runs it after writing the layout.

- assets/Resources/Map/VillageMap.json: the map scroller (scroll view, clip, arrows) and its content, west to
  east and back to front: the ground tiles, the rivers, the round boats, the landmarks, scenery and idle
  villagers in order of their foot's y, the level buttons in one group per village, the arrows over the
  playable levels, the information buttons, the birds and the fog.
- assets/Resources/Map/VillagePopup.json: the village information popup.
- assets/Materials/River_<a>_<b>.json: each river's own cut-off and its flow mask.

It also puts the map into the menu scene, assets/Scenes/MainMenu.json: the map as the level select screen's
first child (drawn under the frame), the popup as its last (over everything on that screen), and the menu
manager's bindings that follow from the map: its level buttons in level order, its fog-of-war area and the
river materials a reset dries.

Positions: the layout's map units (origin top left, y down) become positions under objects anchored at the
content's top left (y up), so a point (x, y) of the layout is (x, -y) here.
"""
import json
import os
import random
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
GRAPH = os.path.join(ROOT, "assets", "Data", "LevelGraph.json")
LAYOUT = os.path.join(ROOT, "assets", "Data", "MapLayout.json")
SPRITES = os.path.join(ROOT, "assets", "Sprites", "Map")
MATERIALS = os.path.join(ROOT, "assets", "Materials")
PREFABS = os.path.join(ROOT, "assets", "Resources", "Map")
MENU_SCENE = os.path.join(ROOT, "assets", "Scenes", "MainMenu.json")
LEVEL_SELECT = "Canvas/Screens/LevelSelect"

SEED = 4680
# The river's fill: "_Cutoff" added per step and the seconds between steps (a river fills in about a second).
RIVER_SPEED, RIVER_INTERVAL = 0.04, 0.04
# Seconds a grown thing takes to reach its size, and the little hop it makes once it has.
GROW_SECONDS = 0.6
HOP_HEIGHT, HOP_SECONDS = 14, 0.16
# The pillar's pulse as its water starts to flow, and the gem's pop once it shows (after the button's Timer).
PULSE_SCALE, PULSE_SECONDS = 1.08, 0.25
GEM_POP_SCALE, GEM_POP_SECONDS, GEM_POP_DELAY = 1.25, 0.4, 1.0
# The arrow bobs this far either side of its point, once a cycle.
ARROW_BOB, ARROW_BOB_SECONDS = 6, 0.8
# One arrow step of the scroller, in normalised position (about one village).
SCROLL_STEP = 0.15
# The focus ring round a level button's pillar, and the text of its number.
LEVEL_RING = 176
NUMBER_SIZE, NUMBER_COLOUR = 30, "#FFF3DA"
# The fog's pictures: the whole cloud bank, then its repeating part laid again to the east.
FOG_REPEATS = 3
# How far into the fog bank's feathered edge (in its picture's columns) a village's information button still
# shows clearly enough for the arrow keys to reach it: about where the fog is 40 % opaque.
FOG_SEEN = 260
CLEAR = "#FFFFFF00"
TOP_LEFT = dict(anchorMin=[0, 1], anchorMax=[0, 1])


def svg_size(sprite):
    """The native size of a map sprite, from its file."""
    for folder in (SPRITES, os.path.join(SPRITES, "River")):
        path = os.path.join(folder, sprite + ".svg")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                head = f.read(400)
            w = re.search(r'width="([\d.]+)"', head).group(1)
            h = re.search(r'height="([\d.]+)"', head).group(1)
            return [round(float(w)), round(float(h))]
    raise SystemExit(f"no sprite {sprite} under {SPRITES}")


def num(v):
    """A coordinate written without a needless fraction."""
    v = round(v, 1)
    return int(v) if v == int(v) else v


def rect(position, size, pivot=(0.5, 0.5), scale=None, **anchors):
    out = dict(anchors or TOP_LEFT)
    out.update(pivot=list(pivot), position=[num(position[0]), num(position[1])], size=list(size))
    if scale is not None:
        out["scale"] = scale
    return out


def image(sprite, raycast=False, **extra):
    out = {"type": "Image", "sprite": f"sprite:{sprite}", "raycastTarget": raycast}
    out.update(extra)
    return out


def node(name, rect_=None, components=(), children=(), active=True):
    out = {"name": name}
    if not active:
        out["active"] = False
    if rect_:
        out["rect"] = rect_
    if components:
        out["components"] = list(components)
    if children:
        out["children"] = list(children)
    return out


def stretch():
    return dict(anchorMin=[0, 0], anchorMax=[1, 1], size=[0, 0])


def tween(prop, to, seconds, **extra):
    out = {"type": "SceneTween", "property": prop, "to": to, "duration": seconds}
    out.update(extra)
    return out


class Map:
    """The map prefab's objects, with the paths the references inside it use."""

    CONTENT = "Content"

    def __init__(self, layout, graph):
        self.layout = layout
        self.graph = graph["levels"]
        self.fog_start = graph["fogOfWarStartWidth"]
        self.rnd = random.Random(SEED)
        self.names = {v["index"]: v["name"] for v in layout["villages"]}
        self.rivers = {}
        for r in layout["rivers"]:
            self.rivers.setdefault(r["fromLevel"], []).append(r)
        # What each level's solve grows: (path of the grown object, its full scale).
        self.grown = {L["level"]: [] for L in layout["levels"]}

    def group_name(self, village):
        """A village group's name holds the village's name; Ramasagar's also holds the spelling its story
        cutscene is asked for by (Ramsagar)."""
        name = self.names[village]
        return f"Village{village + 1}_{name}" + ("_Ramsagar" if name == "Ramasagar" else "")

    def level_path(self, level):
        return f"{self.CONTENT}/Villages/{self.group_name(self.graph[level]['village'])}/Level{level + 1}"

    # ---- layers, back to front ----------------------------------------------------------------------

    def ground(self):
        tiles = []
        for v in self.layout["villages"]:
            x0 = v["xRange"][0]
            tiles.append(node(v["ground"], rect((x0, 0), svg_size(v["ground"]), (0, 1)),
                              [image(v["ground"], raycast=True)]))
        return node("Ground", stretch(), children=tiles)

    def river_path(self, r):
        return f"{self.CONTENT}/Rivers/{r['sprite']}"

    def river_objects(self):
        out = []
        for r in self.layout["rivers"]:
            x, y, w, h = r["rect"]
            out.append(node(r["sprite"], rect((x, -y), [w, h], (0, 1)), [
                image(r["sprite"], material=f"material:{r['sprite']}"),
                {"type": "MaskAnimater", "Animateriver": True, "RiverMaterial": f"material:{r['sprite']}",
                 "EndValue": r["unlockValue"], "Speed": RIVER_SPEED, "interval": RIVER_INTERVAL},
            ]))
        return node("Rivers", stretch(), children=out)

    def grows(self, path, components, level, scale, order):
        """A picture that a level's solve grows from nothing: hidden at scale 0 until then. A level's pictures
        are listed by `order`: its scenery in the layout's order, then its villagers, then its boats."""
        self.grown[level].append((order, path, scale))
        components.append({"type": "MaskAnimater", "animateScale": True, "Duration": GROW_SECONDS,
                           "ScaleToAnimate": scale})

    def boats(self):
        out = []
        for i, d in enumerate(self.layout["decorations"]):
            if d["sprite"] != "Map_Deco_Coracle":
                continue
            out += self.drifter(f"Boat{i + 1}", "Boats", d)
        return node("Boats", stretch(), children=out)

    def drifter(self, name, layer, d):
        """A decoration moving from its start marker to its end marker over and over, and the two markers."""
        path = f"{self.CONTENT}/{layer}/{name}"
        components = [image(d["sprite"]),
                      {"type": "AnimationAnchors", "startMarker": path + "_Start", "endMarker": path + "_End",
                       "speed": d["speed"]}]
        scale = None
        if d["level"] >= 0:
            scale = [0, 0, 1]
            self.grows(path, components, d["level"], [1, 1, 1], (2, name))
        size = svg_size(d["sprite"])
        start, end = d["start"], d["end"]
        return [node(f"{name}_Start", rect((start[0], -start[1]), [0, 0])),
                node(f"{name}_End", rect((end[0], -end[1]), [0, 0])),
                node(name, rect((start[0], -start[1]), size, scale=scale), components)]

    def standing(self):
        """Landmarks, scenery and idle villagers, the lower (nearer) ones drawn over the farther ones."""
        things = []
        for v in self.layout["villages"]:
            lm = v["landmark"]
            things.append((lm["position"][1], f"Landmark{v['index'] + 1}_{v['name']}", lm["sprite"],
                           lm["position"], lm["size"], None, -1, None))
        for L in self.layout["levels"]:
            for i, s in enumerate(L["scenery"]):
                things.append((s["position"][1], f"Scenery{L['level'] + 1}.{i + 1}_{s['sprite'][12:]}",
                               s["sprite"], s["position"], svg_size(s["sprite"]), s["scale"], L["level"], (0, i)))
        for i, idle in enumerate(self.layout["idle"]):
            things.append((idle["position"][1], f"Villager{i + 1}_{idle['sprite'][9:]}", idle["sprite"],
                           idle["position"], svg_size(idle["sprite"]), "idle", idle["level"], (1, i)))
        things.sort(key=lambda t: (t[0], t[1]))
        out = []
        for _, name, sprite, foot, size, scale, level, order in things:
            path = f"{self.CONTENT}/Standing/{name}"
            where = (foot[0], -foot[1])
            if scale == "idle":
                out.append(self.villager(name, path, sprite, where, size, level, order))
            elif scale is None:
                out.append(node(name, rect(where, size, (0.5, 0)), [image(sprite)]))
            else:
                out.append(self.scenery(name, path, sprite, where, size, scale, level, order))
        return node("Standing", stretch(), children=out)

    def scenery(self, name, path, sprite, where, size, scale, level, order):
        """Scenery a level's solve grows, with a little hop once it has its size."""
        components = [image(sprite)]
        self.grows(path, components, level, scale, order)
        components[-1]["AnimateObjects"] = [path + "#ObjectAnimate"]
        components.append({"type": "ObjectAnimate", "animateCustom": True, "CustomAnimate": path + "/Hop#SceneTween",
                           "TriggerToHold": 0.05})
        hop = node("Hop", components=[tween("localPosition", [0, HOP_HEIGHT, 0], HOP_SECONDS, target=path,
                                            relative=True, loops=2, loopType="Yoyo", delay=GROW_SECONDS)])
        return node(name, rect(where, size, (0.5, 0), scale=[0, 0, 1]), components, [hop])

    def villager(self, name, path, sprite, where, size, level, order):
        """An idle villager: the figure bobs, sways or nods now and then, a move drawn at random each time."""
        figure = path + "/Figure"
        idle_for = [round(self.rnd.uniform(1.8, 3.6), 2) for _ in range(3)]
        moves = [("Bob", tween("localPosition", [0, 8, 0], 0.3, target=figure, relative=True, loops=2,
                               loopType="Yoyo", ease="InOutSine")),
                 ("Sway", tween("localScale", [1.05, 0.96, 1], 0.4, target=figure, loops=2, loopType="Yoyo",
                                ease="InOutSine")),
                 ("Nod", tween("localPosition", [4, 0, 0], 0.18, target=figure, relative=True, loops=4,
                               loopType="Yoyo", ease="InOutSine"))]
        states = [{"name": "Idle"}] + [{"name": m, "play": [m]} for m, _ in moves]
        transitions = []
        for k, (m, t) in enumerate(moves):
            transitions.append({"from": "Idle", "to": m, "exitTime": idle_for[k],
                                "conditions": [{"parameter": "ClipNumber", "mode": "Equals", "threshold": k + 1}]})
            transitions.append({"from": m, "to": "Idle", "exitTime": round(t["duration"] * t["loops"], 2),
                                "duration": 0.25})
        animator = {"type": "Animator", "parameters": [{"name": "ClipNumber", "type": "Int", "defaultValue": 1}],
                    "states": states, "transitions": transitions}
        figure_node = node("Figure", rect((0, 0), size, (0.5, 0), anchorMin=[0.5, 0], anchorMax=[0.5, 0]),
                           [image(sprite), animator, {"type": "CapeAnimControl"}],
                           [node(m, components=[t]) for m, t in moves])
        components = []
        scale = None
        if level >= 0:
            scale = [0, 0, 1]
            self.grows(path, components, level, [1, 1, 1], order)
        return node(name, rect(where, size, (0.5, 0), scale=scale), components, [figure_node])

    def buttons(self):
        groups = []
        for v in self.layout["villages"]:
            levels = [L for L in self.layout["levels"] if L["village"] == v["index"]]
            group = self.group_name(v["index"])
            groups.append(node(group, stretch(), [
                {"type": "VillageLevelButtons",
                 "levelButtonInfos": [self.level_path(L["level"]) + "#LevelButtonInfo" for L in levels]}],
                [self.button(L) for L in levels]))
        return node("Villages", stretch(), children=groups)

    def button(self, L):
        k = L["level"]
        g = self.graph[k]
        path = self.level_path(k)
        b = self.layout["button"]
        size = b["size"]
        inside = dict(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5])
        plate = b["plateCentre"]

        def centred(offset, picture_size):
            return rect((offset[0], -offset[1]), picture_size, **inside)

        def number(name):
            return node(name, centred(plate, [64, 44]), [
                {"type": "Text", "text": str(k + 1), "fontRole": "Title", "fontSize": NUMBER_SIZE,
                 "color": NUMBER_COLOUR, "alignment": "Center", "raycastTarget": False}])

        pulse = dict(to=[PULSE_SCALE, PULSE_SCALE, 1], seconds=PULSE_SECONDS)
        rivers = self.rivers.get(k, [])
        grown = [(path, scale) for _, path, scale in sorted(self.grown[k])]
        info = {
            "type": "LevelButtonInfo", "villageNumber": g["village"], "levelNumber": k,
            "buttonPillar": path + "/ButtonPillar#Image", "buttonGem": path + "/ButtonGem#Image",
            "arrow": f"{self.CONTENT}/Arrows/Arrow{k + 1}#Image",
            "levelNumText": path + "/Number#Text", "levelCompleteNumText": path + "/CompleteNumber#Text",
            "fog": f"{self.CONTENT}/Fog/Fog0#Image",
            "isStartOfVillage": g["isStartOfVillage"], "isEndOfVillage": g["isEndOfVillage"],
            "riverFlowObjects": [self.river_path(r) + "#Image" for r in rivers],
            "RiverUnlockValue": [r["unlockValue"] for r in rivers],
            "BackgroundObjects": [p for p, _ in grown],
            "BackgroundUnlockValue": [s for _, s in grown],
            "unlockConditions": [self.level_path(c) + "#LevelButtonInfo" for c in g["unlockConditions"]],
            "nextLevelsToUnlock": [self.level_path(n) + "#LevelButtonInfo" for n in g["nextLevelsToUnlock"]],
            "AffectsFogOfWar": g["AffectsFogOfWar"], "MultiplierOfEffect": g["MultiplierOfEffect"],
        }
        animator = {
            "type": "Animator",
            "parameters": [{"name": p, "type": "Bool"} for p in ("isUnlocked", "isSolved", "playPillarToGemAnim")],
            "states": [{"name": "Locked", "activate": ["Lock"]}, {"name": "Unlocked", "deactivate": ["Lock"]},
                       {"name": "Solved", "deactivate": ["Lock"]},
                       {"name": "PillarToGem", "deactivate": ["Lock"], "play": ["ButtonGem"]}],
            "transitions": [
                {"to": "Solved", "conditions": [{"parameter": "isSolved", "mode": "IsTrue"}]},
                # Until the solve is recorded: once it is, the solved look holds.
                {"to": "PillarToGem", "conditions": [{"parameter": "playPillarToGemAnim", "mode": "IsTrue"},
                                                     {"parameter": "isSolved", "mode": "IsFalse"}]},
                {"to": "Unlocked", "conditions": [{"parameter": "isUnlocked", "mode": "IsTrue"}]},
                {"to": "Locked", "conditions": [{"parameter": p, "mode": "IsFalse"}
                                                for p in ("isUnlocked", "isSolved", "playPillarToGemAnim")]},
            ],
        }
        cx, cy = L["button"]
        return node(f"Level{k + 1}", rect((cx, -cy), size), [
            {"type": "Image", "color": CLEAR, "raycastTarget": True},
            # Interactable until set up: a locked level's set-up turns it off and a solved one's leaves it as
            # it is, so a solved level stays playable again after the menu is loaded anew.
            {"type": "Button", "interactable": True},
            {"type": "EventTrigger", "waitForTap": True},
            {"type": "UIOptions", "SfxClip": "clip:Sfx_Click"},
            info, animator,
            {"type": "FocusRing", "ring": path + "/FocusRing"},
        ], [
            node("FocusRing", centred((0, 0), [LEVEL_RING, LEVEL_RING]),
                 [image("Focus_Ring_Round")], active=False),
            node("ButtonPillar", centred((0, 0), size), [
                image(b["pillar"]),
                tween("localScale", pulse["to"], pulse["seconds"], loops=2, loopType="Yoyo")]),
            node("Lock", centred((0, 0), size), [image(b["locked"])]),
            node("ButtonGem", centred((0, 0), size), [
                image(b["solved"]),
                tween("localScale", [1, 1, 1], GEM_POP_SECONDS, useFrom=True,
                      **{"from": [GEM_POP_SCALE, GEM_POP_SCALE, 1]}, delay=GEM_POP_DELAY, ease="OutBack")]),
            node("Plate", centred(plate, svg_size(b["plate"])), [image(b["plate"])]),
            dict(number("Number"), components=number("Number")["components"] + [
                tween("localScale", pulse["to"], pulse["seconds"], loops=2, loopType="Yoyo")]),
            number("CompleteNumber"),
        ])

    def arrows(self):
        out = []
        b = self.layout["button"]
        size = svg_size(b["arrow"])
        for L in self.layout["levels"]:
            ax, ay = L["arrow"]
            out.append(node(f"Arrow{L['level'] + 1}", rect((ax, -(ay + ARROW_BOB)), size), [
                image(b["arrow"], color=CLEAR),
                tween("anchoredPosition", [0, 2 * ARROW_BOB, 0], ARROW_BOB_SECONDS, relative=True, loops=-1,
                      loopType="Yoyo", ease="InOutSine", autoplay=True)]))
        return node("Arrows", stretch(), children=out)

    def info_buttons(self):
        out = []
        for v in self.layout["villages"]:
            path = f"{self.CONTENT}/Information/Info_{v['name']}"
            x, y = v["infoButton"]
            out.append(node(f"Info_{v['name']}", rect((x, -y), svg_size("Map_InfoButton")), [
                image("Map_InfoButton", raycast=True),
                {"type": "Button"},
                {"type": "EventTrigger", "waitForTap": True},
                {"type": "UIOptions", "SfxClip": "clip:Sfx_Click",
                 "onInteraction": [{"target": path + "#VillageInfo", "operation": "OpenPopUp"}]},
                {"type": "VillageInfo", "VillageName": v["name"], "Fog": f"{self.CONTENT}/Fog",
                 "SeenShare": FOG_SEEN / self.layout["fog"]["size"][0]},
                {"type": "FocusRing", "ring": path + "/FocusRing"},
            ], [node("FocusRing", rect((0, 2), [152, 152], anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5]),
                     [image("Focus_Ring_Round")], active=False)]))
        return node("Information", stretch(), children=out)

    def birds(self):
        out = []
        for i, d in enumerate(self.layout["decorations"]):
            if d["sprite"] == "Map_Deco_Birds":
                out += self.drifter(f"Birds{i + 1}", "Birds", d)
        return node("Birds", stretch(), children=out)

    def fog(self):
        f = self.layout["fog"]
        w, h = f["size"]
        first, last = f["repeatColumns"]
        span = last - first
        pieces = [node("Fog0", rect((0, 0), [w, h], (0, 1)), [image(f["sprite"])])]
        for k in range(1, FOG_REPEATS + 1):
            # The picture's columns first..last, cut from a whole copy filled from its east edge.
            left = w + (k - 1) * span - first
            pieces.append(node(f"Fog{k}", rect((left, 0), [w, h], (0, 1)), [
                image(f["sprite"], imageType="Filled", fillMethod="Horizontal", fillOrigin=1,
                      fillAmount=round(span / w, 6))]))
        return node("Fog", rect((f["knots"][0][1], 0), [w, h], (0, 1)), [
            {"type": "MapFog", "FogArea": "FogOfWar", "Knots": f["knots"]}], pieces)

    def prefab(self):
        mw, mh = self.layout["mapSize"]
        content = node(self.CONTENT, dict(anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 1], position=[0, 0],
                                         size=[mw, 0]),
                       children=[self.ground(), self.river_objects(), self.boats(), self.standing(),
                                 self.buttons(), self.arrows(), self.info_buttons(), self.birds(), self.fog()])

        def arrow_button(name, icon, x_anchor, x, extra=()):
            return node(name, rect((x, 164), [128, 128], anchorMin=[x_anchor, 0], anchorMax=[x_anchor, 0]), [
                image("Button_Round", raycast=True), {"type": "Button"}, {"type": "EventTrigger"},
                {"type": "UIOptions", "SfxClip": "clip:Sfx_Click"},
                {"type": "FocusRing", "ring": name + "/FocusRing"}, *extra,
            ], [node("Icon", rect((64, -62), [64, 64]), [image(icon)]),
                node("FocusRing", rect((64, -64), [152, 152]), [image("Focus_Ring_Round")], active=False)])

        finder = ".#ScrollPositionFinder"
        scroller = node("VillageMap", stretch(), [
            {"type": "ScrollView", "content": self.CONTENT, "horizontal": True, "vertical": False,
             "beginDrag": [{"target": finder, "operation": "OnDragg"}],
             "endDrag": [{"target": finder, "operation": "endDragg"}],
             "scrolled": [{"target": finder, "operation": "OnDragg"}]},
            {"type": "RectMask"},
            {"type": "ScrollPositionFinder", "ScrollRectObject": ".#ScrollView", "NextButton": "Next#Button",
             "PreviousButton": "Previous#Button", "ScrollValue": SCROLL_STEP},
        ], [
            # The fog-of-war area: its width is the fog-of-war width the fog is placed by.
            node("FogOfWar", rect((0, 0), [self.fog_start, mh])),
            content,
            arrow_button("Previous", "Map_StepLeft", 0, 168),
            # A phone held landscape-right has its camera's notch on this side: the button steps clear of it.
            arrow_button("Next", "Map_StepRight", 1, -168, [{"type": "AspectRatioAdjuster", "UIudjuster": True}]),
        ])
        # The map scroller is found by its tag.
        scroller["tag"] = "Mapscroll"
        return scroller


def popup():
    """The village information popup: the dimmed map, the panel with the village's emblem in its band, the
    description, and the close button."""
    text = "Panel/Description"
    return node("MapPopup", stretch(), [
        {"type": "ScreenGroup", "alpha": 0, "interactable": False, "blocksInput": False},
        {"type": "MapSceneManager", "PopUp": ".#ScreenGroup", "Description": text + "#Text",
         "textObjectFinder": text + "#TextObjectFinder"},
    ], [
        node("Dim", stretch(), [image("Overlay_Dim", raycast=True)]),
        node("Panel", rect((0, -540), [1300, 832], anchorMin=[0.5, 1], anchorMax=[0.5, 1]),
             [image("Panel_Popup", raycast=True)], [
                 node("Emblem", rect((650, -86), [112, 112]), [image("Map_InfoButton")]),
                 node("Description", rect((650, -468), [1120, 616]), [
                     {"type": "Text", "text": " ", "fontSize": 34, "color": "#4A2C12", "alignment": "Top",
                      "raycastTarget": False},
                     # Its language's font and direction; the popup replaces the text as it opens.
                     {"type": "TextObjectFinder", "Key": "241", "Arabic": True}]),
             ]),
        node("Close", rect((0, -947), [128, 128], anchorMin=[0.5, 1], anchorMax=[0.5, 1]), [
            image("Button_Round", raycast=True), {"type": "Button"}, {"type": "EventTrigger"},
            {"type": "UIOptions", "SfxClip": "clip:Sfx_Click",
             "onInteraction": [{"target": ".#MapSceneManager", "operation": "ClosePopUp"}]},
            {"type": "FocusRing", "ring": "Close/FocusRing"},
        ], [node("Icon", rect((64, -62), [64, 64]), [image("Icon_Close")]),
            node("FocusRing", rect((64, -64), [152, 152]), [image("Focus_Ring_Round")], active=False)]),
    ])


def find(objects, path):
    """The object at a scene path, or None."""
    first, _, rest = path.partition("/")
    for o in objects:
        if o.get("name") == first:
            return find(o.get("children", []), rest) if rest else o
    return None


def place_in_menu(the_map, layout):
    """The map and its popup on the level select screen, and the menu manager's bindings to them."""
    with open(MENU_SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    screen = find(scene["objects"], LEVEL_SELECT)
    kept = [c for c in screen["children"] if c.get("name") not in ("Content", "VillageMap", "MapPopup")]
    here = f"{LEVEL_SELECT}/VillageMap"
    birds = {"type": "MeshEnabler", "ParentGroup": f"{LEVEL_SELECT}#ScreenGroup",
             "OtherCondition": f"{LEVEL_SELECT}/MapPopup#ScreenGroup",
             "TheOtherOtherCondition": "Canvas/LoadingScreen/TopCloud#ScreenGroup",
             "Child": f"{here}/{Map.CONTENT}/Birds"}
    screen["children"] = ([{"name": "VillageMap", "prefab": "Map/VillageMap", "components": [birds]}] + kept +
                          [{"name": "MapPopup", "prefab": "Map/VillagePopup"}])
    manager = next(c for c in find(scene["objects"], "MainMenuManagerObj")["components"]
                   if c["type"] == "MainMenuManager")
    manager["levelButtons"] = [f"{LEVEL_SELECT}/VillageMap/{the_map.level_path(L['level'])}#LevelButtonInfo"
                               for L in layout["levels"]]
    manager["ContentToControl"] = f"{here}/FogOfWar"
    manager["RiverMaterials"] = [f"material:{r['sprite']}" for r in layout["rivers"]]
    write_json(MENU_SCENE, scene)


def material(river):
    return {"mask": f"sprite:{river['mask']}", "floats": [{"name": "_Cutoff", "value": 0}]}


def write_json(path, doc):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    with open(LAYOUT, encoding="utf-8") as f:
        layout = json.load(f)
    with open(GRAPH, encoding="utf-8") as f:
        graph = json.load(f)
    the_map = Map(layout, graph)
    os.makedirs(PREFABS, exist_ok=True)
    write_json(os.path.join(PREFABS, "VillageMap.json"), the_map.prefab())
    write_json(os.path.join(PREFABS, "VillagePopup.json"), popup())
    for name in os.listdir(MATERIALS):
        if name.startswith("River_"):
            os.remove(os.path.join(MATERIALS, name))
    for r in layout["rivers"]:
        write_json(os.path.join(MATERIALS, r["sprite"] + ".json"), material(r))
    place_in_menu(the_map, layout)
    print(f"map prefab: {len(layout['levels'])} buttons, {len(layout['rivers'])} rivers and materials, "
          f"{sum(len(v) for v in the_map.grown.values())} things grown by solves")


if __name__ == "__main__":
    main()
