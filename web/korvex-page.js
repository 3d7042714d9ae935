// The page around the game: the canvas, the keys, the sound, Pause, sound
// off, fullscreen, the game controller, and the record a test reads. The
// game (korvex.js, korvex.wasm) calls it through Module.korvexPage.
"use strict";

// Keys that the game takes from the key press itself: [character, PC scan code].
const KORVEX_KEY_PRESSES = {
  Space: [" ", 57], Enter: ["\r", 28], NumpadEnter: ["\r", 28], Backspace: ["\b", 14],
  Escape: ["\x1b", 1], Tab: ["\t", 15],
  F1: ["", 59], F2: ["", 60], F3: ["", 61], F4: ["", 62], F6: ["", 64], F7: ["", 65],
  F8: ["", 66], F10: ["", 68],
  Home: ["", 71], ArrowUp: ["", 72], PageUp: ["", 73], ArrowLeft: ["", 75], ArrowRight: ["", 77],
  End: ["", 79], ArrowDown: ["", 80], PageDown: ["", 81], Insert: ["", 82], Delete: ["", 83],
};
// PC scan codes of the keys that type characters, other than letters and digits.
const KORVEX_TYPING_SCAN_CODES = {
  Minus: 12, Equal: 13, BracketLeft: 26, BracketRight: 27, Semicolon: 39, Quote: 40,
  Backquote: 41, Backslash: 43, Comma: 51, Period: 52, Slash: 53, NumpadMultiply: 55,
  Numpad7: 71, Numpad8: 72, Numpad9: 73, NumpadSubtract: 74, Numpad4: 75, Numpad5: 76,
  Numpad6: 77, NumpadAdd: 78, Numpad1: 79, Numpad2: 80, Numpad3: 81, Numpad0: 82,
  NumpadDecimal: 83, NumpadDivide: 53, IntlBackslash: 86,
};
const KORVEX_LETTER_ROWS = [["QWERTYUIOP", 16], ["ASDFGHJKL", 30], ["ZXCVBNM", 44]];
// The keys of the page itself; they never reach the game. The browser keeps
// F5, F11, F12 and Ctrl or Cmd with any key.
const KORVEX_PAUSE_KEY = "Pause";
const KORVEX_PAUSED_WORDS = "PAUSED: press Pause to go on";
const KORVEX_SOUND_KEY = "F9";
// A standard game controller: A is the space bar, Start is P, Back pauses.
const KORVEX_PAD_KEYS = [[0, " ", 57], [9, "p", 25]];
const KORVEX_PAD_PAUSE = 8;
const KORVEX_PADS_SETTING = "korvex-controller";

// The PC's sixteen colours, for a test's look at the picture a person sees.
const KORVEX_PALETTE = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
].map((rgb) => [rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff]);

const KORVEX_NUM_LOCK = 32, KORVEX_CAPS_LOCK = 64;
const KORVEX_KEY_QUEUE = 64;

function korvexScanCode(code) {
  if (/^Key[A-Z]$/.test(code)) {
    for (const [letters, first] of KORVEX_LETTER_ROWS) {
      const at = letters.indexOf(code[3]);
      if (at >= 0) return first + at;
    }
  }
  if (/^Digit[0-9]$/.test(code)) return code[5] === "0" ? 11 : 1 + Number(code[5]);
  return KORVEX_TYPING_SCAN_CODES[code] || 0;
}

