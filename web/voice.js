// The app's voice host in the page: carries out the commands "record", "stopRecord", "play"
// and "stopPlay" with the browser's microphone (getUserMedia) and Web Audio, as the desktop
// Java host does with the JDK's sound API: 16-bit mono at 22050 Hz, in memory, at most 60 s
// (then it stops by itself); "play" plays the last take.
//
// A command that cannot be carried out (no permission, no microphone, a page not served
// from 127.0.0.1 or over HTTPS, nothing recorded yet) is ignored, as by a host that cannot
// record; the page's dialog says why each time (the dialog keeps the same message from
// coming again too soon). A recording or a playback that ends by itself (the bound, the
// end of the take, or one that could not start at all) is told to the app through
// ended("record" | "play"), so its button stops waiting for a second tap; a stop the app
// asked for is not.
"use strict";

class PrimerVoice {
  // audio(): the page's audio context (shared with the sound), or null.
  // showMessage(text, title): the page's dialog. log(line): the module's log.
  // practiceLog (practicelog.js) and passage(): where takes are kept, under the passage the
  // reading screen shows (negative while none is); without them only the last take is kept.
  // ended(what): the app hears that "record" or "play" has ended by itself.
  constructor({ audio, showMessage, log, practiceLog, passage, ended }) {
    this.audio = audio;
    this.showMessage = showMessage;
    this.log = log || ((line) => console.log(line));
    this.ended = ended || (() => {});
    this.recording = null;  // the take being made
    this.take = null;  // Int16Array of the last take
    this.playing = null;  // the source playing the take
    this.told = new Set();
    this.commands = [];  // every command given, in order (tests read them)
    this.practiceLog = practiceLog || null;
    this.passage = passage || (() => -1);
    this.looking = null;  // the practice log's answer Play waits for
  }

  // The passage to keep takes under and play them from, or null.
  shownPassage() {
    if (!this.practiceLog) return null;
    const p = this.passage();
    return p >= 0 ? p : null;
  }

  static get rate() {
    return 22050;
  }

  static get maxSeconds() {
    return 60;
  }

  static get messages() {
    return {
      refused: "没有打开麦克风哦，请允许使用麦克风，再来录音吧。",
      noMicrophone: "没有找到麦克风哦，接好麦克风再来录音吧。",
      insecure: "这个网址不能用麦克风哦，请用 https 网址打开再录音吧。",
      nothingRecorded: "还没有录音哦，先录一段再来听吧。",
    };
  }

  tell(cause) {
    this.log("voice host: " + cause);
    this.told.add(cause);
    this.showMessage(PrimerVoice.messages[cause], "温馨提示～");
  }

  // A recording that could not go on: told, and the app hears it ended, unless it had
  // already stopped it.
  refuse(rec, cause) {
    if (this.recording === rec) this.recording = null;
    this.tell(cause);
    if (!rec.stopped) this.ended("record");
  }

  setVideo(command) {
    this.commands.push(command);
    if (command === "record") this.record();
    else if (command === "stopRecord") this.stopRecord();
    else if (command === "play") this.play();
    else if (command === "stopPlay") this.stopPlay();
    else this.log("voice host: unknown command " + command);
  }

  record() {
    if (this.recording) return;
    const devices = navigator.mediaDevices;
    if (!window.isSecureContext || !devices || !devices.getUserMedia) {
      this.tell("insecure");
      this.ended("record");
      return;
    }
    const rec = { chunks: [], samples: 0, stopped: false, stream: null, nodes: [], acc: 0, n: 0, pos: 0 };
    this.recording = rec;
    devices.getUserMedia({ audio: { channelCount: 1, echoCancellation: true } }).then(
      (stream) => {
        rec.stream = stream;
        if (rec.stopped) this.finish(rec);
        else this.begin(rec, stream);
      },
      (error) => {
        const name = error && error.name;
        this.refuse(rec, name === "NotAllowedError" || name === "SecurityError" ? "refused" : "noMicrophone");
      });
  }

