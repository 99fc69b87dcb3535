"""A private desktop for one run of the check: an X server with a window manager, a session bus
with the accessibility bus, a speech server whose only voice writes each utterance to a file,
and Orca with its debug log. Nothing of it reaches the caller's desktop, sound card or home
folder: every process gets its own HOME and XDG folders under the work folder."""

import os
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))

# Speech Dispatcher's generic module runs this shell command for each utterance: $DATA is the
# text after the server's own symbol reading (":" as コロン and so on), so the file holds what
# a synthesizer would have spoken, an utterance a line. CAPTURE_FILE comes from the server's
# environment. (The module's configuration reads "\n" as "n", so printf cannot end the lines.)
CAPTURE_MODULE = r"""GenericExecuteSynth "echo \'$DATA\' >> \"$CAPTURE_FILE\""
AddVoice "ja" "female1" "ja"
AddVoice "en" "male1" "en"
DefaultVoice "ja"
GenericLanguage "ja" "ja" "utf-8"
GenericLanguage "en" "en" "utf-8"
"""

# As Debian's speechd.conf, with the capturing module as the only one, Japanese as the default
# language and ALSA for the module's (unused) sound device: the home folder's .asoundrc sends
# it to the null device.
SPEECHD_CONF = """AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
DefaultLanguage "ja"
AudioOutputMethod "alsa"
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
"""

ASOUNDRC = """pcm.!default { type null }
ctl.!default { type hw card 0 }
"""


class SessionError(Exception):
    """A part of the private desktop did not start; the message says which and why."""


