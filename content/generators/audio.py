"""The music and the shared sound effects: packages audio/music and audio/effects.

Every music clip is one loop of the same 8 bars at 120 bpm in A minor over the chords
Am | F | C | G | Am | F | C | G, so the three screen themes and the three run layers loop in sync
and any theme sits over the layers. The G at the end leads back into the Am at the start.
"""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *

TIMING = {"frequency": 22050, "tempo": 120, "bars": 8, "beatsPerBar": 4, "key": "A minor"}

# One chord per bar: (bass root, pad voicing close to the one before, arpeggio tones)
CHORDS = [
    ("A2", ["A3", "C4", "E4"], ["A4", "C5", "E5", "A5"]),
    ("F2", ["A3", "C4", "F4"], ["F4", "A4", "C5", "F5"]),
    ("C3", ["G3", "C4", "E4"], ["C5", "E5", "G5", "C6"]),
    ("G2", ["G3", "B3", "D4"], ["G4", "B4", "D5", "G5"]),
] * 2


def octave_up(note):
    return note[:-1] + str(int(note[-1]) + 1)


def octave_down(note):
    return note[:-1] + str(int(note[-1]) - 1)


def music(instruments, parts, peak):
    m = dict(TIMING)
    m.update({"peak": peak, "instruments": instruments, "parts": parts})
    return {"type": "AudioClip", "music": m}


def part(instrument, volume, notes, loop=None):
    p = {"instrument": instrument, "volume": volume, "notes": notes}
    if loop is not None:
        p["loop"] = loop
    return p


def melody(bars):
    """[[ (beat, note, length), ... ] per bar] -> notes on the clip's beat grid."""
    return [[4 * i + b, n, l] for i, bar in enumerate(bars) for (b, n, l) in bar]


def pads(length=4.0, lift=0):
    notes = []
    for i, (_, voicing, _) in enumerate(CHORDS):
        for n in voicing:
            notes.append([4 * i, octave_up(n) if lift else n, length])
    return notes


def roots(length, octave_shift=0, beats=(0,)):
    notes = []
    for i, (root, _, _) in enumerate(CHORDS):
        r = octave_down(root) if octave_shift < 0 else root
        for b in beats:
            notes.append([4 * i + b, r, length])
    return notes


# ---- instruments

PAD = {"wave": "triangle", "detune": 7, "lowpass": 1600, "attack": 0.6, "decay": 1.5, "sustain": 0.75,
       "release": 1.2}
SOFT_PAD = {"wave": "sine", "detune": 5, "lowpass": 1200, "attack": 1.0, "decay": 2.0, "sustain": 0.8,
            "release": 1.5, "vibrato": [4.5, 0.002]}
BELL = {"wave": "sine", "attack": 0.004, "decay": 0.45, "sustain": 0.12, "release": 0.6}
HARP = {"wave": "triangle", "lowpass": 2500, "attack": 0.004, "decay": 0.25, "sustain": 0.0, "release": 0.3}
PIANO = {"wave": "triangle", "lowpass": 1800, "attack": 0.006, "decay": 0.7, "sustain": 0.05, "release": 0.5}
SUB = {"wave": "sine", "attack": 0.04, "decay": 1.0, "sustain": 0.8, "release": 0.3}
STAB = {"wave": "saw", "detune": 9, "lowpass": 2000, "attack": 0.004, "decay": 0.12, "sustain": 0.35,
        "release": 0.06}
LEAD = {"wave": "square", "lowpass": 2600, "attack": 0.01, "decay": 0.3, "sustain": 0.55, "release": 0.1,
        "vibrato": [5.5, 0.004]}
KICK = {"wave": "sine", "pitched": False, "pitch": 52, "drop": [3.5, 0.03], "attack": 0.002, "decay": 0.12,
        "sustain": 0.0, "release": 0.06}
SNARE = {"wave": "noise", "highpass": 900, "lowpass": 7000, "attack": 0.002, "decay": 0.07, "sustain": 0.0,
         "release": 0.05}
SNARE_BODY = {"wave": "triangle", "pitched": False, "pitch": 190, "drop": [1.6, 0.02], "attack": 0.002,
              "decay": 0.05, "sustain": 0.0, "release": 0.04}
HAT = {"wave": "noise", "highpass": 6500, "attack": 0.002, "decay": 0.02, "sustain": 0.0, "release": 0.02}
BASS = {"wave": "saw", "lowpass": 650, "attack": 0.003, "decay": 0.12, "sustain": 0.5, "release": 0.05}
ARP = {"wave": "square", "lowpass": 2400, "attack": 0.003, "decay": 0.09, "sustain": 0.15, "release": 0.05}


