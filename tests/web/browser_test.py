#!/usr/bin/env python3
"""The browser test: headless Chromium plays the built page as a player does.
The page opens under its cover, silent and still; a click lifts it, the
sound starts and then the game, and the title tune is heard from its first
note. Real key events (DevTools Input.dispatchKeyEvent) then type the
start-up and some twenty pitches, each at a key wait. At every key wait the
canvas a person sees, scaled back to the page, must be identical to the
virtual host's page for the same keys typed at the same machine times
(korvex-web-reference); the first wait that differs is named. The notes are
heard through a tap on the speaker's output node, after the sound-off gain,
and must sound the title tune's pitches at its pace. Over each pitch real
time must keep to the machine clock within 5 % (the median of the
pitches). After two seconds of silence the sound is let go, and the next
tune brings it back from its first note. Pause, pressed during a pitch,
must stop the game and its sound
without changing any page, and bring the sound back at its end; so must a
second tab brought to the front.

Chromium is driven over its DevTools protocol on a pipe (fds 3 and 4), so
nothing but Python's standard library and Debian's chromium is needed.
"""
import argparse
import functools
import http.server
import json
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

CLOCK = "12:00:00"
# The title and intro pages, the speeds and the team names, then pitches,
# each typed at a key wait.
KEYS = "\r\r\r10\r10\rVisitors\rHome\r" + "P" * 24
PACING_TOLERANCE = 0.05
MINIMUM_PITCHES = 20
# Pause is pressed during the pitch typed at this key wait and again this
# many seconds later; a later pitch is hidden as long behind a second tab.
# The game and its sound must stand still meanwhile and go on from there,
# not race to catch up.
PAUSE_AT_WAIT = 24
HIDE_AT_WAIT = 28
INTO_THE_PITCH = 0.3
PAUSE_SECONDS = 2.0
PAUSE_KEY = {"key": "Pause", "code": "Pause", "windowsVirtualKeyCode": 19}
# Seconds the page may take to reach a key wait.
WAIT_LIMIT = 30
# The title tune's first notes, as heard: each within this share of its pitch.
TUNE_NOTES = 6
PITCH_TOLERANCE = 0.08
# The first note heard within this many seconds of its time after the click.
FIRST_NOTE_WITHIN = 0.3
# At the title page the test waits for the sound to be let go after the
# title tune (two seconds of silence), at most this long; the next tune must
# bring it back and be heard from its first note, at most this many seconds
# later than a note with the sound running (headless Chromium takes some
# 75 ms to start its audio output again).
IDLE_WITHIN = 5
RESUMED_WITHIN = 0.15


def fail(line):
    print(f"web.browser: FAILED: {line}")
    sys.exit(1)


def bring_up_to_date(page):
    """Builds the page again where its sources have changed (the build knows
    which): a test of an old page would say nothing of the sources."""
    build = os.path.dirname(os.path.abspath(page))
    if not os.path.exists(os.path.join(build, "CMakeCache.txt")):
        return  # a page copied out of its build is taken as it is
    env = dict(os.environ, NODE_PATH=os.environ.get("NODE_PATH", "/usr/share/nodejs"))
    done = subprocess.run(["cmake", "--build", build, "-j4", "--target", "korvex-web"],
                          capture_output=True, text=True, env=env)
    if done.returncode != 0:
        errors = [line for line in done.stdout.splitlines() + done.stderr.splitlines() if "error" in line]
        fail(f"the page in {page} is out of date and does not build: "
             f"{errors[0] if errors else 'cmake --build ' + build + ' failed'}")


def reference(tool, key_times=None, png=None):
    """The virtual host's key waits for KEYS, and the notes it sounds."""
    command = [tool, "--clock", CLOCK, "--keys", KEYS, "--notes"]
    if key_times is not None:
        command += ["--at", ",".join(repr(t) for t in key_times)]
    if png is not None:
        command += ["--png", str(png[0]), png[1]]
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    waits, notes = [], []
    for line in out.splitlines():
        if line.startswith("note "):
            frequency, start, length = map(float, line.split()[1:])
            notes.append({"frequency": frequency, "start": start, "length": length})
            continue
        wait, digest, width, height, machine, typed, used = line.split()
        waits.append({"wait": int(wait), "digest": digest, "width": int(width),
                      "height": int(height), "machine": float(machine), "typed": int(typed),
                      "used": int(used)})
    return waits, notes


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


