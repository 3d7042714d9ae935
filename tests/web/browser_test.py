#!/usr/bin/env python3
"""The browser test: headless Chromium plays the built page with a key script,
from the title page through the start-up and some twenty pitches with swings.
At every key wait the page must be pixel-identical to the virtual host's page
for the same keys (korvex-web-reference); the first wait that differs is
named. Over each pitch, real time must keep to the machine clock within 5 %
(the median of the pitches). Pause, pressed during the run, and a hidden tab
must stop the game without changing any page, and the game goes on from there. The
page's speaker, rendered offline, must sound a note at its pitch.

Chromium is driven over its DevTools protocol on a pipe (fds 3 and 4), so
nothing but Python's standard library and Debian's chromium is needed.
"""
import argparse
import base64
import functools
import http.server
import json
import os
import re
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

CLOCK = "12:00:00"
# The title and intro pages, the speeds and the team names, then pitches:
STARTUP = "\r\r\r10\r10\rVisitors\rHome\r"
# P, and a swing some milliseconds of machine time later: in time for a hit
# now and then (the two hits and the outs in the field of these keys), too
# early or too late, or at nothing when the pitch turns out a pick-off.
SWINGS = [2040, 1697, 2094, 2491, 1588, 1985, 2382, 1479, 1876, 2273, 1370, 1767,
          1660, 2561, 1658, 2055, 2452, 1549, 1946, 2343, 1440, 1837, 2234, 1331]
PITCHES = "".join(f"P~{ms}" for ms in SWINGS)
SCRIPT = STARTUP + PITCHES
PACING_TOLERANCE = 0.05
MINIMUM_PITCHES = 20
# Pause is pressed once the page has passed this key wait, and again this
# many seconds later; later the tab is hidden for as long (as the browser
# tells a page, headless Chromium having no tabs to switch). The game must
# stand still meanwhile and go on from there, not race to catch up.
PAUSE_AFTER_WAIT = 30
HIDE_AFTER_WAIT = 40
PAUSE_SECONDS = 2.0
PAUSE_KEY = {"key": "Pause", "code": "Pause", "windowsVirtualKeyCode": 19}
HIDE_TAB = """Object.defineProperty(document, "visibilityState", {value: "hidden", configurable: true});
document.dispatchEvent(new Event("visibilitychange"));"""
SHOW_TAB = """delete document.visibilityState;
document.dispatchEvent(new Event("visibilitychange"));"""


def fail(line):
    print(f"web.browser: FAILED: {line}")
    sys.exit(1)


def reference_waits(tool):
    out = subprocess.run([tool, "--clock", CLOCK, "--keys", SCRIPT],
                         check=True, capture_output=True, text=True).stdout
    waits = []
    for line in out.splitlines():
        wait, digest, width, height, machine, typed, used = line.split()
        waits.append({"wait": int(wait), "digest": digest, "width": int(width),
                      "height": int(height), "machine": float(machine), "typed": int(typed),
                      "used": int(used)})
    return waits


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
        # ours is close-on-exec.
        def child_fds():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)
        self.process = subprocess.Popen([chromium, *flags, "about:blank"], preexec_fn=child_fds,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        close_fds=False)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []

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
            self.events.append(reply)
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


def evaluate(tools, session, expression):
    result = tools.send("Runtime.evaluate", {"expression": expression, "returnByValue": True},
                        session=session)
    if "exceptionDetails" in result:
        raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
    return result["result"].get("value")


