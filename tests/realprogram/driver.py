"""Drives the real quillon binary in an X display the way a person does: mouse clicks and key
presses through xdotool, window closing through the window manager, screenshots of each step.

The program, started with QUILLON_WIDGET_MAP, writes where the named controls of each window it
shows are ("<window>.map": the window's X id, then "name x y width height visible" per control,
relative to the window). That is how a click finds "BitBtnSave" without fixed coordinates.
"""
import contextlib
import os
import shutil
import subprocess
import sys
import time

SKIP = 77


class Failure(Exception):
    pass


def require_tools(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        print("SKIP: not installed (scripts/install-deps installs them): " + " ".join(missing))
        sys.exit(SKIP)


def run(*args, check=True):
    return subprocess.run(args, check=check, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout


def wait_until(condition, seconds, what, quiet=False):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    if quiet:
        return None
    raise Failure("gave up waiting for " + what)


class WindowMap:
    def __init__(self, path):
        self.controls = {}
        with open(path, encoding="utf-8") as f:
            for line in f:
                parts = line.split()
                if parts[0] == "window":
                    self.window = int(parts[1])
                else:
                    x, y, w, h, visible = map(int, parts[1:])
                    self.controls[parts[0]] = (x, y, w, h, visible == 1)

    def rectangle(self, name):
        """Where the control is, relative to its window; whether it is shown now is for the
        screenshots and the files to tell (the map is written when its window appears)."""
        if name not in self.controls:
            raise Failure("no control named " + name)
        return self.controls[name][:4]


class Program:
    """One run of the program; `work` holds its copy, its runtime folder and the maps."""

    def __init__(self, binary, work, shots):
        self.work = work
        self.shots = shots
        self.maps = os.path.join(work, "maps")
        self.program_dir = os.path.join(work, "program")
        os.makedirs(self.maps, exist_ok=True)
        os.makedirs(self.program_dir, exist_ok=True)
        os.makedirs(shots, exist_ok=True)
        self.binary = os.path.join(self.program_dir, "quillon")
        shutil.copy(binary, self.binary)
        # The window's library travels with the program.
        shutil.copy(os.path.join(os.path.dirname(binary), "quillon_window.so"), self.program_dir)
        self.process = None
        self.step = 0

    def start(self, cwd):
        env = dict(os.environ, QUILLON_WIDGET_MAP=self.maps)
        self.process = subprocess.Popen([self.binary], cwd=cwd, env=env)

    # --- windows -----------------------------------------------------------------------
    def map_time(self, window):
        try:
            return os.stat(os.path.join(self.maps, window + ".map")).st_mtime_ns
        except FileNotFoundError:
            return 0

    def wait_map(self, window, newer_than=0, seconds=30):
        path = os.path.join(self.maps, window + ".map")
        wait_until(lambda: self.map_time(window) > newer_than, seconds, "window " + window)
        time.sleep(0.3)  # drawn and mapped by the window manager
        return WindowMap(path)

    def wait_started(self, seconds=60):
        """Until start-up has finished: catalogue filled, first item on view."""
        wait_until(lambda: os.path.exists(os.path.join(self.maps, "started")), seconds, "the end of start-up")
        time.sleep(0.3)

    def is_shown(self, window):
        """Whether the window of that name is on screen now."""
        if not self.map_time(window):
            return False
        return "IsViewable" in run("xwininfo", "-id", str(self.window(window).window), check=False)

    def is_visible(self, window, name):
        """Whether the control was on show when its window's map was last written."""
        controls = self.window(window).controls
        return name in controls and controls[name][4]

    def window(self, window):
        return WindowMap(os.path.join(self.maps, window + ".map"))

    # --- input -------------------------------------------------------------------------
    def click(self, window, name):
        """Clicks the middle of the control."""
        m = self.window(window)
        x, y, w, h = m.rectangle(name)
        self._click(m, x + w // 2, y + h // 2)

    def click_at(self, window, name, dx, dy):
        """Clicks `dx`, `dy` pixels from the control's top left corner."""
        m = self.window(window)
        x, y, _, _ = m.rectangle(name)
        self._click(m, x + dx, y + dy)

    @staticmethod
    def _click(m, x, y):
        run("xdotool", "mousemove", "--window", str(m.window), str(x), str(y))
        time.sleep(0.1)
        run("xdotool", "click", "1")
        time.sleep(0.3)

    def type_text(self, text):
        run("xdotool", "type", "--delay", "30", "--", text)
        time.sleep(0.2)

    def key(self, *keys):
        for k in keys:
            run("xdotool", "key", k)
            time.sleep(0.1)
        time.sleep(0.2)

    def replace_text(self, window, box, text):
        """Clicks into a text box, selects what it holds and types the new text over it."""
        self.click(window, box)
        self.key("ctrl+a")
        self.type_text(text)

    def menu(self, *path):
        """Opens the main window's menu `path[0]` and follows it to the command `path[-1]`."""
        before = self.map_time(path[0])
        self.click("Form_Main", "menu:" + path[0])
        self.wait_map(path[0], before, 10)
        for depth, entry in enumerate(path[1:], start=1):
            if depth < len(path) - 1:  # a submenu opens on its entry
                before = self.map_time(entry)
                self.click(path[depth - 1], "action:" + entry)
                self.wait_map(entry, before, 10)
            else:
                self.click(path[depth - 1], "action:" + entry)

    def maximize(self, window):
        """Asks the window manager to maximize the window, as its title bar's button does."""
        run("wmctrl", "-i", "-r", hex(self.window(window).window), "-b", "add,maximized_vert,maximized_horz")

    def close_window(self, window):
        run("wmctrl", "-i", "-c", hex(self.window(window).window))

    def screenshot(self, name):
        self.step += 1
        path = os.path.join(self.shots, "%02d-%s.png" % (self.step, name))
        run("import", "-window", "root", path, check=False)

    def wait_exit(self, seconds=30):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")


@contextlib.contextmanager
def session(program):
    """A window manager for the program's windows; a program still running when the block ends
    (a failed step) is photographed and killed."""
    wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_until(lambda: subprocess.run(["wmctrl", "-m"], stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL).returncode == 0, 10, "the window manager")
        yield program
    finally:
        if program.process and program.process.poll() is None:
            program.screenshot("failure")
            program.process.kill()
        wm.terminate()


def in_display(argv):
    """Runs this script again inside a fresh Xvfb display, unless it already is in one."""
    if os.environ.get("QUILLON_IN_XVFB"):
        return None
    require_tools("xvfb-run", "openbox", "wmctrl", "xdotool", "xwininfo", "import")
    env = dict(os.environ, QUILLON_IN_XVFB="1")
    return subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x900x24", sys.executable] + argv, env=env).returncode
