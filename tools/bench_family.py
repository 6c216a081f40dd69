#!/usr/bin/env python3
"""How long making a word family's recordings takes, against the voice alone.

Runs the game's own recorder (vantix-zorbel --record-words, the same steps as the
family window and --add-family) and, alternating with it in the same run, the floor:
festival speaking the same words with the same voice and rate into WAV files in one
process, without the cleaning, levelling and MP3 encoding. A last line shows festival
started once per word, which tells what its start-up costs. Prints each pair, the
medians, every pair's ratio to the floor with their median, quartiles and range, and the
load average before and after, as the other programs on the machine move the figures.
--baseline times a second build in the same pairs, so a change is seen before and after
under the same load. Run by hand:

    tools/bench_family.py [--pairs 11] [--baseline OTHER-BUILD] build/vantix-zorbel
"""

import argparse
import os
import pathlib
import resource
import statistics
import subprocess
import sys
import tempfile
import time

WORDS = ["ship", "shop", "shut", "fish", "dish", "wish", "cash", "rush"]
RATE = "0.75"  # the recorder's speech rate


def speak(words, folder):
    script = folder / "say.scm"
    text = ("(voice_cmu_us_slt_arctic_hts)\n"
            f'(set! hts_engine_params (append hts_engine_params (list (list "-r" {RATE}))))\n')
    for word in words:
        text += f'(utt.save.wave (utt.synth (Utterance Text "{word}")) "{folder / (word + ".wav")}" \'riff)\n'
    script.write_text(text)
    subprocess.run(["festival", "-b", str(script)], check=True, stdout=subprocess.DEVNULL)


def word_by_word(words, folder):
    for word in words:
        speak([word], folder)


def game_run(program, words, folder):
    subprocess.run([program, "--record-words", str(folder), *words], check=True, stdout=subprocess.DEVNULL)


# Processor time (user and system) of the programs each timed action ran, per action: a
# second view that other programs on the machine move far less than the wall clock.
cpu_spent = []


def timed(action):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    action()
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu_spent.append(after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime)
    return wall


def quartiles(values):
    ordered = sorted(values)
    if len(ordered) < 2:
        return ordered[0], ordered[0], ordered[0]
    q = statistics.quantiles(ordered, n=4, method="inclusive")
    return q[0], q[1], q[2]


def describe(name, ratios):
    low, median, high = quartiles(ratios)
    print(f"  {name:<22} median {median:5.2f}   quartiles {low:5.2f} {high:5.2f}   "
          f"range {min(ratios):5.2f} {max(ratios):5.2f}")
    print("    every pair: " + " ".join(f"{r:.2f}" for r in sorted(ratios)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pairs", type=int, default=11)
    parser.add_argument("--no-single", action="store_true", help="leave out the voice started once per word")
    parser.add_argument("--baseline", action="append", default=[],
                        help="another build of the game, timed in the same pairs (before and after); may be repeated")
    parser.add_argument("program")
    args = parser.parse_args()
    programs = {"recorder": str(pathlib.Path(args.program).resolve())}
    for number, baseline in enumerate(args.baseline):
        programs[f"baseline {number + 1}" if len(args.baseline) > 1 else "baseline"] = str(
            pathlib.Path(baseline).resolve())

    load_before = os.getloadavg()
    times = {name: [] for name in programs}
    cpu = {name: [] for name in programs}
    floor_cpu = []
    floors, singles = [], []
    for pair in range(max(1, args.pairs)):
        line = []
        for name, program in programs.items():
            with tempfile.TemporaryDirectory() as game_dir:
                times[name].append(timed(lambda: game_run(program, WORDS, pathlib.Path(game_dir))))
                cpu[name].append(cpu_spent[-1])
                made = sorted(p.name for p in pathlib.Path(game_dir).iterdir())
                if made != sorted(w + ".mp3" for w in WORDS):
                    sys.exit(f"bench_family: {name} left {made}")
            line.append(f"{name} {times[name][-1] * 1000 / len(WORDS):6.1f}")
        with tempfile.TemporaryDirectory() as floor_dir:
            floors.append(timed(lambda: speak(WORDS, pathlib.Path(floor_dir))))
            floor_cpu.append(cpu_spent[-1])
            if not args.no_single:
                singles.append(timed(lambda: word_by_word(WORDS, pathlib.Path(floor_dir))))
        line.append(f"voice alone {floors[-1] * 1000 / len(WORDS):6.1f}")
        print(f"pair {pair + 1:2d} (ms a word): " + ", ".join(line), file=sys.stderr)
    load_after = os.getloadavg()

    print(f"{len(WORDS)} words, {len(floors)} pairs, load average {load_before[0]:.2f} before, "
          f"{load_after[0]:.2f} after ({os.cpu_count()} processors):")
    for name in programs:
        print(f"  {name:<12} {statistics.median(times[name]) * 1000 / len(WORDS):7.1f} ms a word (median)")
    print(f"  voice alone  {statistics.median(floors) * 1000 / len(WORDS):7.1f} ms a word (median)")
    print("ratio to the voice alone, per pair:")
    for name in programs:
        describe(name, [g / f for g, f in zip(times[name], floors)])
    print("processor time (user and system) against the voice alone's, per pair:")
    for name in programs:
        describe(name, [g / f for g, f in zip(cpu[name], floor_cpu)])
    if singles:
        print(f"  (the voice started once per word: {statistics.median(singles) * 1000 / len(WORDS):.1f} ms a word)")


if __name__ == "__main__":
    main()
