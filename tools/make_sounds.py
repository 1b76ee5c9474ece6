#!/usr/bin/python3
"""Synthesises the game's five sounds into assets/sounds/, and prints what they measure.

Needs Debian's python3-numpy and vorbis-tools. The results are committed, so a build needs neither.
"""

import pathlib
import subprocess

import numpy as np

RATE = 44100
FOLDER = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sounds"
RAW_FORMAT = ["--quiet", "--raw"]


def hertz(note):
    """The pitch of a note such as 'F#4'."""
    names = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
    return 440 * 2 ** ((names.index(note[:-1]) - 9) / 12 + int(note[-1]) - 4)


def clock(seconds):
    return np.arange(round(seconds * RATE)) / RATE


def shaped(wave, attack, release):
    """Rises from silence and sinks back to it, so that neither end clicks."""
    t = np.arange(len(wave)) / RATE
    ramp = np.clip(t / attack, 0, 1) * np.clip((t[-1] - t) / release, 0, 1)
    return wave * np.sin(ramp * np.pi / 2) ** 2


def struck(pitch, seconds, decay, partials):
    """A struck bar: each partial is (multiple of the pitch, level), and the high ones die first."""
    t = clock(seconds)
    wave = sum(level * np.sin(2 * np.pi * pitch * multiple * t) * np.exp(-t * multiple**0.7 / decay)
               for multiple, level in partials)
    return shaped(wave, 0.004, seconds / 4)


def glide(start, end, seconds, decay):
    t = clock(seconds)
    pitch = end + (start - end) * np.exp(-4 * t / seconds)
    wave = np.sin(2 * np.pi * np.cumsum(pitch) / RATE) * np.exp(-t / decay)
    return shaped(wave, 0.002, seconds / 3)


def pad(pitch, seconds):
    """Two soft voices slightly out of tune with each other, which makes them breathe."""
    t = clock(seconds)
    wave = sum(level * np.sin(2 * np.pi * (pitch + beat) * multiple * t)
               for beat, share in ((-0.12, 1), (0.16, 0.5))
               for multiple, level in ((1, share), (2, 0.22 * share), (3, 0.06 * share)))
    return shaped(wave, 2.5, 3.5)


def add(track, at, wave, level=1.0, pan=0.0):
    """Mixes a wave into a stereo track. What runs over the end comes in again at the start."""
    where = (round(at * RATE) + np.arange(len(wave))) % len(track)
    angle = (pan + 1) * np.pi / 4
    track[where] += level * np.outer(wave, (np.cos(angle), np.sin(angle)))


def silence(seconds):
    return np.zeros((len(clock(seconds)), 2))


def centred(wave):
    return np.outer(wave, (1, 1))


BELL = ((1, 1), (2, 0.28), (3, 0.08), (4.02, 0.05))


def music():
    """Eight slow bars in D major. Every tail wraps around, so the loop has no seam."""
    bar = 9.0
    bars = [  # the chord, and a melody of eight beats with '-' for a rest
        ("D3 A3 E4 F#4", "A4 - D5 E5 F#5 - - -"),
        ("B2 F#3 D4 A4", "- E5 D5 - B4 - - -"),
        ("G2 D3 B3 F#4", "B4 - D5 E5 A5 - F#5 -"),
        ("A2 E3 B3 E4", "E5 - - - - - A4 -"),
        ("D3 A3 E4 F#4", "F#5 - A5 B5 A5 - - -"),
        ("F#2 C#3 A3 E4", "- F#5 E5 - C#5 - - -"),
        ("G2 D3 A3 B3", "D5 - B4 D5 E5 - F#5 -"),
        ("A2 E3 A3 D4", "E5 - - D5 - - - -"),
    ]
    track = silence(bar * len(bars))
    for number, (chord, melody) in enumerate(bars):
        start = number * bar + 0.4
        for voice, note in enumerate(chord.split()):
            add(track, start - 1.5, pad(hertz(note), bar + 3), 0.16, (voice - 1.5) / 3)
        for beat, note in enumerate(melody.split()):
            if note == "-":
                continue
            tone = struck(hertz(note), 4, 1.1, BELL)
            for echo, (level, pan) in enumerate(((0.5, 0), (0.16, -0.7), (0.07, 0.7))):
                add(track, start + (beat + 0.75 * echo) * bar / 8, tone, level, pan)
    return track


def success():
    track = silence(1.8)
    for step, note in enumerate(("D5", "F#5", "A5", "D6")):
        add(track, 0.11 * step, struck(hertz(note), 1.4, 0.38, BELL), pan=(step - 1.5) / 4)
    return track


# Each sound with the peak to which it is set, as a share of full scale. Together the music, the
# chime and a pick-up stay below 1.
SOUNDS = {
    "Serenity_gameplay": (music, 0.16),
    "Move": (lambda: centred(glide(1250, 700, 0.07, 0.014)), 0.36),
    "Nesnebirak": (lambda: centred(glide(330, 660, 0.13, 0.045)), 0.36),
    "New_level": (success, 0.45),
    "Fresh": (lambda: centred(struck(hertz("D3"), 0.4, 0.11, ((1, 1), (2, 0.6), (2.9, 0.3)))), 0.45),
}


def write(path, track):
    samples = np.round(track * 32767).astype("<i2").tobytes()
    command = ["oggenc", *RAW_FORMAT, "--quality=4", "--serial=1", f"--output={path}", "-"]
    subprocess.run(command, input=samples, check=True)


def report(path):
    """Measures the file as a player would hear it: after decoding."""
    raw = subprocess.run(["oggdec", *RAW_FORMAT, "--output=-", path], capture_output=True, check=True)
    track = np.frombuffer(raw.stdout, "<i2").reshape(-1, 2) / 32768
    print(f"{path.name:22} {len(track) / RATE:6.2f} s",
          f" peak {20 * np.log10(np.abs(track).max()):6.1f} dB",
          f" rms {10 * np.log10(np.mean(track**2)):6.1f} dB",
          f" step from end to start {np.abs(track[0] - track[-1]).max():.4f}",
          f" largest step within {np.abs(np.diff(track, axis=0)).max():.4f}")


if __name__ == "__main__":
    for name, (compose, peak) in SOUNDS.items():
        sound = compose()
        write(FOLDER / f"{name}.ogg", sound * peak / np.abs(sound).max())
        report(FOLDER / f"{name}.ogg")
