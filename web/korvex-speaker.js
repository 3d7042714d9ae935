// The PC speaker through WebAudio: a square wave at each note's frequency,
// through the same filtering as the desktop's synthesis (the cone loses the
// lows below 120 Hz, the housing the highs above 5000 Hz, each one pole), at
// the same level, with the same 2 ms slope at every note's edges.
"use strict";

class KorvexSpeaker {
  static HIGH_PASS_HZ = 120;
  static LOW_PASS_HZ = 5000;
  static FADE_SECONDS = 0.002;
  static LEVEL = 0.25;    // the high-pass can double a step
  static CEILING = 0.5;   // never past half of full scale
  static LATENCY = 0.012; // every note is heard this late, so notes keep their spacing
  static IDLE_SECONDS = 2; // silent this long, the sound card is let go until the next note

  // `tap`, for a test: told of every 1024 samples the output sounds (below).
  constructor(tap = null) {
    this.tap = tap;
    this.context = null;
    this.muted = false;
    this.notes = [];  // the tones scheduled and not yet over, for a cut
    this.silentFrom = 0;  // context seconds when the last tone scheduled ends
    this.idleTimer = null;
    this.idle = false;  // let go for silence
  }

  // Browsers allow sound only from a player's click or key: called from one.
  // Resolves once the sound runs (with a test's tap in place).
  start() {
    if (!this.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return Promise.resolve();
      this.context = new Context();
      this.buildChain();
      this.tapped = this.tap ? this.addTap() : Promise.resolve();
    }
    const resumed = this.context.state === "suspended" && !this.held && !this.idle ?
      this.context.resume() : null;
    return Promise.all([resumed, this.tapped]).catch(() => {});
  }

  // A test's ear on the output node, after the sound-off gain: every block of
  // 1024 samples that is not silent, as its start in context seconds, its
  // level and its pitch from the zero crossings.
  static TAP_PROCESSOR = `
    class KorvexTap extends AudioWorkletProcessor {
      constructor() { super(); this.n = 0; this.sum = 0; this.crossings = 0; this.last = 0; this.from = 0; }
      process(inputs) {
        const x = inputs[0] && inputs[0][0];
        for (let i = 0; i < 128; ++i) {
          const v = x ? x[i] : 0;
          if (this.n === 0) this.from = currentFrame + i;
          this.sum += v * v;
          if ((v < 0) !== (this.last < 0)) ++this.crossings;
          this.last = v;
          if (++this.n === 1024) {
            const rms = Math.sqrt(this.sum / this.n);
            if (rms > 0.01) {
              this.port.postMessage({ at: this.from / sampleRate, rms,
                                      hz: this.crossings / 2 * sampleRate / this.n });
            }
            this.n = 0; this.sum = 0; this.crossings = 0;
          }
        }
        return true;
      }
    }
    registerProcessor("korvex-tap", KorvexTap);`;

  async addTap() {
    const ctx = this.context;
    const module = URL.createObjectURL(new Blob([KorvexSpeaker.TAP_PROCESSOR], { type: "text/javascript" }));
    await ctx.audioWorklet.addModule(module);
    const tap = new AudioWorkletNode(ctx, "korvex-tap");
    tap.port.onmessage = (e) => this.tap(e.data);
    const silent = ctx.createGain();
    silent.gain.value = 0;
    this.output.connect(tap).connect(silent).connect(ctx.destination);
  }

  running() { return this.context !== null && this.context.state === "running"; }

  // The one-pole filters of the desktop as IIR filters for this sample rate:
  // high-pass y[n] = a (y[n-1] + x[n] - x[n-1]), low-pass y[n] = y[n-1] + b (x[n] - y[n-1]).
  buildChain() {
    const ctx = this.context;
    const dt = 1 / ctx.sampleRate;
    const highRc = 1 / (2 * Math.PI * KorvexSpeaker.HIGH_PASS_HZ);
    const lowRc = 1 / (2 * Math.PI * KorvexSpeaker.LOW_PASS_HZ);
    const a = highRc / (highRc + dt);
    const b = dt / (lowRc + dt);
    this.input = ctx.createGain();
    this.input.gain.value = KorvexSpeaker.LEVEL;
    const highPass = ctx.createIIRFilter([a, -a], [1, -a]);
    const lowPass = ctx.createIIRFilter([b], [1, b - 1]);
    const ceiling = ctx.createWaveShaper();
    const c = KorvexSpeaker.CEILING;
    ceiling.curve = KorvexSpeaker.clampCurve(c);
    this.output = ctx.createGain();
    this.output.gain.value = this.muted ? 0 : 1;
    this.input.connect(highPass).connect(lowPass).connect(ceiling).connect(this.output).connect(ctx.destination);
  }