def play(tools, url, expected_waits, limit_seconds, pause_at=PAUSE_AFTER_WAIT):
    targets = tools.send("Target.getTargets")["targetInfos"]
    page = next(t for t in targets if t["type"] == "page")
    session = tools.send("Target.attachToTarget", {"targetId": page["targetId"], "flatten": True})["sessionId"]
    tools.send("Page.enable", session=session)
    tools.send("Performance.enable", session=session)
    tools.send("Page.navigate", {"url": url}, session=session)
    time.sleep(0.5)
    sound = check_speaker(tools, session)
    deadline = time.monotonic() + limit_seconds
    state = {}
    pause = hidden = None
    while time.monotonic() < deadline:
        time.sleep(0.5)
        state = evaluate(tools, session, "window.korvexTest ? JSON.stringify({done: korvexTest.done, "
                         "waits: korvexTest.waits.length, errors: korvexTest.errors}) : null")
        state = json.loads(state) if state else {}
        if state.get("errors"):
            fail(f"the page says: {state['errors'][0]}")
        if state.get("done"):
            break
        if pause is None and pause_at is not None and state.get("waits", 0) > pause_at:
            pause = press_pause(tools, session)
        if hidden is None and pause_at is not None and state.get("waits", 0) > HIDE_AFTER_WAIT:
            hidden = hide_tab(tools, session)
    else:
        fail(f"the page reached {state.get('waits', 0)} of {len(expected_waits)} key waits "
             f"in {limit_seconds} s")
    if pause_at is not None and (pause is None or hidden is None):
        fail(f"the page never passed key wait {HIDE_AFTER_WAIT} to be paused and hidden")
    if pause_at is None:
        # A run that stops at a key wait: the page it shows there.
        shown = evaluate(tools, session, "Module.korvexPage.page.toDataURL('image/png')")
        return base64.b64decode(shown.split(",", 1)[1])
    busy = busy_share(tools, session)
    waits = json.loads(evaluate(tools, session, "JSON.stringify(korvexTest.waits)"))
    return waits, [pause, hidden], sound, busy


def busy_share(tools, session):
    """The share of the run for which the page's main thread was busy (a figure, not a test)."""
    metrics = {m["name"]: m["value"] for m in tools.send("Performance.getMetrics", session=session)["metrics"]}
    return metrics["TaskDuration"] / max(1e-9, metrics["Timestamp"] - metrics["NavigationStart"])


# A quarter second of A (440 Hz) through the page's speaker, rendered offline.
SPEAKER_CHECK = """(async () => {
  const speaker = new KorvexSpeaker();
  speaker.context = new OfflineAudioContext(1, 22050, 44100);
  speaker.buildChain();
  speaker.add(440, performance.now() / 1000, 0.25);
  const out = (await speaker.context.startRendering()).getChannelData(0);
  let peak = 0, crossings = 0;
  for (let i = 1; i < out.length; ++i) {
    peak = Math.max(peak, Math.abs(out[i]));
    if ((out[i - 1] < 0) !== (out[i] < 0)) ++crossings;
  }
  return JSON.stringify({ peak, crossings, tail: Math.abs(out[out.length - 1]) });
})()"""


def check_speaker(tools, session):
    """The speaker sounds the note at its pitch, within its ceiling, then falls silent."""
    result = tools.send("Runtime.evaluate", {"expression": SPEAKER_CHECK, "awaitPromise": True,
                                             "returnByValue": True}, session=session)
    if "exceptionDetails" in result:
        fail(f"the speaker: {result['exceptionDetails']}")
    sound = json.loads(result["result"]["value"])
    # 440 Hz for a quarter second crosses zero about 220 times.
    if not (0.1 < sound["peak"] <= 0.5 and 200 <= sound["crossings"] <= 240 and sound["tail"] < 0.01):
        fail(f"the speaker's A is off: {sound}")
    return sound


def pause_with(tools, session, begin, end, says=None):
    """A pause begun and ended by two steps: the page's clock at both. The
    bar under the picture says `says` meanwhile, and nothing of it after."""
    began = begin()
    time.sleep(PAUSE_SECONDS)
    title = evaluate(tools, session, "document.title")
    if "paused" not in title:
        fail(f"the page's title is {title!r} during a pause")
    bar = evaluate(tools, session, "document.getElementById('status').innerText")
    if says is not None and bar != says:
        fail(f"the bar says {bar!r} during a pause, not {says!r}")
    ended = end()
    bar = evaluate(tools, session, "document.getElementById('status').innerText")
    if says is not None and bar:
        fail(f"the bar still says {bar!r} after the pause")
    return began, ended


def press_pause(tools, session):
    def press():
        for kind in ("keyDown", "keyUp"):
            tools.send("Input.dispatchKeyEvent", dict(PAUSE_KEY, type=kind), session=session)
        return evaluate(tools, session, "Module.korvexPage.realNow()")
    return pause_with(tools, session, press, press, says="PAUSED: press Pause to go on")


def hide_tab(tools, session):
    step = lambda script: evaluate(tools, session, script + "Module.korvexPage.realNow();")
    return pause_with(tools, session, lambda: step(HIDE_TAB), lambda: step(SHOW_TAB))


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


def page_url(server, script):
    query = urllib.parse.urlencode({"clock": CLOCK, "keys": script})
    return f"http://127.0.0.1:{server.server_address[1]}/index.html?{query}"