class KorvexPage {
  constructor() {
    this.params = new URLSearchParams(window.location.search);
    // test: the page tells a test what it shows, takes and sounds.
    this.testing = this.params.has("test");
    this.speaker = new KorvexSpeaker(this.testing ? (block) => {
      block.real = this.realNow();
      this.test.heard.push(block);
    } : null);
    this.keys = [];
    this.pausedByPlayer = false;
    this.hidden = document.visibilityState === "hidden";
    this.resumeWaiters = [];
    // Seconds paused in all (the one going on included) and how much of it
    // the game has been told of: a pause counts from the moment it began,
    // however late a throttled timer lets the game notice it.
    this.pausedSeconds = 0;
    this.pauseBegan = this.hidden ? this.realNow() : 0;
    this.pausedTold = 0;
    this.wasPaused = this.hidden;
    this.wake = null;
    this.pads = new Map();  // controller index -> the buttons held at the last look
    this.padCount = 0;
    this.lastPadLook = 0;
    this.lockFlags = 0;
    // What a test reads: the page's digest at every key wait.
    // With test=, also the picture a person sees at every key wait, the
    // machine time of every key taken, and what the speaker's output sounds.
    this.test = { waits: [], done: false, errors: [], ended: false, keysTaken: [], heard: [],
                  begun: null };
    // Set by the game when it types a key script of the URL (keys=).
    this.scripted = false;
    window.korvexTest = this.test;

    this.stage = document.getElementById("stage");
    this.screen = document.getElementById("screen");
    this.screenContext = this.screen.getContext("2d");
    this.page = document.createElement("canvas");
    this.pageContext = this.page.getContext("2d", { willReadFrequently: this.params.has("keys") });
    this.scaled = document.createElement("canvas");
    this.scaledContext = this.scaled.getContext("2d");
    this.scaledStale = true;
    this.renderQueued = false;
    this.status = document.getElementById("status");
    // Browsers let a page sound only after the player has done something on
    // it: the game waits under a cover for that first tap, click or key, so
    // the title tune is heard from its first note. A key script needs no cover.
    this.cover = document.getElementById("cover");
    this.begun = new Promise((resolve) => { this.beginGame = resolve; });
    if (this.params.has("keys")) this.beginGame();
    else this.cover.hidden = false;

    window.addEventListener("keydown", (e) => this.onKeyDown(e), true);
    window.addEventListener("pointerdown", () => { if (!this.uncover()) this.startSound(); });
    document.addEventListener("visibilitychange", () => {
      this.hidden = document.visibilityState === "hidden";
      this.pauseChanged();
    });
    window.addEventListener("resize", () => this.queueRender());
    // The browser polls for controllers as long as a page listens for one
    // (about half a percent of a core): the page listens only once the
    // player has turned controllers on, and reads them only while one is
    // connected.
    this.padConnected = () => { ++this.padCount; this.wakeUp(); };
    this.padDisconnected = () => { this.padCount = Math.max(0, this.padCount - 1); };
    this.setPadsWanted(KorvexPage.stored(KORVEX_PADS_SETTING) === "on");
    this.button("pause-button", () => this.togglePause());
    this.button("sound-button", () => this.toggleSound());
    this.button("fullscreen-button", () => this.toggleFullscreen());
    this.button("pad-button", () => this.setPadsWanted(!this.padsWanted, true));
    this.showState();
  }

  button(id, action) {
    const element = document.getElementById(id);
    element.addEventListener("click", (e) => { e.currentTarget.blur(); this.startSound(); action(); });
  }

  // --- what the game calls

  realNow() { return performance.now() / 1000; }
  setScripted() {
    this.scripted = true;
    this.showState();
  }
  param(name) { return this.params.get(name); }
  paused() { return this.pausedByPlayer || this.hidden; }

  present(bytes, width, height) {
    if (this.page.width !== width || this.page.height !== height) {
      this.page.width = width;
      this.page.height = height;
    }
    this.pageContext.putImageData(new ImageData(new Uint8ClampedArray(bytes), width, height), 0, 0);
    this.scaledStale = true;
    this.queueRender();
  }

  takeKey() {
    this.lookAtPads();
    const key = this.keys.shift();
    return key === undefined ? -1 : key;
  }

  async sleep(seconds) {
    await new Promise((resolve) => setTimeout(resolve, Math.max(0, seconds * 1000)));
    return await this.waitWhilePaused();
  }

  // Sleeps until a key comes or the time is up (Infinity: no timer at all);
  // a controller is looked at every frame, as the browser tells of its
  // buttons only when asked.
  async waitForInput(seconds) {
    this.lookAtPads();
    if (this.keys.length === 0 && !this.paused()) {
      const padsOn = this.padsConnected();
      const limit = padsOn ? Math.min(seconds, 1 / 60) : seconds;
      await new Promise((resolve) => {
        const timer = Number.isFinite(limit) ? setTimeout(() => { this.wake = null; resolve(); }, limit * 1000) : null;
        this.wake = () => { clearTimeout(timer); this.wake = null; resolve(); };
      });
    }
    return await this.waitWhilePaused();
  }

