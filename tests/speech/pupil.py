"""A blind pupil at the private desktop: finds the game's controls as the screen reader sees
them (AT-SPI), presses them with the mouse at the place they show (xdotool, as Orca's own
mouse click does), and uses the keyboard as Orca's user does (Tab, Enter, Orca's keys)."""

import re
import subprocess
import time

import pyatspi

from board import Board, parse_block


class PupilError(Exception):
    """The pupil could not do what the check asked: the message says what was missing."""


def states(accessible):
    try:
        return set(accessible.getState().getStates())
    except Exception:  # an object that went away while it was read
        return set()


def name_of(accessible):
    try:
        return accessible.name or ""
    except Exception:
        return ""


def role_of(accessible):
    try:
        return accessible.getRoleName()
    except Exception:
        return ""


class Pupil:
    def __init__(self, env, pid):
        self.env = env
        self.pid = pid

    # ---- What the screen reader shows ----

    def application(self, seconds=30):
        """The game's application object, found by its process id."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            desktop = pyatspi.Registry.getDesktop(0)
            for app in desktop:
                try:
                    if app is not None and app.get_process_id() == self.pid:
                        return app
                except Exception:
                    continue
            time.sleep(0.2)
        raise PupilError("the game did not appear on the accessibility bus within %d s" % seconds)

    def windows(self):
        return [window for window in self.application() if window is not None]

    def walk(self, root, depth=8):
        """Every object under root that shows on screen, root first."""
        if root is None or depth < 0:
            return
        yield root
        try:
            children = list(root)
        except Exception:
            return
        for child in children:
            if child is not None and pyatspi.STATE_SHOWING in states(child):
                yield from self.walk(child, depth - 1)

    def find(self, pattern, role=None, seconds=10):
        """The first object shown whose name matches `pattern` (and whose role is `role`)."""
        found = re.compile(pattern)
        deadline = time.monotonic() + seconds
        while True:
            for window in self.windows():
                for item in self.walk(window):
                    if found.search(name_of(item)) and (role is None or role_of(item) == role):
                        return item
            if time.monotonic() >= deadline:
                raise PupilError("nothing named /%s/%s is shown" % (
                    pattern, " with the role " + role if role else ""))
            time.sleep(0.2)

    def window(self, pattern, seconds=10):
        found = re.compile(pattern)
        deadline = time.monotonic() + seconds
        while True:
            for window in self.windows():
                if found.search(name_of(window)) and pyatspi.STATE_SHOWING in states(window):
                    return window
            if time.monotonic() >= deadline:
                raise PupilError("no window /%s/ is shown within %d s" % (pattern, seconds))
            time.sleep(0.2)

    def focused(self):
        for window in self.windows():
            for item in self.walk(window):
                if pyatspi.STATE_FOCUSED in states(item):
                    return item
        return None

    def blocks(self):
        """{(column, row): (value, accessible)} of the blocks shown."""
        found = {}
        main = self.window(r"^Pelizo \(")
        for item in self.walk(main):
            if role_of(item) == "push button":
                block = parse_block(name_of(item))
                if block:
                    found[(block[0], block[1])] = (block[2], item)
        return found

    def board(self):
        return Board.from_blocks([(c, r, v) for (c, r), (v, _) in self.blocks().items()])

    def target(self):
        """The target of the game, from the target button's name ("目標 和 5")."""
        name = name_of(self.find(r"^目標 "))
        match = re.search(r"(-?\d+)\s*$", name.replace("マイナス ", "-"))
        if not match:
            raise PupilError("the target button names no number: %r" % name)
        return int(match.group(1))

    # ---- What the pupil does ----

    def xdotool(self, *arguments):
        result = subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True,
                                text=True, timeout=20)
        if result.returncode != 0:
            raise PupilError("xdotool %s failed: %s" % (" ".join(arguments),
                                                        result.stderr.strip()))

    def press(self, accessible):
        """A left click at the middle of the object, where the screen shows it."""
        extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if extents.width <= 0 or extents.height <= 0:
            raise PupilError("%r has no place on screen" % name_of(accessible))
        x = extents.x + extents.width // 2
        y = extents.y + extents.height // 2
        # xdotool's --sync waits for the pointer to move, which it never does when it is there
        # already.
        if self.pointer() != (x, y):
            self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("click", "1")

    def pointer(self):
        result = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self.env,
                                capture_output=True, text=True, timeout=20)
        place = dict(line.split("=", 1) for line in result.stdout.split() if "=" in line)
        return int(place.get("X", -1)), int(place.get("Y", -1))

    def press_block(self, cell):
        blocks = self.blocks()
        if cell not in blocks:
            raise PupilError("no block is shown at column %d, row %d" % (cell[0] + 1,
                                                                         cell[1] + 1))
        self.press(blocks[cell][1])

    def key(self, *names):
        for name in names:
            self.xdotool("key", "--clearmodifiers", name)
            time.sleep(0.15)

    def type(self, text):
        self.xdotool("type", "--delay", "120", text)

    def tab_to(self, pattern, limit=12, wait=0.4):
        """Presses Tab until the focus is on an object whose name matches `pattern`."""
        found = re.compile(pattern)
        for _ in range(limit):
            self.key("Tab")
            time.sleep(wait)
            focus = self.focused()
            if focus is not None and found.search(name_of(focus)):
                return focus
        raise PupilError("%d presses of Tab did not bring the focus to /%s/" % (limit, pattern))
