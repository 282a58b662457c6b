"""Who speaks how: the voice-over languages and each speaker's pitch and tempo.

Pitches are in cents against the engine's own voice, tempos are factors
(above 1 is quicker). Both engines read with a woman's voice, so the men are
taken well down and the children up; each step stays small enough to keep
the words clear.
"""

# The voice-over languages the game offers, each with the command that reads
# a text file into a WAV file.
VOICES = {
    "English": lambda text, wav: ["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", text, "-o", wav],
    "Kannada": lambda text, wav: ["espeak-ng", "-v", "kn", "-f", text, "-w", wav],
}

# Speaker keys of the story (docs/story.md): the narrator is Malli Ajji
# telling the tale, the player a child.
SPEAKERS = {
    "Narrator": {"pitch": -200, "tempo": 0.9},
    "500": {"pitch": -200, "tempo": 0.93},  # Malli Ajji: warm, unhurried
    "501": {"pitch": 300, "tempo": 1.06},  # Tara: eager, quick
    "502": {"pitch": 500, "tempo": 1.08},  # Hani: a small bubbly drop
    "503": {"pitch": -550, "tempo": 0.97},  # Ranga: big and easy
    "504": {"pitch": -650, "tempo": 0.88},  # Somu Thatha: patient, old
    "You": {"pitch": 150, "tempo": 1.0},  # the player
}


def voice_of(speaker):
    """The voice of a speaker key, by the same tests the player uses to tell lines apart."""
    if "Narrator" in speaker:
        return SPEAKERS["Narrator"]
    if "You" in speaker:
        return SPEAKERS["You"]
    return SPEAKERS[speaker]