def serve(directory):
    handler = functools.partial(Quiet, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class DevTools:
    """The DevTools protocol on Chromium's pipe: JSON messages ended by a NUL."""

    def __init__(self, chromium, profile):
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-background-timer-throttling",
                 "--disable-renderer-backgrounding", "--window-size=1280,1024",
                 f"--user-data-dir={profile}", "--remote-debugging-pipe"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium's sandbox refuses to run as root
        # fds 3 and 4 of the child are the pipe's ends; every other fd of
        # ours is close-on-exec (and stays so under a dup2 onto itself).
        def child_fds():
            for fd, target in ((to_browser_r, 3), (from_browser_w, 4)):
                if fd == target:
                    os.set_inheritable(fd, True)
                else:
                    os.dup2(fd, target)
        self.process = subprocess.Popen([chromium, *flags, "about:blank"], preexec_fn=child_fds,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        close_fds=False)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0

    def send(self, method, params=None, session=None, timeout=30):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            reply = self.receive(deadline)
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})
        raise RuntimeError(f"{method}: no answer in {timeout} s")

    def receive(self, deadline):
        while b"\0" not in self.buffer:
            if not select.select([self.from_browser], [], [], max(0, deadline - time.monotonic()))[0]:
                raise RuntimeError("Chromium does not answer")
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("Chromium closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def close(self):
        try:
            self.send("Browser.close", timeout=5)
        except (RuntimeError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class Tab:
    """The game's tab: what it says, and a player's keys and clicks into it."""

    def __init__(self, tools):
        self.tools = tools
        targets = tools.send("Target.getTargets")["targetInfos"]
        self.target = next(t for t in targets if t["type"] == "page")["targetId"]
        self.session = tools.send("Target.attachToTarget",
                                  {"targetId": self.target, "flatten": True})["sessionId"]
        self.send("Page.enable")
        self.send("Performance.enable")

    def send(self, method, params=None):
        return self.tools.send(method, params, session=self.session)

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def json(self, expression):
        return json.loads(self.evaluate(f"JSON.stringify({expression})"))

    def type(self, ch):
        self.key(key_event(ch))

    def key(self, event):
        for kind in ("keyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", dict(event, type=kind))

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                   "clickCount": 1})


