#!/usr/bin/env python3
"""Start-up benchmark, run by hand: launches the game and the one-label floor window
alternately under an X server (Xvfb) and prints, for each, the median time from launch to
the first window mapped and painted, and the median resident memory once it shows, with
the median of the per-pair ratios.

Time: the runner reads the monotonic clock just before it starts the program; the
program, with ZORBEL_BENCH_TRACE set, writes the monotonic time at which its first window
has been painted, flushed to the X server and a round trip has come back (app/BenchTrace).
As a check that the mark really means a visible picture, the screen pixel at the centre of
the window is read back with ImageMagick's `import` after every launch and must differ
from the empty screen's.

Memory: VmRSS from /proc/PID/status, read 300 ms after the painted mark.

Phases: the game also writes "mark <ns> <what>" lines at steps of its start
(BenchTrace::mark); the median time after launch of each is printed last.

    tools/startup/bench_startup.py --display :90 --pairs 15 \
        build/vantix-zorbel build/tools/zorbel-floor-window
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time


def screen_pixel(display, x, y):
    out = subprocess.run(["import", "-display", display, "-window", "root", "-crop", f"1x1+{x}+{y}",
                          "txt:-"], capture_output=True, text=True, check=True).stdout
    return out.strip().splitlines()[-1].split()[-1]


def empty_pixel(empty_shot, x, y):
    out = subprocess.run(["convert", empty_shot, "-crop", f"1x1+{x}+{y}", "txt:-"],
                         capture_output=True, text=True, check=True).stdout
    return out.strip().splitlines()[-1].split()[-1]


def launch(program, display, empty_shot, cache_home):
    with tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "trace")
        # A runtime folder of its own: a game already running for this user would otherwise
        # take each launch over and the launch would end without a window.
        runtime = os.path.join(tmp, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, DISPLAY=display, ZORBEL_BENCH_TRACE=trace, SDL_AUDIODRIVER="dummy",
                   XDG_RUNTIME_DIR=runtime)
        if cache_home:
            env["XDG_CACHE_HOME"] = cache_home
        start = time.monotonic_ns()
        proc = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        painted = None
        marks = {}
        deadline = time.monotonic() + 20
        while painted is None and time.monotonic() < deadline:
            time.sleep(0.0005)
            try:
                with open(trace) as f:
                    for line in f:
                        if line.startswith("mark "):
                            words = line.split(maxsplit=2)
                            marks.setdefault(words[2].strip(), (int(words[1]) - start) / 1e6)
                        if line.startswith("painted "):
                            words = line.split()
                            painted, x, y = int(words[1]), int(words[2]), int(words[3])
                            break
            except FileNotFoundError:
                pass
        time.sleep(0.3)
        with open(f"/proc/{proc.pid}/status") as f:
            rss_kb = next(int(l.split()[1]) for l in f if l.startswith("VmRSS:"))
        pixel = screen_pixel(display, x, y) if painted else None
        proc.terminate()
        proc.wait()
    if painted is None:
        raise SystemExit(f"{program}: no painted mark within 20 s")
    if pixel == empty_pixel(empty_shot, x, y):
        raise SystemExit(f"{program}: painted mark but the screen is still empty")
    return (painted - start) / 1e6, rss_kb / 1024, marks


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--display", default=os.environ.get("DISPLAY", ":90"))
    parser.add_argument("--pairs", type=int, default=15)
    parser.add_argument("--cold-cache", action="store_true",
                        help="give the game an empty XDG_CACHE_HOME at every launch (first run after install)")
    parser.add_argument("game")
    parser.add_argument("floor")
    args = parser.parse_args()
    if args.pairs < 11:
        raise SystemExit("at least 11 pairs")

    empty_shot = os.path.join(tempfile.mkdtemp(), "empty.png")
    subprocess.run(["import", "-display", args.display, "-window", "root", empty_shot], check=True)
    game_t, game_m, floor_t, floor_m = [], [], [], []
    marks = {"game": {}, "floor": {}}
    # One unmeasured launch of each first: file-system and font caches warm for both.
    launch(args.game, args.display, empty_shot, None)
    launch(args.floor, args.display, empty_shot, None)
    for pair in range(args.pairs):
        cold = tempfile.mkdtemp() if args.cold_cache else None
        order = [("game", args.game), ("floor", args.floor)]
        if pair % 2:
            order.reverse()
        result = {}
        for name, program in order:
            result[name] = launch(program, args.display, empty_shot, cold if name == "game" else None)
        if cold:
            subprocess.run(["rm", "-rf", cold], check=True)
        game_t.append(result["game"][0]); game_m.append(result["game"][1])
        for name in marks:
            for what, ms in result[name][2].items():
                marks[name].setdefault(what, []).append(ms)
        floor_t.append(result["floor"][0]); floor_m.append(result["floor"][1])
        print(f"pair {pair + 1:2d}: game {result['game'][0]:7.1f} ms {result['game'][1]:5.1f} MB   "
              f"floor {result['floor'][0]:6.1f} ms {result['floor'][1]:5.1f} MB", flush=True)

    def row(what, game, floor, unit):
        ratio = statistics.median(g / f for g, f in zip(game, floor))
        print(f"{what:<40} {statistics.median(game):9.1f} {statistics.median(floor):9.1f} {unit:<3} {ratio:6.2f}")

    print(f"{'median of ' + str(args.pairs) + ' pairs':<40} {'game':>9} {'floor':>9}     {'ratio':>6}")
    row("launch -> window mapped and painted", game_t, floor_t, "ms")
    row("resident memory once it shows", game_m, floor_m, "MB")
    # Where the time goes: the median time after launch of each mark.
    for name, found in marks.items():
        if found:
            print(f"{name}'s marks, median ms after launch: " + "  ".join(
                f"{what} {statistics.median(times):.1f}" for what, times in
                sorted(found.items(), key=lambda item: statistics.median(item[1]))))


if __name__ == "__main__":
    main()
