#!/usr/bin/python3
# Plays a round of Vexilo with the keyboard alone while Orca listens, and prints what Orca said
# at each step, read from speech-dispatcher's own log. Not run by `make test` (it takes a
# minute, and what Orca says depends on its version); the README's screen-reader table is
# written from its output.
#
#   orca-round.py PROGRAM [LOG]
#
# Everything runs on a display and a session bus of its own: Xvfb with openbox, the AT-SPI bus
# launcher, speech-dispatcher with espeak-ng writing sound to ALSA's null device, Orca (started
# before the program, as a user's screen reader is) and the program. Keys are typed with
# xdotool. LOG, when given, receives speech-dispatcher's full log (level 5).
#
# Installs what it needs besides what the tests need (Orca, speech-dispatcher with espeak-ng,
# and the speech-dispatcher bindings Orca speaks through) with scripts/install-deps.

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# How long Orca gets to finish speaking after a key.
PAUSE = 2.5


class Session:
    def __init__(self, work):
        self.work = work
        self.processes = []
        self.env = dict(os.environ)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY",
                     "SPEECHD_ADDRESS"):
            self.env.pop(name, None)
        home = work / "home"
        for sub in ("run", "config", "cache", "data"):
            (home / sub).mkdir(parents=True, mode=0o700)
        self.env.update(HOME=str(home), XDG_RUNTIME_DIR=str(home / "run"),
                        XDG_CONFIG_HOME=str(home / "config"), XDG_CACHE_HOME=str(home / "cache"),
                        XDG_DATA_HOME=str(home / "data"), LANG="C.UTF-8", LC_ALL="C.UTF-8")
        # Sound goes nowhere: espeak-ng still speaks, to ALSA's null device.
        (home / ".asoundrc").write_text("pcm.!default { type null }\nctl.!default { type hw "
                                        "card 0 }\n")

    def start(self, command, log, **kwargs):
        process = subprocess.Popen(command, env=kwargs.pop("env", self.env),
                                   stdout=open(self.work / log, "w"), stderr=subprocess.STDOUT,
                                   start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self.processes):
            try:
                process.wait(3)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()

    def run(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True)


def wait(what, condition, timeout=15.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    raise SystemExit(f"orca-round: timed out waiting for {what}")


def desktop(session):
    read_end, write_end = os.pipe()
    session.processes.append(subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten",
         "tcp"], pass_fds=[write_end], stderr=open(session.work / "xvfb.log", "w"),
        start_new_session=True))
    os.close(write_end)
    with os.fdopen(read_end) as display:
        session.env["DISPLAY"] = ":" + display.readline().strip()
    session.start(["openbox", "--sm-disable"], "openbox.log")
    wait("openbox", lambda: "_NET_ACTIVE_WINDOW" in session.run(
        "xprop", "-root", "_NET_SUPPORTED").stdout)
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                            "--print-address"], env=session.env, stdout=subprocess.PIPE,
                           text=True, start_new_session=True)
    session.processes.append(bus)
    session.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
    # The accessibility bus, started by the session bus on this first request. Orca, once
    # running, says a screen reader is on, and every toolkit then joins the bus.
    wait("the accessibility bus", lambda: session.run(
        "dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
        "org.a11y.Bus.GetAddress").returncode == 0)


def speech(session):
    config = session.work / "speechd"
    shutil.copytree("/etc/speech-dispatcher", config)
    conf = config / "speechd.conf"
    conf.write_text(conf.read_text() + "\nLogLevel 5\nAudioOutputMethod \"alsa\"\n"
                    "DefaultModule espeak-ng\nDefaultLanguage \"de\"\n")
    logs = session.work / "speechd-log"
    logs.mkdir()
    socket = session.work / "speechd.sock"
    session.env["SPEECHD_ADDRESS"] = f"unix_socket:{socket}"
    session.start(["speech-dispatcher", "-s", "-t", "0", "-l", "5", "-L", str(logs), "-C",
                   str(config), "-S", str(socket)], "speechd.out")
    wait("speech-dispatcher", socket.exists)
    return logs / "speech-dispatcher.log"


