#!/usr/bin/env python3
"""Writes the tale's demo board scene from the puzzle scene, so the two stay in step.

The demo board is the puzzle scene playing one fixed, short level: the same
driver, board, controls and sounds, with the level and the scene its win
leads to set on the driver, no hint or cutscene templates (which would write
the player's progress), and its menu buttons opening the menu's landing as
the tale's end scene does.

    python3 tools/scenes/demo_level.py            # rewrite the scene
    python3 tools/scenes/demo_level.py --check    # fail when it is out of step
"""

import json
import pathlib
import sys

SCENES = pathlib.Path(__file__).resolve().parents[2] / "assets" / "Scenes"
SOURCE = SCENES / "GameLevel.json"
TARGET = SCENES / "GameLevel_ParluneDemo.json"

# Level index 6: five gems on the first pillar become 2, 1 and 2 in two moves
# along the two paths of a row of three pillars.
FIXED_LEVEL = 6
AFTER_WIN = "EndScene_ParluneDemo"
# The driver's bindings the demo has no use for: the first puzzle's hint
# (which clears its key), another level's one-way lesson, and the story
# cutscene a win may ask for.
DROPPED_FIELDS = ("UItutorial", "UniTutorial", "LoadCutScene")
# The objects only those bindings name.
DROPPED_OBJECTS = ("OverlayTemplates", "CutScene")
MENU_LANDING = "MainMenu"


def demo_scene(scene):
    objects = []
    for entry in scene["objects"]:
        if entry["name"] in DROPPED_OBJECTS:
            continue
        for component in entry.get("components", []):
            if component["type"] == "SortingGame":
                for field in DROPPED_FIELDS:
                    component.pop(field, None)
                component["fixedLevel"] = FIXED_LEVEL
                component["sceneAfterWin"] = AFTER_WIN
        objects.append(entry)
    scene["objects"] = objects
    point_menu_buttons(scene)
    return scene


def point_menu_buttons(node):
    """Every LoadMenu binding opens the menu's landing, not the level map."""
    if isinstance(node, dict):
        if node.get("operation") == "LoadMenu":
            node["argument"] = MENU_LANDING
        for value in node.values():
            point_menu_buttons(value)
    elif isinstance(node, list):
        for value in node:
            point_menu_buttons(value)


def render(scene):
    return json.dumps(scene, indent=1, ensure_ascii=False) + "\n"


def main(argv):
    text = render(demo_scene(json.loads(SOURCE.read_text(encoding="utf-8"))))
    if "--check" in argv:
        if TARGET.read_text(encoding="utf-8") != text:
            print(f"{TARGET.name} is out of step with {SOURCE.name}: run {sys.argv[0]}")
            return 1
        return 0
    TARGET.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
