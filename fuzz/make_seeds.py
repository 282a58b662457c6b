#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/corpus/<target>/) from the
shipped assets and from the hostile files the game was attacked with: damaged
stores and level databases, paths that try to leave the assets folder, values
out of range, control characters. Run it again after the assets change; files
a fuzzer added (crash-*, and any others) are left alone."""

import glob
import os
import sqlite3
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
CORPUS = os.path.join(ROOT, "fuzz", "corpus")


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode()
    with open(os.path.join(folder, "seed-" + name), "wb") as out:
        out.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def scenes():
    for path in sorted(glob.glob(os.path.join(ASSETS, "Scenes", "*.json"))):
        write("scene", os.path.basename(path), read(path))
    write("scene", "escape.json", '{"objects": [{"name": "A", "prefab": "../../../etc/passwd"}, '
          '{"name": "B\\n", "components": [{"type": "Image", "sprite": "sprite:../../x"}]}]}')
    write("scene", "deep.json", '{"objects": [' + '{"name": "a", "children": [' * 40 + ']}' * 40 + ']}')


def json_texts():
    # One pretty-printed prefab as shipped, and the corners of the format.
    write("jsontext", "prefab.json", read(os.path.join(ASSETS, "Resources", "Gallery", "GalleryPanel.json"))[:4000])
    write("jsontext", "values.json", '{"a": [1, -2, 3.5e10, 1E-3, 18446744073709551615, -9223372036854775809, '
          '1e400, true, false, null, "\\u00e9\\ud83d\\ude00\\n"], "a": {}}')
    write("jsontext", "bom.json", b"\xef\xbb\xbf [1, 2]")
    write("jsontext", "broken.json", '{"a": [1, 2,], "b": 01, "c": "\\x", "d": tru}')
    write("jsontext", "deep.json", "[" * 600 + "]" * 600)
    write("jsontext", "nul.json", b"7\0\0\0v")


def prefabs():
    paths = sorted(glob.glob(os.path.join(ASSETS, "Resources", "**", "*.json"), recursive=True))
    for path in paths[::10]:
        write("prefab", os.path.relpath(path, ASSETS).replace("/", "_"), read(path))
    write("prefab", "self.json", '{"name": "Loop", "prefab": "Level_Prefabs/Loop"}')


def materials():
    for path in sorted(glob.glob(os.path.join(ASSETS, "Materials", "*.json")))[:8]:
        write("material", os.path.basename(path), read(path))
    write("material", "escape.json", '{"texture": "sprite:../../../etc/passwd", "floats": [{"name": "_Cutoff", '
          '"value": 1e400}], "colors": [{"name": "_Color", "value": "#zz"}]}')


def scripts():
    for path in sorted(glob.glob(os.path.join(ROOT, "tests", "cli", "scripts", "*.script"))):
        write("script", os.path.basename(path), read(path))
    write("script", "values.script", "wait inf\nwait nan\nwait 1e300\nframes 1e300\nframes 5e9\nframes 2.5\n"
          "wait -0\nwait 0.5\nframes 3\nkey Return\nkey Jump\npause-app\nresume-app\n"
          "expect-pref a b\nlog a\x1b[2Jb\n")


def languages():
    names = ["Arabic", "Catalan", "Chinese (Simplified)", "Chinese (Traditional)", "English", "French"]
    for index, path in enumerate(sorted(glob.glob(os.path.join(ASSETS, "Resources", "Language", "*.txt")))[:6]):
        lines = read(path).split(b"\n")[:30]
        write("language", os.path.basename(path).replace(" ", "_"), bytes([index]) + b"\n".join(lines))
    write("language", "separators.txt", b"\x08a**b*c\n*\n**\n\n\r\nid*text\x00more*x")


def level_rows():
    db = sqlite3.connect(os.path.join(ASSETS, "sort.sdb"))
    rows = db.execute("SELECT * FROM GameSubLevel ORDER BY gameSubLevelId").fetchall()
    for row in rows[::9]:
        write("leveltext", f"start-{row[0]}.txt", b"\x00" + str(row[5]).encode())
        write("leveltext", f"matrix-{row[0]}.txt", b"\x01" + str(row[12]).encode())
        write("leveltext", f"layout-{row[0]}.txt", b"\x00" + str(row[4]).encode())
        lines = []
        for value in row:
            if isinstance(value, int):
                lines.append("i" + str(value))
            elif isinstance(value, float):
                lines.append("r" + repr(value))
            elif value is None:
                lines.append("n")
            else:
                lines.append("t" + value)
        lines.append("\x00\x01\x01\x02\x02\x00\x03\x01")
        write("levelrow", f"row-{row[0]}.txt", "\n".join(lines))
    write("leveltext", "hostile.txt", b"\x011,,2|" + b"9" * 30 + b"|" + b"0|" * 80)
    write("levelrow", "forged.txt", "i1\ni0\ni0\nt3x1_1\npreferences: moved aside\nt\nt2,0,1\nt0,0,3\ni5\ni1\nr1.0\n"
          "t\ni3\nt0,1,0|0,0,1|1,0,0\nr0\nr0\n\x00\x01")
    write("levelrow", "kinds.txt", "i1\nn\nb\x00\nt\nt\nr2.5\nt-1,17\nt1,2,3\ni99999999999\ni0\nt\ni-3\nt\nr\nn")


def level_databases(scratch):
    write("leveldb", "sort.sdb", read(os.path.join(ASSETS, "sort.sdb")))
    small = os.path.join(scratch, "small.sdb")
    db = sqlite3.connect(small)
    db.executescript("CREATE TABLE GameSubLevel (gameSubLevelId INTEGER PRIMARY KEY, villageIndex, villageLevel, "
                     "pattern, gridLayout, startState, endState, maxMoves, optimalMoves, difficulty, lesson, "
                     "slots, pathMatrix, branching, deadEndShare);"
                     "INSERT INTO GameSubLevel VALUES (1, 0, 0, '3x1_1', '0,0|1,0|2,0', '2,0,1', '0,0,3', 5, 2, "
                     "1.0, '', 3, '0,1,0|0,0,1|1,0,0', 1.0, 0.0);"
                     "INSERT INTO GameSubLevel VALUES (2, 0, 1, '3x1_2', '', '1,,2', '0,0,3', NULL, 2, 1.0, '', "
                     "3, '0,1,0|0,0,1|1,0,0', 1.0, 0.0);"
                     "PRAGMA user_version = 9;")
    db.close()
    write("leveldb", "small.sdb", read(small))
    spoilt = bytearray(read(os.path.join(ASSETS, "sort.sdb")))
    spoilt[4096 * 3:4096 * 4] = b"\xff" * 4096
    write("leveldb", "spoilt-page.sdb", bytes(spoilt))
    write("leveldb", "cut-off.sdb", read(os.path.join(ASSETS, "sort.sdb"))[:4096 * 2])


def level_graph():
    write("levelgraph", "LevelGraph.json", read(os.path.join(ASSETS, "Data", "LevelGraph.json")))
    write("levelgraph", "loop.json", '{"fogOfWarStartWidth": 1, "levels": [{"village": 0, "unlockConditions": [0], '
          '"nextLevelsToUnlock": [0, 5, -1]}]}')


def font_table():
    write("fonttable", "Fonts.json", read(os.path.join(ASSETS, "Data", "Fonts.json")))
    write("fonttable", "escape.json", '{"fonts": {"A": {"regular": {"file": "../../../../etc/passwd"}}, '
          '"B": {"regular": {"file": "/usr/share/fonts/../../../etc/passwd"}, "fallback": ["A", "B", "C"]}}, '
          '"slots": [{"Normal": "A", "Title": "B", "SubTitle": 3}]}')


def preference_values():
    write("prefvalues", "commands.txt", "set\0curMenuScreen\0string\0Level Select\nset\0FogOfWarWidth\0float\0"
          "597.82\nset\0isFirstTime\0int\0-2147483648\ndump\ndelete\0isFirstTime\nset\0a\0int\0007")
    write("prefvalues", "hostile.txt", "set\0a\0float\0nan\nset\0a\0float\0inf\nset\0a\0int\099999999999\n"
          "set\0k\nl\0string\0v\x1b[2J\nset\0\0string\0\ndelete\0missing\nfrobnicate")


def store(path, rows):
    db = sqlite3.connect(path)
    db.executescript("PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER "
                     "NOT NULL, value NOT NULL) WITHOUT ROWID;")
    db.executemany("INSERT INTO prefs VALUES (?, ?, ?)", rows)
    db.commit()
    db.execute("PRAGMA wal_checkpoint(TRUNCATE)")
    db.close()


def preference_files(scratch):
    rows = [("15_solved", 0, 1), ("curMenuScreen", 2, "LevelSelect"), ("FogOfWarWidth", 1, 597.82)]
    rows += [(f"key{i}", 2, "x" * 90) for i in range(120)]
    sound = os.path.join(scratch, "prefs.sqlite")
    store(sound, rows)
    good = read(sound)
    write("prefsfile", "sound.sqlite", good)
    write("prefsfile", "flipped-column.sqlite", good.replace(b"value NOT NULL", b"walue NOT NULL", 1))
    spoilt = bytearray(good)
    spoilt[4096 * 3:4096 * 4] = b"\x5a" * 4096
    write("prefsfile", "spoilt-page.sqlite", bytes(spoilt))
    write("prefsfile", "cut-off.sqlite", good[:len(good) // 2 + 100])
    write("prefsfile", "not-a-database.sqlite", "this is not a database, just bytes left by something else")
    write("prefsfile", "empty.sqlite", "")
    other = os.path.join(scratch, "other.sqlite")
    db = sqlite3.connect(other)
    db.executescript("CREATE TABLE prefs (key, kind, value); INSERT INTO prefs VALUES ('15_solved', 0, 1), "
                     "(NULL, 0, 1), ('bad', 7, 'x'), ('15_solved', 0, 2);"
                     "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;")
    db.close()
    write("prefsfile", "wrong-shape.sqlite", read(other))


def command_lines():
    for name, args in {
        "level": ["--headless", "--level", "37", "--frames", "10"],
        "prefs": ["--prefs", "set", "curMenuScreen", "string", "Level Select"],
        "size": ["--size", "1280x720", "--screenshot", "a.png", "--scene", "GameLevel"],
        "hostile": ["--level", "1e300", "--frames", "-1", "--size", "0x99999999999", "--data-dir", "../../etc",
                    "--prefs", "frobnicate", "--scene", "../../x"],
        "help": ["-h", "--version", "--validate-assets", "--assets", "/", "--audio-out", "a.wav"],
    }.items():
        write("commandline", name, "\0".join(args))


def main():
    with tempfile.TemporaryDirectory() as scratch:
        scenes()
        prefabs()
        json_texts()
        materials()
        scripts()
        languages()
        level_rows()
        level_databases(scratch)
        level_graph()
        font_table()
        preference_values()
        preference_files(scratch)
        command_lines()


if __name__ == "__main__":
    main()