  // A wave shaper's curve maps -1..1; a signal within the ceiling passes as it is.
  static clampCurve(ceiling) {
    const n = 4097;
    const curve = new Float32Array(n);
    for (let i = 0; i < n; ++i) {
      const x = (i / (n - 1)) * 2 - 1;
      curve[i] = Math.max(-ceiling, Math.min(ceiling, x));
    }
    return curve;
  }

  // Performance time in seconds as the audio context's time, one latency late.
  contextTime(realTime) {
    const ctx = this.context;
    return Math.max(ctx.currentTime, ctx.currentTime + (realTime - performance.now() / 1000)) +
           KorvexSpeaker.LATENCY;
  }

  // A tone from `realStart` seconds of performance time (frequency 0: a rest).
  add(frequency, realStart, length) {
    if (!this.context || this.context.state === "closed") return;
    if (!(frequency > 0) || frequency >= this.context.sampleRate / 2 || !(length > 0)) return;
    const ctx = this.context;
    this.wakeFromIdle();
    const start = this.contextTime(realStart);
    const fade = KorvexSpeaker.FADE_SECONDS;
    const end = start + Math.max(length, fade);
    const tone = ctx.createOscillator();
    tone.type = "square";
    tone.frequency.value = frequency;
    const edge = ctx.createGain();
    edge.gain.setValueAtTime(0, start);
    edge.gain.linearRampToValueAtTime(1, start + fade);
    edge.gain.setValueAtTime(1, end);
    edge.gain.linearRampToValueAtTime(0, end + fade);
    tone.connect(edge).connect(this.input);
    tone.start(start);
    tone.stop(end + fade);
    tone.onended = () => edge.disconnect();
    this.notes = this.notes.filter((note) => note.end + fade > ctx.currentTime);
    this.notes.push({ tone, edge, start, end });
    this.silentFrom = Math.max(this.silentFrom, end + fade);
    this.armIdle();
  }

  // After IDLE_SECONDS of silence the context is suspended, as the desktop
  // lets the sound card go; the next tone resumes it (one audio buffer late
  // at most, its spacing from the tones after it kept).
  armIdle() {
    clearTimeout(this.idleTimer);
    const ctx = this.context;
    const wait = Math.max(0, this.silentFrom - ctx.currentTime) + KorvexSpeaker.IDLE_SECONDS;
    this.idleTimer = setTimeout(() => {
      this.idleTimer = null;
      if (ctx.currentTime < this.silentFrom + KorvexSpeaker.IDLE_SECONDS) {
        this.armIdle();  // the context ran slower than the timer
      } else if (!this.held && ctx.state === "running") {
        this.idle = true;
        ctx.suspend();
      }
    }, wait * 1000);
  }

  wakeFromIdle() {
    if (!this.idle || this.held) return;
    this.idle = false;
    this.context.resume();
  }

  // A new sound cuts the tune still queued: the note sounding at `realCut`
  // seconds of performance time fades out there, the notes due later never sound.
  cut(realCut) {
    if (!this.context || this.context.state === "closed") return;
    const at = this.contextTime(realCut);
    const fade = KorvexSpeaker.FADE_SECONDS;
    for (const note of this.notes) {
      if (note.start >= at) {
        note.tone.stop();  // before its start: it never plays
      } else if (note.end > at) {
        note.edge.gain.cancelScheduledValues(at);
        note.edge.gain.setValueAtTime(1, at);
        note.edge.gain.linearRampToValueAtTime(0, at + fade);
        note.tone.stop(at + fade);
      }
    }
    this.notes = this.notes.filter((note) => note.start < at && note.end + fade > this.context.currentTime);
  }

  // Silenced notes still run their course, so the tune is where it should be
  // when the sound comes back.
  setMuted(muted) {
    this.muted = muted;
    if (this.output) this.output.gain.value = muted ? 0 : 1;
  }

  // The sound stands still while the game is paused.
  hold(held) {
    this.held = held;
    if (!this.context) return;
    if (held && this.context.state === "running") this.context.suspend();
    if (!held && this.context.state === "suspended") {
      this.idle = false;
      this.context.resume();
      this.armIdle();
    }
  }
}