def key_event(ch):
    """The key event of a US keyboard that types `ch`."""
    if ch == "\r":
        return {"key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13, "text": "\r"}
    if ch.isdigit():
        return {"key": ch, "code": f"Digit{ch}", "windowsVirtualKeyCode": ord(ch), "text": ch}
    if ch.isalpha():
        return {"key": ch, "code": f"Key{ch.upper()}", "windowsVirtualKeyCode": ord(ch.upper()),
                "text": ch, "modifiers": 8 if ch.isupper() else 0}
    raise ValueError(f"no key types {ch!r}")


def await_wait(tab, index, typed):
    """Waits until the page shows key wait `index` on its canvas; its record."""
    deadline = time.monotonic() + WAIT_LIMIT
    while time.monotonic() < deadline:
        state = tab.json("{errors: korvexTest.errors, count: korvexTest.waits.length, "
                         f"wait: korvexTest.waits[{index}] || null}}")
        if state["errors"]:
            fail(f"the page says: {state['errors'][0]}")
        if state["count"] > index + 1:
            fail(f"the page passed key wait {index} with no key typed")
        if state["wait"] and "shown" in state["wait"]:
            return state["wait"]
        time.sleep(0.02)
    fail(f"the page never reached key wait {index} in {WAIT_LIMIT} s "
         f"(the last key typed {typed!r}, {state['count']} waits)")


def check_cover(tab):
    """Before the first click: the cover, no game and no sound."""
    deadline = time.monotonic() + WAIT_LIMIT
    while not tab.evaluate("!!window.korvexTest && document.readyState === 'complete'"):
        if time.monotonic() > deadline:
            fail("the page never loaded")
        time.sleep(0.05)
    time.sleep(1.0)
    state = tab.json("{cover: !document.getElementById('cover').hidden, "
                     "words: document.getElementById('cover').innerText, "
                     "waits: korvexTest.waits.length, heard: korvexTest.heard.length}")
    if not state["cover"] or "Click" not in state["words"] or "P pitches" not in state["words"]:
        fail(f"no cover saying how to play on a first visit: {state}")
    if state["waits"] or state["heard"]:
        fail(f"the game ran under the cover: {state}")


def pause_with(tab, begin, end, says=None):
    """A pause begun and ended by two steps: the page's clock at both. The
    sound stands still meanwhile and runs again after it; the bar under the
    picture says `says` meanwhile, and nothing of it after."""
    began = begin()
    time.sleep(PAUSE_SECONDS)
    during = tab.json("{title: document.title, bar: document.getElementById('status').innerText, "
                      "sound: Module.korvexPage.speaker.context.state, "
                      "cover: !document.getElementById('cover').hidden, "
                      "heard: korvexTest.heard.length}")
    if "paused" not in during["title"]:
        fail(f"the page's title is {during['title']!r} during a pause")
    if says is not None and during["bar"] != says:
        fail(f"the bar says {during['bar']!r} during a pause, not {says!r}")
    if during["sound"] != "suspended" or during["cover"]:
        fail(f"during a pause the sound is {during['sound']}, the cover {'up' if during['cover'] else 'down'}")
    time.sleep(0.2)
    if tab.evaluate("korvexTest.heard.length") != during["heard"]:
        fail("the speaker sounds during a pause")
    ended = end()
    time.sleep(0.2)
    after = tab.json("{bar: document.getElementById('status').innerText, "
                     "sound: Module.korvexPage.speaker.context.state}")
    if says is not None and after["bar"]:
        fail(f"the bar still says {after['bar']!r} after the pause")
    if after["sound"] != "running":
        fail(f"after a pause the sound is {after['sound']}")
    return began, ended


def press_pause(tab):
    def press():
        tab.key(PAUSE_KEY)
        return tab.evaluate("Module.korvexPage.realNow()")
    return pause_with(tab, press, press, says="PAUSED: press Pause to go on")


def hide_tab(tab):
    """A second tab brought to the front hides the game's, and closing it shows it again."""
    tools = tab.tools
    def front():
        other = tools.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        tools.send("Target.activateTarget", {"targetId": other})
        hide_tab.other = other
        time.sleep(0.2)
        if tab.evaluate("document.visibilityState") != "hidden":
            fail("the game's tab is not hidden behind a second tab")
        return tab.evaluate("Module.korvexPage.realNow()")
    def back():
        tools.send("Target.closeTarget", {"targetId": hide_tab.other})
        tools.send("Target.activateTarget", {"targetId": tab.target})
        time.sleep(0.1)
        if tab.evaluate("document.visibilityState") != "visible":
            fail("the game's tab is not shown again")
        return tab.evaluate("Module.korvexPage.realNow()")
    return pause_with(tab, front, back)


def play(tools, url):
    """Plays KEYS in the page: its key waits, keys taken, sound heard, pauses."""
    tab = Tab(tools)
    tab.send("Page.navigate", {"url": url})
    check_cover(tab)
    tab.click(640, 480)
    waits, pauses = [], []
    idle = None
    for index, ch in enumerate(KEYS):
        waits.append(await_wait(tab, index, KEYS[index - 1] if index else None))
        if index == 0:
            idle = await_idle(tab)
        tab.type(ch)
        if index in (PAUSE_AT_WAIT, HIDE_AT_WAIT):
            time.sleep(INTO_THE_PITCH)
            pauses.append(press_pause(tab) if index == PAUSE_AT_WAIT else hide_tab(tab))
    waits.append(await_wait(tab, len(KEYS), KEYS[-1]))
    record = tab.json("{keys: korvexTest.keysTaken, heard: korvexTest.heard, begun: korvexTest.begun}")
    metrics = {m["name"]: m["value"] for m in tab.send("Performance.getMetrics")["metrics"]}
    busy = metrics["TaskDuration"] / max(1e-9, metrics["Timestamp"] - metrics["NavigationStart"])
    return waits, dict(record, idle=idle), pauses, busy


def await_idle(tab):
    """The context time at which the sound was let go for silence."""
    deadline = time.monotonic() + IDLE_WITHIN
    while time.monotonic() < deadline:
        state = tab.json("{state: Module.korvexPage.speaker.context.state, "
                         "at: Module.korvexPage.speaker.context.currentTime}")
        if state["state"] == "suspended":
            return state["at"]
        time.sleep(0.05)
    fail(f"the sound still runs {IDLE_WITHIN} s into the silence after the title tune")


def check_pause(seen, pause):
    """Across a pause, real time ran ahead of the machine clock by the pause."""
    began, ended = pause
    before = [w for w in seen if w["real"] < began]
    after = [w for w in seen if w["real"] > ended]
    if not before or not after:
        fail("the pause came before the first or after the last key wait")
    lead = lambda w: w["real"] - w["machine"]
    stood = lead(after[0]) - lead(before[-1])
    if stood < (ended - began) - 0.2:
        fail(f"paused for {ended - began:.2f} s, the machine clock stood still for only {stood:.2f} s")
    return ended - began, stood


def check_tune(heard, begun, notes):
    """The title tune through the speaker's output: its first note on time
    after the click, each of its first notes at its pitch."""
    if begun is None:
        fail("the sound never started")
    if not heard:
        fail("nothing was heard from the speaker")
    onset = heard[0]["at"]
    late = (onset - begun) - notes[0]["start"]
    if abs(late) > FIRST_NOTE_WITHIN:
        fail(f"the title tune's first note is heard {onset - begun:.3f} s after the click, "
             f"due at {notes[0]['start']:.3f} s")
    pitches = []
    for note in notes[:TUNE_NOTES]:
        middle = onset + note["start"] - notes[0]["start"] + note["length"] / 2
        block = min(heard, key=lambda b: abs(b["at"] - middle))
        if abs(block["at"] - middle) > 0.05 or abs(block["hz"] / note["frequency"] - 1) > PITCH_TOLERANCE:
            fail(f"the title tune's note of {note['frequency']:.1f} Hz at {note['start']:.3f} s "
                 f"is heard as {block['hz']:.1f} Hz at {block['at'] - onset + notes[0]['start']:.3f} s")
        pitches.append(block["hz"])
    return late, pitches


def check_resumed(heard, idle, notes, keys):
    """The next tune after the sound was let go: its first note heard at its
    pitch and on time, as late as the title tune's first note was with the
    sound running (the tap's block and the way to the test) and the moment
    the sound takes to come back. Both delays, in seconds."""
    after = [note for note in notes if note["start"] > keys[0]["machine"]]
    woken = [block for block in heard if block["at"] > idle]
    if not after:
        fail("no tune after the title page to bring the sound back")
    if not woken:
        fail("nothing is heard once the sound has been let go for silence")
    # Real time is machine time and the offset it had at the first key.
    offset = keys[0]["real"] - keys[0]["machine"]
    running = heard[0]["real"] - (notes[0]["start"] + offset)
    note, block = after[0], woken[0]
    late = block["real"] - (note["start"] + offset) - running
    # The note's onset falls anywhere in its first block, which then counts
    # too few crossings: its pitch is read in the block at its middle, as the
    # title tune's are.
    middle = block["at"] + note["length"] / 2
    pitched = min(woken, key=lambda b: abs(b["at"] - middle))
    if abs(pitched["hz"] / note["frequency"] - 1) > PITCH_TOLERANCE or not late < RESUMED_WITHIN:
        fail(f"the first note after the sound was let go, {note['frequency']:.1f} Hz, is heard as "
             f"{pitched['hz']:.1f} Hz, {1000 * late:.0f} ms later than a note with the sound running")
    return running, late


def is_pitch(wait):
    return wait["height"] == 200 and wait["typed"] == ord("P")


def pacing(expected, seen, keys):
    """Real time over machine time from each pitch's P to the key wait after it."""
    ratios = []
    for at in range(len(seen) - 1):
        if is_pitch(expected[at]) and at not in (PAUSE_AT_WAIT, HIDE_AT_WAIT):
            machine = seen[at + 1]["machine"] - keys[at]["machine"]
            ratios.append((seen[at + 1]["real"] - keys[at]["real"]) / machine)
    return ratios


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, help="the built page (build-web/web)")
    parser.add_argument("--reference", required=True, help="korvex-web-reference")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.page, "korvex.wasm")):
        fail(f"no page in {args.page}: build it first with scripts/web")
    bring_up_to_date(args.page)

    server = serve(args.page)
    profile = tempfile.mkdtemp(prefix="korvex-chromium-")
    tools = DevTools(args.chromium, profile)
    started = time.monotonic()
    try:
        seen, record, pauses, busy = play(
            tools, f"http://127.0.0.1:{server.server_address[1]}/index.html?clock={CLOCK}&test")
    except RuntimeError as e:
        fail(f"Chromium: {e}")
    finally:
        tools.close()
        shutil.rmtree(profile, ignore_errors=True)
        server.shutdown()
    keys = record["keys"]
    if len(keys) != len(KEYS):
        fail(f"the page took {len(keys)} keys, {len(KEYS)} were typed")

    expected, notes = reference(args.reference, [k["machine"] for k in keys])
    pitches = sum(1 for w in expected if is_pitch(w))
    if pitches < MINIMUM_PITCHES:
        fail(f"the keys reach only {pitches} pitches")
    if len(seen) != len(expected):
        fail(f"the page had {len(seen)} key waits, the virtual host {len(expected)}")
    for want, got in zip(expected, seen):
        if (want["digest"], want["width"], want["height"]) != (got["shown"], got["width"], got["height"]):
            png = os.path.join(tempfile.gettempdir(), f"korvex-web-wait{want['wait']}-virtual-host.png")
            reference(args.reference, [k["machine"] for k in keys], (want["wait"], png))
            typed = repr(chr(want["typed"])) if want["typed"] >= 0 else "(none)"
            fail(f"key wait {want['wait']} (machine {want['machine']:.3f} s, where {typed} is typed) "
                 f"differs: the screen shows {got['width']}x{got['height']} digest {got['shown']}, "
                 f"the virtual host {want['width']}x{want['height']} digest {want['digest']} ({png})")

    late, tune = check_tune(record["heard"], record["begun"], notes)
    running, resumed = check_resumed(record["heard"], record["idle"], notes, keys)
    (paused, stood), (hidden, stood_hidden) = (check_pause(seen, pause) for pause in pauses)
    ratios = pacing(expected, seen, keys)
    median = statistics.median(ratios)
    print(f"web.browser: {len(seen)} key waits shown identical, {pitches} pitches, "
          f"{time.monotonic() - started:.1f} s, the page busy {100 * busy:.1f} % of a core; "
          f"real over machine time per pitch: median {median:.4f}, range {min(ratios):.4f} to "
          f"{max(ratios):.4f}; paused {paused:.2f} s and hidden {hidden:.2f} s, the game stood "
          f"still {stood:.2f} s and {stood_hidden:.2f} s; the title tune heard {1000 * late:+.0f} ms "
          f"from its time, its first notes at {', '.join(f'{hz:.0f}' for hz in tune)} Hz; after the sound "
          f"was let go, the next tune heard {1000 * resumed:+.0f} ms from a note with the sound running "
          f"(heard {1000 * running:.0f} ms after it is due)")
    if abs(median - 1) > PACING_TOLERANCE:
        fail(f"real time over a pitch is {median:.3f} of machine time, not within 5 %")
    print("web.browser: ok")


if __name__ == "__main__":
    main()
