#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the game through the accessibility bus, as a screen reader or a switch tool does.

Run by CTest; runs itself again inside `dbus-run-session`, so that the game, the
accessibility bus and this script share a private D-Bus session. Starts its own Xvfb on a free display, copies the
built game with a small data folder into a temporary folder, starts it with Qt's AT-SPI
bridge on, finds it on the bus and drives it by the elements' actions alone. Each stage is
a function of STAGES, which a new screen's checks join as one more function.

Exit status: 0 passed, 1 failed, 77 skipped (no Xvfb, no pyatspi, or the accessibility
bus did not come up).
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
# The whole run never takes longer than this; every wait below is shorter.
OVERALL_SECONDS = 150
WAIT_SECONDS = 20

GRADES = ["Pre-K", "Kindergarten", "Grade 1", "Grade 2", "Grade 3"]


class Skip(Exception):
    pass


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, probe, seconds=WAIT_SECONDS):
    """Polls probe() until it returns something true; fails after the given time."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            value = probe()
        except Exception as error:  # an object that went away while being read
            value = None
            last_error = error
        else:
            last_error = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}" + (f" ({last_error})" if last_error else ""))
        time.sleep(0.1)


# --- the accessibility tree -------------------------------------------------------------

def pyatspi_module():
    try:
        import pyatspi  # noqa: F401
    except ImportError as error:
        raise Skip(f"pyatspi is not installed: {error}")
    return pyatspi


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def showing(node):
    return node.getState().contains(ATSPI.STATE_SHOWING)


def actions_of(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return None, []
    return action, [action.getName(i) for i in range(action.nActions)]


def is_actionable(node):
    _, names = actions_of(node)
    return "Press" in names or "Toggle" in names or "press" in names or "toggle" in names


def do_action(node, wanted=("Press", "press", "Toggle", "toggle")):
    action, names = actions_of(node)
    for i, name in enumerate(names):
        if name in wanted:
            check(action.doAction(i), f"the action {name} of {node.name!r} was refused")
            return
    raise Failure(f"{node.name!r} ({node.getRoleName()}) has no press action, only {names}")


class Game:
    """The game on the bus: its application node and its windows."""

    def __init__(self, pid):
        self.pid = pid
        self.app = None

    def find(self):
        desktop = ATSPI.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.pid:
                self.app = app
                return app
        return None

    def windows(self):
        return [self.app.getChildAtIndex(i) for i in range(self.app.childCount)]

    def showing_window(self, predicate=lambda window: True):
        for window in self.windows():
            if window is not None and showing(window) and predicate(window):
                return window
        return None

    def control(self, window, name):
        for node in walk(window):
            if node.name == name and showing(node) and is_actionable(node):
                return node
        return None


def names_in(window):
    return {node.name for node in walk(window) if showing(node)}


def check_every_control_named(window, where):
    unnamed = []
    count = 0
    for node in walk(window):
        if not showing(node) or not is_actionable(node):
            continue
        count += 1
        if not node.name.strip():
            unnamed.append(node.getRoleName())
    check(count > 0, f"no control found on {where}")
    check(not unnamed, f"controls without a name on {where}: {unnamed}")


def check_no_unnamed_picture(window, where):
    """Pictures that only decorate stay out of the tree; what is left says what it is."""
    unnamed = [node.getRoleName() for node in walk(window)
               if node is not window and node.getRole() == ATSPI.ROLE_IMAGE and not node.name.strip()]
    check(not unnamed, f"unnamed pictures in the tree of {where}: {len(unnamed)}")


# --- the stages -------------------------------------------------------------------------

def is_start_screen(window):
    return window.name == "Welcome"


def is_list_screen(window):
    return "Save choices" in names_in(window)


def start_screen(game, log):
    welcome = wait_for("the start screen on the bus", lambda: game.showing_window(is_start_screen))
    check_every_control_named(welcome, "the start screen")
    for name in ("Play Game", "Edit Playlist", "Exit"):
        check(game.control(welcome, name) is not None, f"no control {name!r} on the start screen")
    check_no_unnamed_picture(welcome, "the start screen")
    log("start screen: every control named, no unnamed picture")
    do_action(game.control(welcome, "Edit Playlist"))


def grade_tile(window, grade):
    prefix = f"{grade} Dolch words, "
    for node in walk(window):
        if node.name.startswith(prefix) and showing(node) and node.getRole() == ATSPI.ROLE_CHECK_BOX:
            return node
    return None


def list_screen(game, log):
    menu = wait_for("the list screen", lambda: game.showing_window(is_list_screen))
    check_every_control_named(menu, "the list screen")
    for name in ("Save choices", "Go Back"):
        check(game.control(menu, name) is not None, f"no control {name!r} on the list screen")
    for grade in GRADES:
        check(grade_tile(menu, grade) is not None, f"no tile for {grade}")
    families = [node for node in walk(menu) if node.getRole() == ATSPI.ROLE_LIST_ITEM]
    check([node.name for node in families] == ["Test family"], f"family list: {[n.name for n in families]}")
    check(families[0].getState().contains(ATSPI.STATE_SELECTED), "the saved family is not shown selected")

    # The same object's name follows the grade: off, on, and off again.
    tile = grade_tile(menu, "Pre-K")
    check(tile.name == "Pre-K Dolch words, off", f"Pre-K tile reads {tile.name!r}")
    for expected in ("Pre-K Dolch words, on", "Pre-K Dolch words, off"):
        do_action(tile)
        wait_for(f"the tile to read {expected!r}", lambda: tile.name == expected)
        checked = tile.getState().contains(ATSPI.STATE_CHECKED)
        check(checked == expected.endswith("on"), f"{expected!r} with checked state {checked}")
    log("list screen: every control named, a Dolch tile flipped twice")

    do_action(game.control(menu, "Go Back"))
    wait_for("the list screen to go", lambda: not showing(menu))


def play_game(game, log):
    welcome = wait_for("the start screen", lambda: game.showing_window(is_start_screen))
    do_action(game.control(welcome, "Play Game"))
    game_screen = wait_for(
        "the game screen",
        lambda: game.showing_window(lambda w: not is_start_screen(w) and not is_list_screen(w)))
    wait_for("the start screen to hide", lambda: not showing(welcome))
    log(f"game screen shown: {game_screen.name!r}")
    return game_screen


def slot_names(window):
    names = [node.name for node in walk(window) if node.name.startswith("slot ") and showing(node)]
    return sorted(names)


def spell_a_word(game, log):
    """The pool holds only "cat": spell it with the letter tiles' actions, read the slots,
    and start the next word with Play again."""
    screen = wait_for("the game screen", lambda: game.showing_window(
        lambda w: not is_start_screen(w) and not is_list_screen(w)))
    check_every_control_named(screen, "the game screen")
    check_no_unnamed_picture(screen, "the game screen")
    wait_for("three empty slots", lambda: slot_names(screen) == [
        "slot 1 of 3, empty", "slot 2 of 3, empty", "slot 3 of 3, empty"])
    for letter in "cat":
        do_action(wait_for(f"the tile of {letter}", lambda: game.control(screen, f"letter {letter}")))
    expected = ["slot 1 of 3, c, right", "slot 2 of 3, a, right", "slot 3 of 3, t, right"]
    wait_for(f"the slots to read {expected}", lambda: slot_names(screen) == expected)
    log("game screen: c, a, t placed by the tiles' actions; " + "; ".join(expected))
    # The check marks now in view are pictures too: still out of the tree.
    check_no_unnamed_picture(screen, "the game screen with its check marks")

    again = wait_for("Play again", lambda: game.control(screen, "Play again"))
    do_action(again)
    # The next word starts on a game screen of its own, with empty slots again.
    wait_for("the next word", lambda: any(
        slot_names(window) == ["slot 1 of 3, empty", "slot 2 of 3, empty", "slot 3 of 3, empty"]
        for window in game.windows() if window is not None and showing(window)))
    log("Play again: the next word is on the screen")


STAGES = [start_screen, list_screen, play_game, spell_a_word]


# --- the set-up -------------------------------------------------------------------------

def start_xvfb(tmp):
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        raise Skip("Xvfb is not installed")
    read_end, write_end = os.pipe()
    # -displayfd: the server picks a free display itself and writes its number.
    server = subprocess.Popen(
        [xvfb, "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=open(os.path.join(tmp, "xvfb.log"), "w"))
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + WAIT_SECONDS
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip():
        server.kill()
        raise Skip("Xvfb did not start")
    return server, ":" + number.decode().strip()


def make_game_folder(tmp, game, resources):
    folder = os.path.join(tmp, "game")
    data = os.path.join(folder, "ResourceFiles")
    os.makedirs(os.path.join(data, "MP3Files", "Test family"))
    shutil.copy2(game, folder)
    for sound in ("correct.mp3", "applause.mp3"):
        shutil.copy2(os.path.join(resources, sound), data)
    shutil.copy2(os.path.join(resources, "MP3Files", "-at (cat)", "cat.mp3"),
                 os.path.join(data, "MP3Files", "Test family"))
    shutil.copytree(os.path.join(resources, "MP3Files", "PREKDolch"), os.path.join(data, "MP3Files", "PREKDolch"))
    with open(os.path.join(data, "WordFamilies.txt"), "wb") as file:
        file.write(b"Test family\r\n")
    with open(os.path.join(data, "SavedData.txt"), "wb") as file:
        file.write(b"Test family\r\n")
    with open(os.path.join(data, "DolchLists.txt"), "wb") as file:
        file.write(b"OFF\r\nOFF\r\nOFF\r\nOFF\r\nOFF\r\n")
    return os.path.join(folder, os.path.basename(game))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True, help="the built game")
    parser.add_argument("--resources", required=True, help="the shipped ResourceFiles folder")
    args = parser.parse_args()

    global ATSPI
    try:
        ATSPI = pyatspi_module()
    except Skip as skip:
        print(f"SKIP: {skip}")
        return SKIP
    if not os.environ.get("ZORBEL_A11Y_PRIVATE_SESSION"):
        session = shutil.which("dbus-run-session")
        if not session:
            print("SKIP: dbus-run-session is not installed")
            return SKIP
        env = dict(os.environ, ZORBEL_A11Y_PRIVATE_SESSION="1")
        try:
            return subprocess.run([session, "--", sys.executable, *sys.argv], env=env,
                                  timeout=OVERALL_SECONDS + 20).returncode
        except subprocess.TimeoutExpired:
            print("FAIL: the run took too long")
            return 1

    def log(message):
        print(message, flush=True)

    def too_long(*_):
        raise Failure("the run took too long")

    signal.signal(signal.SIGALRM, too_long)
    signal.alarm(OVERALL_SECONDS)

    with tempfile.TemporaryDirectory(prefix="zorbel-a11y-") as tmp:
        try:
            server, display = start_xvfb(tmp)
        except Skip as skip:
            print(f"SKIP: {skip}")
            return SKIP
        process = None
        try:
            executable = make_game_folder(tmp, args.game, args.resources)
            runtime = os.path.join(tmp, "runtime")
            os.mkdir(runtime, 0o700)
            env = dict(os.environ)
            env.update({
                "DISPLAY": display,
                "QT_QPA_PLATFORM": "xcb",
                "QT_ACCESSIBILITY": "1",
                "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                "SDL_AUDIODRIVER": "dummy",
                "HOME": tmp,
                "XDG_RUNTIME_DIR": runtime,
                "XDG_CACHE_HOME": os.path.join(tmp, "cache"),
                "XDG_CONFIG_HOME": os.path.join(tmp, "config"),
                "XDG_DATA_HOME": os.path.join(tmp, "data"),
            })
            # The accessibility bus, started the way a desktop session starts it.
            bus = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.a11y.Bus.GetAddress"], capture_output=True, text=True, timeout=WAIT_SECONDS)
            if bus.returncode != 0:
                print(f"SKIP: the accessibility bus did not start: {bus.stderr.strip()}")
                return SKIP
            game_log = open(os.path.join(tmp, "game.log"), "w")
            process = subprocess.Popen([executable], env=env, stdout=game_log, stderr=subprocess.STDOUT)
            game = Game(process.pid)
            try:
                wait_for("the game on the accessibility bus", game.find)
            except Failure:
                if process.poll() is not None:
                    raise Failure(f"the game ended with status {process.returncode}")
                print("SKIP: the game never showed up on the accessibility bus")
                return SKIP
            for stage in STAGES:
                log(f"-- {stage.__name__}")
                stage(game, log)
                check(process.poll() is None, f"the game ended during {stage.__name__}")
            log("PASS")
            return 0
        except Failure as failure:
            print(f"FAIL: {failure}")
            if process is not None:
                game_log.flush()
                with open(os.path.join(tmp, "game.log")) as file:
                    print("game output:\n" + file.read()[-4000:])
            return 1
        finally:
            signal.alarm(0)
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
            server.terminate()
            try:
                server.wait(timeout=5)
            except subprocess.TimeoutExpired:
                server.kill()


if __name__ == "__main__":
    sys.exit(main())