class Speech:
    """What was sent to be spoken, from the log of speech-dispatcher."""

    # At level 5 each message handed to the output module is logged with its plain text:
    # "escaped ssml '<speak>…</speak>' to 'TEXT'". Messages cancelled before their turn (Orca
    # interrupts itself) never get there and are not heard.
    def __init__(self, log):
        self.log = log
        self.offset = 0

    def said(self):
        text = self.log.read_text(errors="replace") if self.log.exists() else ""
        new, self.offset = text[self.offset:], len(text)
        spoken = []
        for line in new.splitlines():
            match = re.search(r"speechd:\s+escaped ssml '.*' to '(.*)'$", line)
            if match:
                spoken.append(match.group(1))
        return spoken


def main():
    if len(sys.argv) not in (2, 3):
        print("usage: orca-round.py PROGRAM [LOG]", file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    subprocess.run([Path(__file__).resolve().parents[2] / "scripts" / "install-deps", "orca",
                    "speech-dispatcher", "speech-dispatcher-espeak-ng", "python3-speechd"],
                   check=True)
    with tempfile.TemporaryDirectory(prefix="vexilo-orca-") as folder:
        work = Path(folder)
        session = Session(work)
        try:
            desktop(session)
            log = speech(session)
            session.start(["orca", "--replace", "--debug-file", str(work / "orca-debug.out")],
                          "orca.log")
            said = Speech(log)
            wait("Orca's first words", lambda: log.exists() and "escaped ssml" in log.read_text(
                errors="replace"), 30)
            time.sleep(3)
            said.said()
            session.start([program], "vexilo.log")
            wait("the window", lambda: session.run(
                "xdotool", "search", "--onlyvisible", "--name", "^Vexilo$").stdout.split())

            def step(what, *keys):
                if keys:
                    session.run("xdotool", "key", "--clearmodifiers", "--delay", "300", *keys)
                time.sleep(PAUSE)
                spoken = said.said()
                print(f"{what:<44} {' | '.join(spoken)}")
                return " ".join(spoken)

            play(step)
        finally:
            session.stop()
            # The log, and Orca's own debug output beside it (LOG.orca).
            if len(sys.argv) == 3:
                for kept, suffix in ((work / "speechd-log" / "speech-dispatcher.log", ""),
                                     (work / "orca-debug.out", ".orca")):
                    if kept.exists():
                        shutil.copy(kept, sys.argv[2] + suffix)
    return 0


# The round, as a keyboard user plays it: the answers are drawn at random, so what comes next
# depends on what was said. Orca's review keys are those of its desktop layout on the keypad
# without Num Lock: KP_Up reads the current line, KP_Prior the next one.
def play(step):
    step("start")
    review(step, 3)
    step("Tab", "Tab")
    step("Ctrl+Tab to the first quiz page", "ctrl+Tab")
    step("Tab into the page", "Tab")
    review(step)
    right = wrong = False
    for _ in range(12):
        if right and wrong:
            break
        said = step("Space on the focused name", "space")
        if "Richtig" in said and not right:
            right = True
            step("Enter closes the box", "Return")
            review(step, 6)
            step("Tab to the info text", "Tab")
            step("Down", "Down")
            step("Shift+Tab back to Weiter", "shift+Tab")
            step("Space on Weiter", "space")
        elif "Richtig" in said:
            step("Enter closes the box", "Return")
            step("Space on Weiter", "space")
        else:
            wrong = True
            step("Enter closes the box", "Return")
        step("Tab to the next name", "Tab")
        step("Shift+Tab back to the first name", "shift+Tab")
    step("Ctrl+Tab to the second quiz page", "ctrl+Tab")
    review(step)
    step("Ctrl+Tab to Auswertung", "ctrl+Tab")
    step("Tab", "Tab")
    review(step, 2)
    step("Ctrl+Tab to Programminfo", "ctrl+Tab")
    review(step, 5)


def review(step, lines=4):
    step("review: current line", "KP_Up")
    for _ in range(lines - 1):
        step("review: next line", "KP_Prior")


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    sys.exit(main())