  queueNote(frequency, realStart, length) {
    this.speaker.add(frequency, realStart, length);
  }

  cutSound(realCut) {
    this.speaker.cut(realCut);
  }

  atKeyWait(index, machineSeconds) {
    const { width, height } = this.page;
    const pixels = this.pageContext.getImageData(0, 0, width, height).data;
    // FNV-1a over the canvas's bytes, as the reference tool reckons it.
    let digest = 0x811c9dc5;
    for (let i = 0; i < pixels.length; ++i) digest = Math.imul(digest ^ pixels[i], 0x01000193);
    const wait = { wait: index, digest: KorvexPage.hex(digest), width, height,
                   machine: machineSeconds, real: this.realNow() };
    this.test.waits.push(wait);
    // The picture a person sees, once it is drawn: after any render queued.
    if (this.testing) requestAnimationFrame(() => { wait.shown = this.shownDigest(); });
  }

  static hex(digest) { return (digest >>> 0).toString(16).padStart(8, "0"); }

  // The visible canvas scaled back to the page: each page pixel read at its
  // centre on the screen and taken as the nearest of the PC's colours, then
  // the same digest as the page's.
  shownDigest() {
    const { width, height } = this.page;
    const outWidth = this.screen.width, outHeight = this.screen.height;
    const shown = this.screenContext.getImageData(0, 0, outWidth, outHeight).data;
    let digest = 0x811c9dc5;
    for (let y = 0; y < height; ++y) {
      const row = Math.floor((y + 0.5) * outHeight / height) * outWidth;
      for (let x = 0; x < width; ++x) {
        const at = (row + Math.floor((x + 0.5) * outWidth / width)) * 4;
        let best = KORVEX_PALETTE[0], bestDistance = Infinity;
        for (const colour of KORVEX_PALETTE) {
          const d = (colour[0] - shown[at]) ** 2 + (colour[1] - shown[at + 1]) ** 2 +
                    (colour[2] - shown[at + 2]) ** 2;
          if (d < bestDistance) { bestDistance = d; best = colour; }
        }
        for (const byte of [best[0], best[1], best[2], 255]) digest = Math.imul(digest ^ byte, 0x01000193);
      }
    }
    return KorvexPage.hex(digest);
  }

  halt() {
    this.test.done = true;
    return new Promise(() => {});
  }

  ended() {
    this.test.ended = true;
    this.status.textContent = "The game is over. Reload the page to play again.";
  }

  error(line) {
    this.test.errors.push(line);
    console.error("korvex: " + line);
    this.status.textContent = line;
  }

  keyTaken(machineSeconds) {
    if (this.testing) this.test.keysTaken.push({ machine: machineSeconds, real: this.realNow() });
  }

  // --- the cover, pause, sound, fullscreen

  // The first tap, click or key: the sound starts, then the game. False
  // when the cover is already gone.
  uncover() {
    if (this.cover.hidden) return false;
    this.cover.hidden = true;
    const started = this.speaker.start();
    // A browser that never starts the sound still gets its game.
    const late = new Promise((resolve) => setTimeout(resolve, 1000));
    Promise.race([started, late]).then(() => {
      this.test.begun = this.speaker.context ? this.speaker.context.currentTime : null;
      this.showState();
      this.beginGame();
    });
    return true;
  }

  // Waits while the game is paused; the seconds paused since the game last
  // asked, which the machine clock must not count.
  async waitWhilePaused() {
    while (this.paused()) {
      await new Promise((resolve) => {
        this.resumeWaiters.push(resolve);
        // Back on a controller ends a pause too: look at it now and then.
        if (this.padsConnected()) setTimeout(resolve, 50);
      });
      this.lookAtPads();
    }
    const total = this.pausedSeconds;
    const told = this.pausedTold;
    this.pausedTold = total;
    return total - told;
  }

