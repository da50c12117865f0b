// The page's audio graph for the module's sound (platform/web/BrowserSoundOutput.cpp): the
// module decodes each sound and hands its samples over once; this keeps them as audio
// buffers and plays them as voices on two buses, music (0) and effects (1), each through its
// own gain. A voice is the music (0) or an effect by its id.
//
// The browser lets a page make sound only after a user gesture, so the audio context is made
// at the first touch, click or key that lets it run (a finger's pointerdown does not, its
// pointerup does): one made earlier starts suspended, with a warning on the console. There
// is no tap-to-start screen: the home screen shows at once and its music starts with the
// first touch. Until then the sounds are kept as audio buffers made without a context, and
// a voice that does not loop is dropped, as if it had ended: a click or a recording asked for
// before the first touch would otherwise all be heard at once, late. Music and loops wait
// and start with the first touch.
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
    this.gains = [];
    this.volumes = [1, 1];
    this.Context = window.AudioContext || window.webkitAudioContext;
    if (!this.Context) {
      this.log("sound is off: this browser has no Web Audio");
      return;
    }
    this.unlock = this.unlock.bind(this);
    this.listen(true);
  }

  // The audio context, made now if it is not yet (null without Web Audio). Made outside a
  // gesture it starts suspended, and the next gesture resumes it.
  context() {
    if (this.ctx || !this.Context) return this.ctx;
    try {
      this.ctx = new this.Context();
    } catch (e) {
      this.log("sound is off: " + e);
      this.Context = null;
      this.listen(false);
      return null;
    }
    this.gains = this.volumes.map((volume) => {
      const g = this.ctx.createGain();
      g.gain.value = volume;
      g.connect(this.ctx.destination);
      return g;
    });
    this.ctx.addEventListener("statechange", () => {
      if (this.ctx.state === "running") this.heard();
      else this.listen(true);  // suspended again (a phone call, the system): the next touch resumes
    });
    // The music and loops asked for so far start now (on a suspended context: at its resume).
    for (const [id, v] of this.voices)
      if (!v.paused && !v.source) this.play(id, v, v.offset);
    return this.ctx;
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
    const activation = navigator.userActivation;
    if (!this.ctx && activation && !activation.isActive) return;  // not a gesture that lets it run
    if (!this.context()) return;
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
    if (!this.Context) return 0;
    try {
      const b = new AudioBuffer({ numberOfChannels: views.length, length: views[0].length, sampleRate: rate });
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
    if (this.ctx) this.play(id, v, 0);  // else it waits for the context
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
    if (!v.source) return v.offset;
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
    if (!v || !v.paused) return;
    v.paused = false;
    if (this.ctx) this.play(id, v, v.offset);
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
    this.volumes[bus] = volume;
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
      volumes: this.Context ? this.volumes.slice() : [],
      firstGesture: this.firstGesture,
      firstSound: this.firstSound,
      latency: this.ctx ? (this.ctx.baseLatency || 0) + (this.ctx.outputLatency || 0) : 0,
    };
  }
}
