#!/usr/bin/env python3
"""How long making a word family's recordings takes, against the voice alone.

Runs the game's own recorder (vantix-zorbel --record-words, the same steps as the
family window and --add-family) and, alternating with it in the same run, the floor:
festival speaking the same words with the same voice and rate into WAV files in one
process, without the cleaning, levelling and MP3 encoding. A last line shows festival
started once per word, which tells what its start-up costs. Prints each pair, the
medians, and the median ratio to the floor. Run by hand:

    tools/bench_family.py [--pairs 7] build/vantix-zorbel
"""

import argparse
import pathlib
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


def timed(action):
    start = time.perf_counter()
    action()
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pairs", type=int, default=7)
    parser.add_argument("program")
    args = parser.parse_args()
    program = str(pathlib.Path(args.program).resolve())

    games, floors, singles = [], [], []
    for pair in range(max(1, args.pairs)):
        with tempfile.TemporaryDirectory() as game_dir, tempfile.TemporaryDirectory() as floor_dir:
            game = timed(lambda: game_run(program, WORDS, pathlib.Path(game_dir)))
            made = sorted(p.name for p in pathlib.Path(game_dir).iterdir())
            if made != sorted(w + ".mp3" for w in WORDS):
                sys.exit(f"bench_family: the recorder left {made}")
            floor = timed(lambda: speak(WORDS, pathlib.Path(floor_dir)))
            singles.append(timed(lambda: word_by_word(WORDS, pathlib.Path(floor_dir))))
        games.append(game)
        floors.append(floor)
        print(f"pair {pair + 1:2d}: recorder {game * 1000 / len(WORDS):7.1f} ms a word, "
              f"voice alone {floor * 1000 / len(WORDS):7.1f} ms a word", file=sys.stderr)

    ratios = [g / f for g, f in zip(games, floors)]
    print(f"{len(WORDS)} words, median of {len(games)} pairs:")
    print(f"  recorder     {statistics.median(games) * 1000 / len(WORDS):7.1f} ms a word")
    print(f"  voice alone  {statistics.median(floors) * 1000 / len(WORDS):7.1f} ms a word")
    print(f"  median ratio {statistics.median(ratios):7.2f}")
    print(f"  (the voice started once per word: {statistics.median(singles) * 1000 / len(WORDS):.1f} ms a word)")


if __name__ == "__main__":
    main()
