#!/usr/bin/env python3
"""Voices the story's voiced pages from the language files: one Ogg clip per line.

Every cutscene page in assets/Resources/CutSceneHolder whose name holds
"scene" is voiced: its variant `<page>_English` is read in English with
Festival (the HTS voice cmu_us_slt_arctic_hts), `<page>_Kannada` in Kannada
with espeak-ng. The page says which clip each line plays (its SFX_Clips and
each line's SelectedClipID) and which text id the line shows; the text comes
from the language file of the page's voice, so a changed line is voiced
again by running this once more. Each speaker gets a pitch and a tempo of
their own (sox), so the cast sound apart in both languages; the narrator is
read in Malli Ajji's voice, as she tells the tale afterwards.

The clips are mastered like the game's other sound (see tools/audio): 48 kHz
mono Ogg Vorbis, about -16 dBFS RMS over the clip, a gentle leveller and a
limiter keeping the peaks well clear of -1 dBFS, between samples too.

Needs Debian's festival, festvox-us-slt-hts, espeak-ng, sox and python3;
the clips are committed, so neither the build nor the tests need them.

Usage: make_voice.py [assets folder]   (default: assets)
"""
import glob
import json
import os
import subprocess
import sys
import tempfile
from array import array
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "audio"))

from make_clips import RAW, encode, limit, read_raw  # noqa: E402
from measure import decibels, decode, levels, rms  # noqa: E402
from synth import RATE, fade_end, fade_start  # noqa: E402

from voices import VOICES, voice_of  # noqa: E402

VOICE_RMS = -16.0
# Peaks above this are turned down before encoding; the level's last
# correction and the coder's overshoot on the engines' sharp consonants add
# up to 3 dB, still under the -1 dBFS ceiling.
VOICE_PEAK = -4.5
# Silence kept before and after the words, in seconds.
LEAD_IN, TAIL = 0.05, 0.2
# The speech engines' own silences are trimmed at this level.
TRIM = ["silence", "1", "0.02", "-45d", "reverse", "silence", "1", "0.02", "-45d", "reverse"]
# A gentle leveller: quiet syllables come up, loud ones are held, as a voice
# actor's take is compressed before it is mixed.
COMPAND = ["compand", "0.005,0.15", "6:-70,-70,-45,-36,-25,-20,-10,-13,0,-9", "-4", "-40", "0.02"]
SPEECH_BAND = ["highpass", "90", "lowpass", "9000"]


def sox(*args):
    subprocess.run(["sox", "-R", *args], check=True, stderr=subprocess.DEVNULL)


def read_language(assets, language):
    """The language file as id -> text, read the way the game reads it."""
    separator = "**" if language == "Hindi" else "*"
    table = {}
    with open(os.path.join(assets, "Resources", "Language", language + ".txt"), encoding="utf-8") as f:
        for line in f.read().split("\n"):
            parts = line.split(separator)
            if len(parts) >= 2 and parts[0] not in table:
                table[parts[0]] = parts[1]
    return table


def voiced_pages(assets):
    """(page file, voice language) for every voiced page variant."""
    pages = []
    for path in sorted(glob.glob(os.path.join(assets, "Resources", "CutSceneHolder", "*.json"))):
        stem = os.path.splitext(os.path.basename(path))[0]
        for language in VOICES:
            suffix = "_" + language
            if stem.endswith(suffix) and "scene" in stem[: -len(suffix)]:
                pages.append((path, language))
    return pages


def lines_of(page_file):
    """(clip name, speaker key, text id) for each line of a page that plays a clip."""
    with open(page_file, encoding="utf-8") as f:
        page = json.load(f)
    content = next(c for c in page["components"] if c["type"] == "DialogueContent")
    clips = [name.split(":", 1)[1] for name in content.get("SFX_Clips", [])]
    found = []
    for line in content["dialogues"]:
        index = line.get("SelectedClipID", 0)
        if index < len(clips):
            found.append((clips[index], line["name"], line["dialogue"]))
    return found


def speak(language, text, out, tmp):
    """The engine's reading of `text`, as a WAV file."""
    script = os.path.join(tmp, "line.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write(text)
    subprocess.run(VOICES[language](script, out), check=True, stderr=subprocess.DEVNULL)


def make_clip(job):
    assets, language, clip, speaker, text = job
    voice = voice_of(speaker)
    out = os.path.join(assets, "Audio", clip + ".ogg")
    with tempfile.TemporaryDirectory() as tmp:
        spoken = os.path.join(tmp, "spoken.wav")
        speak(language, text, spoken, tmp)
        shaped = os.path.join(tmp, "shaped.f32")
        # The reading is taken to the game's rate before its pitch moves: a deep
        # voice lowers the rate inside the pitch effect, and espeak-ng's 22 kHz
        # would then leave the speech band's top above half the rate.
        sox(spoken, *RAW, shaped, *TRIM, "rate", "-v", str(RATE), "pitch", str(voice["pitch"]),
            "tempo", "-s", str(voice["tempo"]),
            *SPEECH_BAND, *COMPAND, "rate", "-v", str(RATE), "pad", str(LEAD_IN), str(TAIL))
        sig = fade_end(fade_start(list(read_raw(shaped)), 0.01), 0.05)
        scale = 10 ** ((VOICE_RMS - decibels(rms(sig))) / 20)
        mastered = limit(array("f", (v * scale for v in sig)), 10 ** (VOICE_PEAK / 20))
        master = os.path.join(tmp, "master.f32")
        with open(master, "wb") as f:
            mastered.tofile(f)
        encode(master, out, lambda s: decibels(rms(s)), VOICE_RMS)
    loud, top, _ = levels(decode(out))
    return "%-36s %-9s RMS %6.1f  peak %5.1f  %s" % (clip, speaker, loud, top, text)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else "assets"
    jobs = []
    for page, language in voiced_pages(assets):
        texts = read_language(assets, language)
        for clip, speaker, key in lines_of(page):
            if key not in texts:
                raise SystemExit("%s: text id %s is not in the %s language file" % (page, key, language))
            jobs.append((assets, language, clip, speaker, texts[key]))
    with ProcessPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        for line in pool.map(make_clip, jobs):
            print(line)


if __name__ == "__main__":
    main()
