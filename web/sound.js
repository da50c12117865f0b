// The page's audio graph for the module's sound (platform/web/BrowserSoundOutput.cpp): the
// module decodes each sound and hands its samples over once; this keeps them as audio
// buffers and plays them as voices on two buses, music (0) and effects (1), each through its
// own gain. A voice is the music (0) or an effect by its id.
//
// The browser lets a page make sound only after a user gesture, so the audio context starts
// suspended and is resumed on the first touch, click or key (no tap-to-start screen: the
// home screen shows at once and its music starts with the first touch). Until then a voice
// that does not loop is dropped, as if it had ended: a click or a recording asked for before
// the first touch would otherwise all be heard at once, late. Music and loops wait and start
// with the first touch.
"use strict";

class PrimerSound {
  // log(line): where the page's own lines go (the module's log).
  constructor(log) {
    this.log = log || ((line) => console.log(line));
    this.buffers = [null];  // handle 0 is none
    this.voices = new Map();
    // performance.now() of the first gesture and of the first sound heard, for the figures.
    this.firstGesture = null;
    this.firstSound = null;
    this.ctx = null;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      this.log("sound is off: this browser has no Web Audio");
      return;
    }
    try {
      this.ctx = new Context();
    } catch (e) {
      this.log("sound is off: " + e);
      return;
    }
    this.gains = [0, 1].map(() => {
      const g = this.ctx.createGain();
      g.connect(this.ctx.destination);
      return g;
    });
    this.unlock = this.unlock.bind(this);
    this.ctx.addEventListener("statechange", () => {
      if (this.ctx.state === "running") this.heard();
      else this.listen(true);  // suspended again (a phone call, the system): the next touch resumes
    });
    this.listen(this.ctx.state !== "running");
  }

  static get gestures() {
    return ["pointerdown", "pointerup", "touchend", "mousedown", "keydown", "click"];
  }

  listen(on) {
    for (const type of PrimerSound.gestures) {
      if (on) window.addEventListener(type, this.unlock, { capture: true, passive: true });
      else window.removeEventListener(type, this.unlock, { capture: true });
    }
  }

  unlock() {
    if (this.firstGesture === null) this.firstGesture = performance.now();
    if (this.ctx.state === "running") {
      this.listen(false);
      return;
    }
    this.ctx.resume().then(
      () => {
        if (this.ctx.state === "running") this.listen(false);
      },
      () => {});
  }

  running() {
    return this.ctx !== null && this.ctx.state === "running";
  }

  // Notes the first moment a voice plays on a running context.
  heard() {
    if (this.firstSound !== null || !this.running()) return;
    for (const v of this.voices.values())
      if (!v.paused) {
        this.firstSound = performance.now();
        return;
      }
  }

  // views: one Float32Array of samples per channel. Returns the buffer's handle, 0 if none.
  upload(rate, views) {
    if (!this.ctx) return 0;
    try {
      const b = this.ctx.createBuffer(views.length, views[0].length, rate);
      views.forEach((v, c) => b.copyToChannel(v, c));
      this.buffers.push(b);
      return this.buffers.length - 1;
    } catch (e) {
      this.log("sound unplayable: " + e);
      return 0;
    }
  }

  start(id, buffer, loop, bus) {
    this.stop(id);
    const b = this.buffers[buffer];
    if (!b || (!loop && !this.running())) return;
    const v = { buffer: b, loop, bus, source: null, startedAt: 0, offset: 0, paused: false };
    this.voices.set(id, v);
    this.play(id, v, 0);
  }

  play(id, v, offset) {
    const s = this.ctx.createBufferSource();
    s.buffer = v.buffer;
    s.loop = v.loop;
    s.connect(this.gains[v.bus]);
    s.onended = () => {
      if (v.source === s && this.voices.get(id) === v) this.voices.delete(id);
    };
    s.start(0, offset);
    v.source = s;
    v.startedAt = this.ctx.currentTime - offset;
    v.paused = false;
    this.heard();
  }

  // Seconds into the buffer where the voice is now.
  position(v) {
    const t = this.ctx.currentTime - v.startedAt;
    const d = v.buffer.duration;
    return v.loop ? t % d : Math.min(t, d);
  }

  halt(v) {
    const s = v.source;
    v.source = null;
    if (!s) return;
    s.onended = null;
    try {
      s.stop();
    } catch (e) {
      // already ended
    }
  }

  stop(id) {
    const v = this.voices.get(id);
    if (!v) return;
    this.halt(v);
    this.voices.delete(id);
  }

  pause(id) {
    const v = this.voices.get(id);
    if (!v || v.paused) return;
    v.offset = this.position(v);
    v.paused = true;
    this.halt(v);
  }

  resume(id) {
    const v = this.voices.get(id);
    if (v && v.paused) this.play(id, v, v.offset);
  }

  onBus(bus, f) {
    for (const [id, v] of [...this.voices]) if (v.bus === bus) f(id);
  }

  stopBus(bus) {
    this.onBus(bus, (id) => this.stop(id));
  }

  pauseBus(bus) {
    this.onBus(bus, (id) => this.pause(id));
  }

  resumeBus(bus) {
    this.onBus(bus, (id) => this.resume(id));
  }

  setVolume(bus, volume) {
    if (this.ctx) this.gains[bus].gain.value = volume;
  }

  // What plays, for tests and the figures.
  state() {
    const music = this.voices.get(0);
    const effects = [];
    for (const [id, v] of this.voices) if (id !== 0) effects.push({ id, paused: v.paused, loop: v.loop });
    return {
      context: this.ctx ? this.ctx.state : "none",
      music: music ? (music.paused ? "paused" : "playing") : "stopped",
      effects,
      volumes: this.ctx ? this.gains.map((g) => g.gain.value) : [],
      firstGesture: this.firstGesture,
      firstSound: this.firstSound,
      latency: this.ctx ? (this.ctx.baseLatency || 0) + (this.ctx.outputLatency || 0) : 0,
    };
  }
}