  begin(rec, stream) {
    const ctx = this.audio();
    if (!ctx) {
      this.finish(rec);
      this.refuse(rec, "noMicrophone");
      return;
    }
    if (ctx.state !== "running") ctx.resume().catch(() => {});
    const source = ctx.createMediaStreamSource(stream);
    // A script processor, not a worklet: it needs no module file of its own and runs in
    // every browser that has Web Audio.
    const proc = ctx.createScriptProcessor(4096, 1, 1);
    const mute = ctx.createGain();
    mute.gain.value = 0;
    source.connect(proc);
    proc.connect(mute);
    mute.connect(ctx.destination);
    const step = ctx.sampleRate / PrimerVoice.rate;
    proc.onaudioprocess = (e) => this.capture(rec, e.inputBuffer.getChannelData(0), step);
    rec.nodes = [source, proc, mute];
  }

  // Averages the context's samples down to 22050 Hz and keeps them as 16-bit.
  capture(rec, input, step) {
    if (rec.stopped) return;
    const max = PrimerVoice.rate * PrimerVoice.maxSeconds;
    const out = new Int16Array(Math.ceil(input.length / step) + 1);
    let k = 0;
    for (let i = 0; i < input.length && rec.samples + k < max; ++i) {
      rec.acc += input[i];
      rec.n += 1;
      rec.pos += 1;
      if (rec.pos >= step) {
        const v = Math.max(-1, Math.min(1, rec.acc / rec.n));
        out[k++] = Math.round(v * 32767);
        rec.acc = 0;
        rec.n = 0;
        rec.pos -= step;
      }
    }
    rec.chunks.push(out.subarray(0, k));
    rec.samples += k;
    if (rec.samples >= max) {
      this.stopRecord();
      this.ended("record");
    }
  }

  stopRecord() {
    const rec = this.recording;
    if (!rec) return;
    rec.stopped = true;
    this.recording = null;
    if (rec.stream) this.finish(rec);
    // else: the permission is still being asked; the stream is closed when it comes
  }

  finish(rec) {
    for (const node of rec.nodes) node.disconnect();
    if (rec.stream) for (const track of rec.stream.getTracks()) track.stop();
    rec.nodes = [];
    if (rec.samples === 0) return;  // an empty take keeps the last one
    const take = new Int16Array(rec.samples);
    let at = 0;
    for (const c of rec.chunks) {
      take.set(c, at);
      at += c.length;
    }
    this.take = take;
    const passage = this.shownPassage();
    const kept = passage !== null ? this.practiceLog.keep(passage, take, PrimerVoice.rate) : null;
    // The page judges it; its verdict follows the take into the log once both are done.
    if (this.onTake) {
      this.onTake(take, (verdict) => {
        if (kept) kept.then((id) => id !== null && this.practiceLog.setVerdict(id, verdict));
      });
    }
  }

  // With a practice log, this passage's latest take (none: as with nothing recorded).
  play() {
    const passage = this.shownPassage();
    if (passage === null) {
      this.playTake();
      return;
    }
    const looking = this.practiceLog.latest(passage);
    this.looking = looking;
    looking.then((found) => {
      if (this.looking !== looking) return;  // stopped, or asked again, meanwhile
      this.looking = null;
      this.take = found && found.rate === PrimerVoice.rate ? found.samples : null;
      this.playTake();
    });
  }

  playTake() {
    if (!this.take) {
      this.tell("nothingRecorded");
      this.ended("play");
      return;
    }
    const ctx = this.audio();
    if (!ctx) {
      this.ended("play");
      return;
    }
    this.stopPlay();
    const b = ctx.createBuffer(1, this.take.length, PrimerVoice.rate);
    const data = b.getChannelData(0);
    for (let i = 0; i < this.take.length; ++i) data[i] = this.take[i] / 32768;
    const s = ctx.createBufferSource();
    s.buffer = b;
    s.connect(ctx.destination);
    s.onended = () => {
      if (this.playing !== s) return;
      this.playing = null;
      this.ended("play");
    };
    s.start();
    this.playing = s;
  }

  stopPlay() {
    this.looking = null;
    const s = this.playing;
    this.playing = null;
    if (!s) return;
    s.onended = null;
    try {
      s.stop();
    } catch (e) {
      // already ended
    }
  }

  // For tests and the figures.
  state() {
    let peak = 0;
    if (this.take) for (const v of this.take) peak = Math.max(peak, Math.abs(v));
    return {
      recording: this.recording !== null,
      takeSamples: this.take ? this.take.length : 0,
      takeSeconds: this.take ? this.take.length / PrimerVoice.rate : 0,
      takeBytes: this.take ? this.take.byteLength : 0,
      takePeak: peak,
      playing: this.playing !== null,
      told: [...this.told],
    };
  }
}
