#!/usr/bin/env python3
"""Writes the 28 alert tone files "STD Tone 1.mid" .. "STD Tone 28.mid" (standard MIDI files,
format 0) that the tone preview buttons play, into OUTPUT_FOLDER (made when missing).

Each tone is one row of TONES: a General MIDI instrument, a tempo, a pattern and how often the
pattern sounds. A pattern is a list of steps separated by spaces; a step is a pitch (C6, F#5,
Bb6), several pitches joined by "+" for a chord, or "r" for a rest, then "." and its length in
sixteenth notes. The rows are ours: short, distinct alert patterns in the manner of a pager.
"""

import argparse
import pathlib
import re
import struct
import sys

# (General MIDI program 0-127, beats per minute, times played, pattern)
TONES = [
    (80, 150, 3, "A5.2 r.2"),  # 1 square beeps
    (80, 150, 2, "E6.1 r.1 E6.1 r.5"),  # 2 double beep
    (9, 120, 1, "C6.2 E6.2 G6.2 C7.4"),  # 3 glockenspiel, rising
    (9, 120, 1, "C7.2 G6.2 E6.2 C6.4"),  # 4 glockenspiel, falling
    (12, 140, 2, "G5.1 B5.1 D6.1 G6.1 r.4"),  # 5 marimba run
    (13, 160, 2, "E6.1 D6.1 E6.1 D6.1 E6.1 r.3"),  # 6 xylophone trill
    (11, 100, 1, "C6+E6+G6.8"),  # 7 vibraphone chord
    (10, 110, 1, "E6.2 G6.2 A6.2 G6.2 E6.4"),  # 8 music box
    (14, 90, 1, "G5.4 D5.4 G5.8"),  # 9 tubular bells
    (124, 120, 2, "C6.6 r.2"),  # 10 telephone ring
    (8, 130, 1, "A5.1 C6.1 E6.1 A6.1 E6.1 C6.1 A5.2"),  # 11 celesta arch
    (81, 170, 1, "C6.1 r.1 C6.1 r.1 C6.1 r.1 G6.4"),  # 12 sawtooth call
    (73, 110, 1, "D6.3 F#6.1 A6.4"),  # 13 flute
    (56, 120, 1, "G5.2 C6.2 E6.2 G6.6"),  # 14 trumpet fanfare
    (108, 130, 2, "E6.2 C6.2 E6.2 C6.2"),  # 15 kalimba swing
    (112, 140, 2, "B6.1 r.1 B6.1 r.1 B6.1 r.5"),  # 16 tinkle bell triple
    (79, 100, 2, "A5.4 E6.4"),  # 17 ocarina fifth
    (80, 200, 8, "C7.1 r.1"),  # 18 fast pips
    (0, 120, 1, "C6+G6.2 r.2 C6+G6.2 r.6"),  # 19 piano knocks
    (11, 120, 1, "G6.2 E6.2 G6.2 E6.2 C6.4"),  # 20 vibraphone
    (13, 180, 1, "C6.1 D6.1 E6.1 F6.1 G6.1 A6.1 B6.1 C7.2"),  # 21 xylophone scale up
    (12, 120, 2, "A5.2 r.1 A5.1 E6.4"),  # 22 marimba call
    (9, 100, 2, "E7.2 r.2 C7.2 r.2"),  # 23 glockenspiel high-low
    (81, 140, 6, "A5.1 A6.1"),  # 24 warble
    (10, 120, 2, "G6.2 E6.1 C6.1 G6.2 r.2"),  # 25 music box figure
    (8, 150, 1, "C7.1 B6.1 A6.1 G6.1 F6.1 E6.1 D6.1 C6.2"),  # 26 celesta scale down
    (114, 130, 2, "D6.2 F6.2 A6.4"),  # 27 steel drum
    (80, 100, 1, "F6.6 r.2 F6.6"),  # 28 long beeps
]

TICKS_PER_QUARTER = 480
TICKS_PER_STEP = TICKS_PER_QUARTER // 4  # a sixteenth note
CHANNEL = 0  # channel 10 would play drums
VELOCITY = 100
PITCH = re.compile(r"^([A-G])([#b]?)(-?\d)$")
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def key_number(name):
    match = PITCH.match(name)
    if not match:
        sys.exit(f"not a pitch: {name!r}")
    letter, accidental, octave = match.groups()
    key = 12 * (int(octave) + 1) + SEMITONES[letter] + {"": 0, "#": 1, "b": -1}[accidental]
    if not 0 <= key <= 127:
        sys.exit(f"pitch out of range: {name!r}")
    return key


def parse_pattern(pattern):
    """The steps of a pattern as (keys, length in ticks); no keys for a rest."""
    steps = []
    for step in pattern.split():
        pitches, _, length = step.partition(".")
        if not length.isdigit() or int(length) == 0:
            sys.exit(f"step without a length: {step!r}")
        keys = [] if pitches == "r" else [key_number(p) for p in pitches.split("+")]
        steps.append((keys, int(length) * TICKS_PER_STEP))
    return steps


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def track_events(number, program, tempo, repeats, pattern):
    name = f"STD Tone {number}".encode("ascii")
    events = bytearray()
    events += b"\x00\xff\x03" + variable_length(len(name)) + name
    events += b"\x00\xff\x51\x03" + struct.pack(">I", 60_000_000 // tempo)[1:]
    events += bytes([0x00, 0xC0 | CHANNEL, program])
    wait = 0
    for _ in range(repeats):
        for keys, length in parse_pattern(pattern):
            if not keys:
                wait += length
                continue
            for key in keys:
                events += variable_length(wait) + bytes([0x90 | CHANNEL, key, VELOCITY])
                wait = 0
            for i, key in enumerate(keys):
                events += variable_length(length if i == 0 else 0)
                events += bytes([0x80 | CHANNEL, key, 0])
    # The trailing rest stays in the file, so a repeated pattern ends as it sounds.
    events += variable_length(wait) + b"\xff\x2f\x00"
    return bytes(events)


def midi_file(number, program, tempo, repeats, pattern):
    track = track_events(number, program, tempo, repeats, pattern)
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_QUARTER)
    return header + b"MTrk" + struct.pack(">I", len(track)) + track


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", metavar="OUTPUT_FOLDER", type=pathlib.Path)
    folder = parser.parse_args().folder
    folder.mkdir(parents=True, exist_ok=True)
    if len(TONES) != 28 or len(set(TONES)) != 28:
        sys.exit("the table must hold 28 distinct tones")
    for number, tone in enumerate(TONES, start=1):
        (folder / f"STD Tone {number}.mid").write_bytes(midi_file(number, *tone))


if __name__ == "__main__":
    main()