# ---- screen themes (stem 0)

def menu_theme():
    tune = melody([
        [(0, "E5", 1.5), (1.5, "D5", 0.5), (2, "C5", 1), (3, "A4", 1)],
        [(0, "C5", 2), (2, "A4", 1), (3, "C5", 1)],
        [(0, "E5", 1.5), (1.5, "G5", 0.5), (2, "E5", 1), (3, "C5", 1)],
        [(0, "D5", 3), (3, "B4", 1)],
        [(0, "C5", 1), (1, "E5", 1), (2, "A5", 2)],
        [(0, "G5", 1), (1, "F5", 1), (2, "C5", 2)],
        [(0, "E5", 1), (1, "D5", 1), (2, "C5", 1), (3, "E5", 1)],
        [(0, "D5", 2), (2, "B4", 1), (3, "D5", 1)],
    ])
    harp = [[4 * i + b, tone, 0.9, 0.8 if b == 0 else 0.55]
            for i, (_, _, arp) in enumerate(CHORDS) for b, tone in enumerate(arp)]
    return music({"pad": PAD, "bell": BELL, "harp": HARP, "sub": SUB}, [
        part("pad", 0.30, pads(3.9)),
        part("harp", 0.30, harp),
        part("bell", 0.45, tune),
        part("sub", 0.40, roots(3.6)),
    ], peak=0.8)


def game_theme():
    tune = melody([
        [(0, "A4", 0.5), (0.5, "C5", 0.5), (1, "E5", 1), (2, "D5", 0.5), (2.5, "C5", 0.5), (3, "E5", 1)],
        [(0, "F5", 1), (1, "E5", 0.5), (1.5, "C5", 0.5), (2, "A4", 1.5), (3.5, "C5", 0.5)],
        [(0, "G5", 1), (1, "E5", 0.5), (1.5, "G5", 0.5), (2, "C5", 1), (3, "E5", 1)],
        [(0, "D5", 1.5), (1.5, "B4", 0.5), (2, "G4", 1), (3, "B4", 0.5), (3.5, "D5", 0.5)],
        [(0, "E5", 0.5), (0.5, "A5", 0.5), (1, "G5", 0.5), (1.5, "E5", 0.5), (2, "C5", 1), (3, "A4", 1)],
        [(0, "A5", 1), (1, "G5", 0.5), (1.5, "F5", 0.5), (2, "C5", 1.5), (3.5, "F5", 0.5)],
        [(0, "E5", 1), (1, "G5", 1), (2, "E5", 0.5), (2.5, "D5", 0.5), (3, "C5", 1)],
        [(0, "D5", 1), (1, "B4", 1), (2, "D5", 0.5), (2.5, "E5", 0.5), (3, "B4", 1)],
    ])
    # Chords pulse on every eighth, the downbeats a little harder.
    stabs = [[4 * i + e / 2, n, 0.35, 1.0 if e % 2 == 0 else 0.7]
             for i, (_, voicing, _) in enumerate(CHORDS) for e in range(8) for n in voicing]
    return music({"stab": STAB, "lead": LEAD, "sub": SUB}, [
        part("stab", 0.16, stabs),
        part("lead", 0.30, tune),
        part("sub", 0.45, roots(3.8)),
    ], peak=0.85)


def game_over_theme():
    tune = melody([
        [(0, "E5", 2), (2, "C5", 2)],
        [(0, "A4", 3), (3, "C5", 1)],
        [(0, "G4", 2), (2, "E5", 2)],
        [(0, "D5", 4)],
        [(0, "C5", 2), (2, "B4", 1), (3, "A4", 1)],
        [(0, "A4", 2), (2, "C5", 2)],
        [(0, "G4", 2), (2, "C5", 1), (3, "E5", 1)],
        [(0, "D5", 2), (2, "B4", 2)],
    ])
    return music({"pad": SOFT_PAD, "piano": PIANO, "sub": SUB}, [
        part("pad", 0.30, pads(3.9)),
        part("piano", 0.45, tune),
        part("sub", 0.30, roots(3.6, beats=(0,))),
    ], peak=0.7)


# ---- run layers (stems 1 to 3), joining as the run speeds up