  togglePause() {
    this.pausedByPlayer = !this.pausedByPlayer;
    this.pauseChanged();
  }

  pauseChanged() {
    const paused = this.paused();
    if (paused !== this.wasPaused) {
      this.wasPaused = paused;
      if (paused) this.pauseBegan = this.realNow();
      else this.pausedSeconds += this.realNow() - this.pauseBegan;
      this.speaker.hold(paused);
      // Keys typed while paused reach nobody: a space bar then swings at nothing.
      if (paused) this.keys = [];
      if (paused) this.wakeUp();
      if (!paused) {
        const waiters = this.resumeWaiters;
        this.resumeWaiters = [];
        for (const resolve of waiters) resolve();
      }
    }
    this.showState();
  }

  toggleSound() {
    this.speaker.setMuted(!this.speaker.muted);
    this.showState();
  }

  toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (this.stage.requestFullscreen) {
      this.stage.requestFullscreen().catch(() => {});
    }
  }

  startSound() {
    if (this.scripted) return;  // a test's run is silent
    this.speaker.start();
  }

  showState() {
    document.getElementById("pause-button").textContent = this.pausedByPlayer ? "Go on" : "Pause";
    document.getElementById("sound-button").textContent = this.speaker.muted ? "Sound on" : "Sound off";
    const words = [];
    if (this.paused()) words.push("paused");
    if (this.speaker.muted) words.push("sound off");
    document.title = "Korvex Baseball" + (words.length ? " - " + words.join(", ") : "");
    // The bar says how to go on from a pause the player began.
    const said = words.slice();
    if (this.pausedByPlayer) said[0] = KORVEX_PAUSED_WORDS;
    if (!this.test.ended && this.test.errors.length === 0) this.status.textContent = said.join(", ");
  }

  // --- keys

  onKeyDown(e) {
    if (!this.cover.hidden && !e.ctrlKey && !e.metaKey) {
      // The key that lifts the cover is not the game's.
      e.preventDefault();
      this.uncover();
      return;
    }
    this.lockFlags = (e.getModifierState("NumLock") ? KORVEX_NUM_LOCK : 0) |
                     (e.getModifierState("CapsLock") ? KORVEX_CAPS_LOCK : 0);
    // AltGr types characters on many keyboards, and reports itself as Ctrl+Alt.
    const altGraph = e.getModifierState("AltGraph");
    if ((e.ctrlKey || e.metaKey) && !altGraph) return;  // the browser's
    if (e.altKey && (e.code === "Enter" || e.code === "NumpadEnter")) {
      e.preventDefault();
      if (!e.repeat) this.toggleFullscreen();
      return;
    }
    if (e.code === KORVEX_PAUSE_KEY) {
      e.preventDefault();
      this.startSound();
      if (!e.repeat) this.togglePause();
      return;
    }
    if (e.code === KORVEX_SOUND_KEY) {
      e.preventDefault();
      this.startSound();
      if (!e.repeat) this.toggleSound();
      return;
    }
    if (e.altKey && !altGraph) return;
    const key = this.gameKey(e);
    if (key === null) return;
    e.preventDefault();
    this.startSound();
    if (this.scripted || this.paused()) return;  // a test types its own keys
    this.press(key[0], key[1]);
  }

  gameKey(e) {
    const special = KORVEX_KEY_PRESSES[e.code];
    if (special) return special;
    if (e.key.length !== 1) return null;
    const c = e.key.charCodeAt(0);
    // The old keyboard typed no characters beyond plain ASCII.
    if (c < 33 || c > 126) return null;
    return [e.key, korvexScanCode(e.code)];
  }

  press(ch, scanCode) {
    if (this.keys.length >= KORVEX_KEY_QUEUE) return;
    const code = ch === "" ? 0 : ch.charCodeAt(0);
    this.keys.push((code & 0xff) | (scanCode << 8) | (this.lockFlags << 16));
    this.wakeUp();
  }

  wakeUp() { if (this.wake) this.wake(); }

  padsConnected() { return this.padCount > 0; }

  setPadsWanted(wanted, keep = false) {
    this.padsWanted = wanted;
    const listen = wanted ? window.addEventListener : window.removeEventListener;
    listen.call(window, "gamepadconnected", this.padConnected);
    listen.call(window, "gamepaddisconnected", this.padDisconnected);
    if (!wanted) this.padCount = 0;
    if (keep) KorvexPage.store(KORVEX_PADS_SETTING, wanted ? "on" : "off");
    document.getElementById("pad-button").textContent = "Controller " + (wanted ? "on" : "off");
  }

  // The page's settings; a browser that keeps none plays on without them.
  static stored(name) {
    try { return window.localStorage.getItem(name); } catch (e) { return null; }
  }

  static store(name, value) {
    try { window.localStorage.setItem(name, value); } catch (e) { /* not kept */ }
  }

  lookAtPads() {
    if (!this.padsConnected() || !navigator.getGamepads || this.scripted) return;
    const now = performance.now();
    if (now - this.lastPadLook < 8) return;
    this.lastPadLook = now;
    for (const pad of navigator.getGamepads()) {
      if (!pad || !pad.connected || pad.mapping !== "standard") continue;
      const held = this.pads.get(pad.index) || [];
      const pressed = (n) => pad.buttons[n] && pad.buttons[n].pressed && !held[n];
      if (pressed(KORVEX_PAD_PAUSE)) this.togglePause();
      if (!this.paused()) {
        for (const [button, ch, scanCode] of KORVEX_PAD_KEYS) {
          if (pressed(button)) this.press(ch, scanCode);
        }
      }
      this.pads.set(pad.index, pad.buttons.map((b) => b.pressed));
    }
  }

  // --- drawing: the page in 4:3 with even, sharp pixels at any size, as the
  // desktop window does: blown up by whole factors with the nearest pixel,
  // then scaled smoothly into the largest 4:3 picture that fits.

  queueRender() {
    if (this.renderQueued) return;
    this.renderQueued = true;
    requestAnimationFrame(() => { this.renderQueued = false; this.render(); });
  }

  render() {
    const ratio = window.devicePixelRatio || 1;
    const outWidth = Math.max(1, Math.floor(this.stage.clientWidth * ratio));
    const outHeight = Math.max(1, Math.floor(this.stage.clientHeight * ratio));
    let width = outWidth, height = Math.floor(outWidth * 3 / 4);
    if (outWidth * 3 > outHeight * 4) { height = outHeight; width = Math.floor(outHeight * 4 / 3); }
    if (this.screen.width !== width || this.screen.height !== height) {
      this.screen.width = width;
      this.screen.height = height;
      this.scaledStale = true;
    }
    this.screen.style.width = width / ratio + "px";
    this.screen.style.height = height / ratio + "px";
    if (this.page.width === 0 || this.page.height === 0) return;
    const limit = 8192;
    const factor = (page, picture) => {
      let f = Math.max(1, Math.ceil(picture / page));
      while (f > 1 && page * f > limit) --f;
      return f;
    };
    const scaledWidth = this.page.width * factor(this.page.width, width);
    const scaledHeight = this.page.height * factor(this.page.height, height);
    if (this.scaledStale || this.scaled.width !== scaledWidth || this.scaled.height !== scaledHeight) {
      if (this.scaled.width !== scaledWidth || this.scaled.height !== scaledHeight) {
        this.scaled.width = scaledWidth;
        this.scaled.height = scaledHeight;
      }
      this.scaledContext.imageSmoothingEnabled = false;
      this.scaledContext.drawImage(this.page, 0, 0, scaledWidth, scaledHeight);
      this.scaledStale = false;
    }
    this.screenContext.imageSmoothingEnabled = true;
    this.screenContext.imageSmoothingQuality = "low";
    this.screenContext.drawImage(this.scaled, 0, 0, width, height);
  }
}

const korvexPage = new KorvexPage();
window.Module = {
  korvexPage,
  // The game begins once the cover is lifted (and the sound started).
  preRun: [() => {
    addRunDependency("korvex-cover");
    korvexPage.begun.then(() => removeRunDependency("korvex-cover"));
  }],
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  onAbort: (what) => window.Module.korvexPage.error("The game stopped: " + what),
};