def first_difference(expected, seen):
    for want, got in zip(expected, seen):
        if (want["digest"], want["width"], want["height"]) != (got["digest"], got["width"], got["height"]):
            return want, got
    return None


def pictures_of(wait, args, server):
    """Both pages of a key wait as PNG files: the virtual host's, and the
    browser's from a second run whose script stops at that wait."""
    stem = os.path.join(tempfile.gettempdir(), f"korvex-web-wait{wait['wait']}")
    subprocess.run([args.reference, "--clock", CLOCK, "--keys", SCRIPT, "--png", str(wait["wait"]),
                    stem + "-virtual-host.png"], check=False, capture_output=True)
    items = re.findall(r"~[0-9]+|.", SCRIPT, re.S)
    profile = tempfile.mkdtemp(prefix="korvex-chromium-")
    tools = DevTools(args.chromium, profile)
    try:
        shown = play(tools, page_url(server, "".join(items[:wait["used"]])), [], args.limit, pause_at=None)
        with open(stem + "-browser.png", "wb") as out:
            out.write(shown)
    except (RuntimeError, SystemExit):
        return f"{stem}-virtual-host.png"
    finally:
        tools.close()
        shutil.rmtree(profile, ignore_errors=True)
    return f"{stem}-virtual-host.png and {stem}-browser.png"


def report_difference(want, got, pictures):
    typed = repr(chr(want["typed"])) if want["typed"] >= 0 else "(none)"
    fail(f"key wait {want['wait']} (machine {want['machine']:.3f} s, where the key {typed} "
         f"is typed) differs: the page shows {got['width']}x{got['height']} digest {got['digest']} "
         f"at machine {got['machine']:.3f} s, the virtual host {want['width']}x{want['height']} "
         f"digest {want['digest']} (the two pages: {pictures})")


def is_pitch(wait):
    return wait["height"] == 200 and wait["typed"] == ord("P")


def pacing(expected, seen):
    """Real time over machine time from each pitch's P to the key wait after it."""
    ratios = []
    for at in range(len(seen) - 1):
        if is_pitch(expected[at]):
            machine = seen[at + 1]["machine"] - seen[at]["machine"]
            ratios.append((seen[at + 1]["real"] - seen[at]["real"]) / machine)
    return ratios


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, help="the built page (build-web/web)")
    parser.add_argument("--reference", required=True, help="korvex-web-reference")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    parser.add_argument("--limit", type=float, default=400, help="seconds the page may take")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.page, "korvex.wasm")):
        fail(f"no page in {args.page}: build it first with scripts/web")

    expected = reference_waits(args.reference)
    pitches = sum(1 for w in expected if is_pitch(w))
    if pitches < MINIMUM_PITCHES:
        fail(f"the script reaches only {pitches} pitches")

    server = serve(args.page)
    profile = tempfile.mkdtemp(prefix="korvex-chromium-")
    tools = DevTools(args.chromium, profile)
    started = time.monotonic()
    try:
        seen, pauses, sound, busy = play(tools, page_url(server, SCRIPT), expected, args.limit)
    except RuntimeError as e:
        fail(f"Chromium: {e}")
    finally:
        tools.close()
        shutil.rmtree(profile, ignore_errors=True)
    difference = first_difference(expected, seen)
    if difference:
        want, got = difference
        report_difference(want, got, pictures_of(want, args, server))
    server.shutdown()
    if len(seen) != len(expected):
        fail(f"the page had {len(seen)} key waits, the virtual host {len(expected)}")

    (paused, stood), (hidden, stood_hidden) = (check_pause(seen, pause) for pause in pauses)
    ratios = pacing(expected, seen)
    median = statistics.median(ratios)
    print(f"web.browser: {len(seen)} key waits identical, {pitches} pitches, "
          f"{time.monotonic() - started:.1f} s, the page busy {100 * busy:.1f} % of a core; real over machine time per pitch: median {median:.4f}, "
          f"range {min(ratios):.4f} to {max(ratios):.4f}; paused {paused:.2f} s and hidden "
          f"{hidden:.2f} s, the game stood still {stood:.2f} s and {stood_hidden:.2f} s; the speaker's A: peak {sound['peak']:.3f}, {sound['crossings']} "
          f"zero crossings")
    if abs(median - 1) > PACING_TOLERANCE:
        fail(f"real time over a pitch is {median:.3f} of machine time, not within 5 %")
    print("web.browser: ok")


if __name__ == "__main__":
    main()