def drums_layer():
    kicks = [[b, None, 0.25] for b in range(4)]
    snares = [[b, None, 0.2] for b in (1, 3)]
    hats = [[s / 4, None, 0.1, 0.9 if s % 4 == 2 else 0.35] for s in range(16) if s % 4 != 0]
    return music({"kick": KICK, "snare": SNARE, "snareBody": SNARE_BODY, "hat": HAT}, [
        part("kick", 0.9, kicks, loop=4),
        part("snare", 0.45, snares, loop=4),
        part("snareBody", 0.35, snares, loop=4),
        part("hat", 0.22, hats, loop=4),
    ], peak=0.9)


def bass_layer():
    notes = []
    for i, (root, _, _) in enumerate(CHORDS):
        for e in range(8):
            notes.append([4 * i + e / 2, octave_up(root) if e % 2 else root, 0.4, 1.0 if e % 2 == 0 else 0.8])
    return music({"bass": BASS}, [part("bass", 0.6, notes)], peak=0.6)


def lead_layer():
    notes = []
    for i, (_, _, arp) in enumerate(CHORDS):
        up_down = arp + [octave_up(arp[1]), arp[3], arp[2], arp[1]]
        for s in range(16):
            notes.append([4 * i + s / 4, up_down[s % 8], 0.2, 1.0 if s % 4 == 0 else 0.65])
    return music({"arp": ARP}, [part("arp", 0.35, notes)], peak=0.45)


# ---- sound effects (the tone generator: tones play one after another)

def rest(d):
    return tone("sine", 440, 440, d, 0)


def countdown():
    # The run shows "3" as its screen opens and the clip starts half a second later, so the beeps
    # fall on "2" (1/6 s into the clip) and "1" (5/6 s), and the higher "go" on the start of the
    # run (1.5 s). The last half second is silence: the countdown object goes off before it ends.
    beep = 0.15
    return clip([
        rest(1 / 6),
        tone("square", 880, 880, beep, 0.3),
        rest(2 / 3 - beep),
        tone("square", 880, 880, beep, 0.3),
        rest(2 / 3 - beep),
        tone("square", 1760, 1760, 0.45, 0.35),
        rest(3.0 - 1.5 - 0.45),
    ])


def effects():
    return {
        # Coins come in streams, several a second: a short, soft two-note chime that dies away,
        # so that overlapping pickups sparkle instead of piling up into a buzz. Pickups ring above
        # 2 kHz, where the music has little (its leads are filtered below that), so they are heard
        # over it without being loud.
        "coinSound": clip([tone("sine", 2637, 2637, 0.05, 0.3, 0.05), tone("sine", 3951, 3951, 0.16, 0.3, 0.06)]),
        # The rare gem: a brighter rising arpeggio that rings a little longer.
        "premiumSound": clip([tone("sine", f, f, d, 0.4, decay) for f, d, decay in
                              ((2093, 0.07, 0.1), (2637, 0.07, 0.1), (3136, 0.07, 0.1), (4186, 0.3, 0.12))]),
        "slideSound": clip([tone("noise", 440, 440, 0.04, 0.12), tone("triangle", 520, 170, 0.24, 0.45)]),
        "powerUpUseSound": clip([tone("triangle", 392, 784, 0.12, 0.45), tone("triangle", 784, 1568, 0.2, 0.45)]),
        "countdownSound": countdown(),
        # A hit must hurt: a hard crack, a low groan falling away under it and a rattle after.
        "hurtSound": clip([tone("noise", 100, 100, 0.05, 0.8), tone("square", 196, 55, 0.28, 0.55, 0.12),
                           tone("noise", 100, 100, 0.12, 0.35, 0.05)]),
        # Every button: a short soft pop, high enough to sit over the music, quiet enough for menus.
        "buttonSound": clip([tone("triangle", 700, 1100, 0.025, 0.35), tone("sine", 1320, 1320, 0.06, 0.3, 0.025)]),
        # The multiplier rising or a new rank: a quick upward step of two bright notes.
        "milestoneSound": clip([tone("triangle", 1047, 1047, 0.07, 0.4, 0.08), tone("triangle", 1568, 1568, 0.2, 0.4, 0.1)]),
        # A new best score: a rising major arpeggio that rings out.
        "newBestSound": clip([tone("triangle", f, f, d, 0.45, decay) for f, d, decay in
                              ((523, 0.1, 0.12), (659, 0.1, 0.12), (784, 0.1, 0.12), (1047, 0.5, 0.25))]),
    }


write_package("audio", "music", {}, {
    "menuTheme": menu_theme(),
    "gameTheme": game_theme(),
    "gameOverTheme": game_over_theme(),
    "drumsLayer": drums_layer(),
    "bassLayer": bass_layer(),
    "leadLayer": lead_layer(),
})
write_package("audio", "effects", {}, effects())