def wait_until(condition, seconds, step=0.1):
    """Calls condition until it returns something true or `seconds` have passed."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(step)


def last_line(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = [line.strip() for line in f if line.strip()]
        return lines[-1] if lines else "(nothing)"
    except OSError:
        return "(no log)"


class Session:
    """Starts the desktop's processes one after another, each waited for with a bound, and
    ends every one of them (and nothing else) in `stop`."""

    def __init__(self, work):
        self.work = work
        self.processes = []  # (name, Popen), in the order they started
        self.home = os.path.join(work, "home")
        self.runtime = os.path.join(work, "runtime")
        self.orca_log = os.path.join(work, "orca-debug.txt")
        self.capture_file = os.path.join(work, "spoken.txt")
        self.env = self._private_environment()

    def _private_environment(self):
        os.makedirs(self.home)
        os.makedirs(self.runtime, mode=0o700)
        keep = ("PATH", "TMPDIR", "LSAN_OPTIONS", "ASAN_OPTIONS", "UBSAN_OPTIONS")
        env = {name: os.environ[name] for name in keep if name in os.environ}
        env.update({
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_CONFIG_DIRS": "/etc/xdg",
            "XDG_DATA_DIRS": "/usr/local/share:/usr/share",
            # The pupil's desktop speaks Japanese; Orca, the speech server and the game follow.
            "LANG": "ja_JP.UTF-8",
            "NO_AT_BRIDGE": "0",
        })
        with open(os.path.join(self.home, ".asoundrc"), "w", encoding="utf-8") as f:
            f.write(ASOUNDRC)
        return env

    def _start(self, name, command, **kwargs):
        log = open(os.path.join(self.work, name + ".log"), "w", encoding="utf-8")
        kwargs.setdefault("stdout", log)
        process = subprocess.Popen(command, env=kwargs.pop("env", self.env), stderr=log,
                                   stdin=kwargs.pop("stdin", subprocess.DEVNULL), **kwargs)
        self.processes.append((name, process))
        return process

    def _check_alive(self, name, process):
        if process.poll() is not None:
            raise SessionError("%s ended at its start (status %s): %s" % (
                name, process.returncode, last_line(os.path.join(self.work, name + ".log"))))

    def start(self):
        self._start_display()
        self._start_session_bus()
        self._start_accessibility_bus()
        self._start_speech_server()
        self._start_orca()

    def _start_display(self, attempts=3):
        """The X server and its window manager. Another X server started on the machine at the
        same moment may take the display number this one chose, and the window manager then
        finds no server: a few more tries on another number."""
        for attempt in range(attempts):
            try:
                self._start_x()
                self._start_window_manager()
                return
            except SessionError as error:
                problem = "%s (Xvfb: %s)" % (error, last_line(os.path.join(self.work,
                                                                         "Xvfb.log")))
                self.stop()
        raise SessionError(problem)

    def _start_x(self):
        read_end, write_end = os.pipe()
        process = self._start("Xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                       "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,))
        os.close(write_end)
        # Xvfb writes the number of the display it took once it accepts clients.
        with os.fdopen(read_end) as pipe:
            ready = wait_until(lambda: select_readable(pipe), 30)
            number = pipe.readline().strip() if ready else ""
        if not number:
            self._check_alive("Xvfb", process)
            raise SessionError("Xvfb gave no display within 30 s")
        self.env["DISPLAY"] = ":" + number

    def _start_window_manager(self):
        # Orca follows the focus of the active window; without a window manager no window of
        # the game becomes active.
        process = self._start("openbox", ["openbox", "--sm-disable"])

        def managing():
            self._check_alive("openbox", process)
            check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                   env=self.env, capture_output=True, text=True)
            return "window id" in check.stdout
        if not wait_until(managing, 30):
            raise SessionError("openbox did not manage the screen within 30 s")

    def _start_session_bus(self):
        address = "unix:path=" + os.path.join(self.runtime, "bus")
        process = self._start("dbus-daemon", ["dbus-daemon", "--session", "--nofork",
                                              "--address=" + address, "--print-address=1"],
                              stdout=subprocess.PIPE)
        ready = wait_until(lambda: select_readable(process.stdout), 30)
        if not ready or not process.stdout.readline():
            self._check_alive("dbus-daemon", process)
            raise SessionError("the session bus gave no address within 30 s")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_accessibility_bus(self):
        process = self._start("at-spi-bus-launcher",
                              ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])

        def answering():
            self._check_alive("at-spi-bus-launcher", process)
            reply = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--reply-timeout=2000",
                 "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                env=self.env, capture_output=True, text=True)
            return reply.returncode == 0
        if not wait_until(answering, 30, step=0.2):
            raise SessionError("the accessibility bus did not answer within 30 s")

    def _start_speech_server(self):
        config = os.path.join(self.work, "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w", encoding="utf-8") as f:
            f.write(SPEECHD_CONF)
        with open(os.path.join(config, "modules", "capture.conf"), "w", encoding="utf-8") as f:
            f.write(CAPTURE_MODULE)
        open(self.capture_file, "w").close()
        socket = os.path.join(self.runtime, "speechd.sock")
        env = dict(self.env, CAPTURE_FILE=self.capture_file)
        process = self._start("speech-dispatcher",
                              ["speech-dispatcher", "--run-single", "--timeout", "0",
                               "--config-dir", config, "--socket-path", socket,
                               "--log-dir", self.work, "--log-level", "3"], env=env)

        def listening():
            self._check_alive("speech-dispatcher", process)
            return os.path.exists(socket)
        if not wait_until(listening, 30):
            raise SessionError("speech-dispatcher opened no socket within 30 s")
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + socket

    def _start_orca(self):
        process = self._start("orca", [sys.executable, os.path.join(HERE, "orcalauncher.py"),
                                       "--debug-file=" + self.orca_log])

        def speaking():
            self._check_alive("orca", process)
            try:
                with open(self.capture_file, encoding="utf-8") as f:
                    return f.read().strip()
            except OSError:
                return ""
        # Orca says that it is on once it has found the speech server.
        if not wait_until(speaking, 60, step=0.2):
            raise SessionError("Orca said nothing within 60 s: %s" % last_line(self.orca_log))

    def start_program(self, command, env=None):
        """Starts a program of the desktop with pipes to its standard input and output."""
        return self._start(command[0].rsplit("/", 1)[-1], command,
                           env=dict(self.env, **(env or {})), stdin=subprocess.PIPE,
                           stdout=subprocess.PIPE, text=True, bufsize=1)

    def stop(self):
        """Ends the processes in the reverse order of their start: each is asked, then given
        three seconds, then killed."""
        for name, process in reversed(self.processes):
            if process.poll() is not None:
                continue
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(3)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(3)
        self.processes = []


def select_readable(stream):
    import select
    readable, _, _ = select.select([stream], [], [], 0)
    return bool(readable)
