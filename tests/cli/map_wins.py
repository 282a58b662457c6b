#!/usr/bin/env python3
"""Writes a play script that wins all 100 levels from the village map, as a new player would.

    python3 map_wins.py WIN_SCRIPTS_DIR LAYOUT OUT.script

It takes the moves from the win scripts `levelgen winscripts` writes (village1.script ... village8.script,
each level opened with `level N` and `scene GameLevel`) and opens each level by a tap on its button on the
map instead: a village's first level plays that village's arrival first when the game has its cutscene, each
of its pages skipped from its pause popup. Before the tap it brings the button into sight with the map's arrows: the map comes back
where the last level was tapped, and each arrow step moves it by 0.15 of its scrollable width (to its end
at most), so where the button stands is known before the script plays. After each win the script waits on
the map while the solve plays and checks it was recorded; after the last level, that the ending is asked for.
"""
import json
import os
import re
import sys

HOLDERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Resources", "CutSceneHolder")
# The voice-over a new player hears, whose variant of each voiced page is loaded.
VOICE = "Kannada"

SCREEN_W = 2340
STEP = 0.15
# A button is tapped only when its middle lies well inside the screen, clear of the frame and the arrows.
SAFE = (320, SCREEN_W - 320)
MAP = "Canvas/Screens/LevelSelect/VillageMap"
# Seconds: the tap's cover and press and the puzzle's load; an arrow step's ease to its end; the map's
# playing of a solve (the pillar's flow, the rivers, the gem and the scenery).
OPENED = 2.6
STEPPED = 3.2
SHOWN = 2.8


def skip_pages(holder):
    """Lines that skip each page of the cutscene `holder` from its pause popup, or none when the game has no
    such cutscene (the tapped puzzle then opens at once)."""
    path = os.path.join(HOLDERS, holder + ".json")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        pages = next(c for c in json.load(f)["components"] if c["type"] == "CutSceneManager")["SceneToBeShown"]
    lines = []
    for page in pages:
        if "scene" not in page:
            sys.exit(f"{holder}: its page {page} has no pause popup on a first run; say here how to get past it")
        shown = f"{holder}/{page}_{VOICE}"
        lines += [f"expect-active {shown} true", "key Escape", "wait 0.3",
                  f"tap {shown}/PauseMenu/PausePopUp/PauseBg/Skip", "wait 2.5"]
    return lines


def group_name(village, name):
    return f"Village{village + 1}_{name}" + ("_Ramsagar" if name == "Ramasagar" else "")


def blocks(script):
    """The level blocks of a win script: (level number, lines after its `scene GameLevel`)."""
    out = []
    for block in re.split(r"\n(?=# Level \d+:)", script):
        m = re.search(r"^level (\d+)\nscene GameLevel\n", block, re.M)
        if m:
            out.append((int(m.group(1)), block[m.end():].rstrip("\n").split("\n")))
    return out


def main():
    wins, layout_file, out_file = sys.argv[1:4]
    with open(layout_file, encoding="utf-8") as f:
        layout = json.load(f)
    names = {v["index"]: v["name"] for v in layout["villages"]}
    hidden = layout["mapSize"][0] - SCREEN_W
    levels = {L["level"]: L for L in layout["levels"]}
    lines = [
        "# All 100 levels won from the village map by a new player; made by tests/cli/map_wins.py from the",
        "# win scripts of `levelgen winscripts`.",
        "wait 1.5",
        "expect-scene MainMenu",
        "tap Canvas/Screens/LanguagePopup/Panel/Confirm",
        "wait 1.5",
        "tap Canvas/Screens/Landing/Play",
        # The opening: its valley pictures play through, then Malli Ajji's page is skipped.
        "wait 3",
        "expect-pref CutSceneName 01CutScene_Intro",
        "wait 20",
        "key Escape",
        "wait 0.3",
        f"tap 01CutScene_Intro/Intro_scene_Malli_{VOICE}/PauseMenu/PausePopUp/PauseBg/Skip",
        # It leads into the tutorial (first_play.script plays it); this player
        # goes on from the menu, which opens on the map.
        "wait 2.5",
        "expect-scene Tutorial",
        "scene MainMenu",
        "wait 1.5",
        "expect-scene MainMenu",
        "expect-shown Canvas/Screens/LevelSelect true",
    ]
    position = 0.0
    for village in range(1, 9):
        with open(f"{wins}/village{village}.script", encoding="utf-8") as f:
            for number, rest in blocks(f.read()):
                k = number - 1
                L = levels[k]
                x = L["button"][0]
                while x - position * hidden > SAFE[1] and position < 1:
                    lines += [f"tap {MAP}/Next", f"wait {STEPPED}"]
                    position = min(1.0, position + STEP)
                while x - position * hidden < SAFE[0] and position > 0:
                    lines += [f"tap {MAP}/Previous", f"wait {STEPPED}"]
                    position = max(0.0, position - STEP)
                group = group_name(L["village"], names[L["village"]])
                lines += [f"# Level {number}, from the map at {position:.2f}.",
                          f"tap {MAP}/Content/Villages/{group}/Level{number}", f"wait {OPENED}"]
                if k == min(m["level"] for m in layout["levels"] if m["village"] == L["village"]):
                    arrival = skip_pages(f"Village_{village}_click")
                    if arrival:
                        lines += ["wait 1", f"expect-pref CutSceneName Village_{village}_click"] + arrival
                for line in rest:
                    if number == 1 and line == "expect-active Canvas/HintOverlay false":
                        # A new player's first puzzle shows its hint first.
                        line = "tap Canvas/HintOverlay/Card/GotIt\nwait 0.3"
                    lines.append(line)
                lines += [f"wait {SHOWN}", "expect-pref playProgressAnim 0", f"expect-pref {k}_solved 1"]
            lines.append(f"screenshot map_wins_village{village}.png")
    lines += ["expect-pref CutSceneName Village_8_ENDGAME", "log all 100 levels won from the map"]
    with open(out_file, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
