// The page around the app's WebAssembly: loads the asset pack and the fonts, starts the
// app with the page's options, drives its frames, hands it the pointer, keys and
// visibility, and serves what the app asks of the page (text layout on a 2D canvas, the
// message dialog, screenshots, the host object).
//
// Query: ?size=WxH (the surface; default the page's size at launch, in CSS pixels, taken
// as landscape: an upright page gets its size turned, shown with bars and a hint to turn it),
// ?seed=N, ?script=URL (played on the virtual clock), ?trace=1 (trace lines to the
// console), ?scene=N, ?tour=1 (the desktop's tour, its pictures in window.primerShots).
"use strict";

(function () {
  var query = new URLSearchParams(window.location.search);
  var canvas = document.getElementById("canvas");
  var statusLine = document.getElementById("status");
  var session = 0;
  // ?finish=1: each frame waits for the GPU to finish it, so its time counts the drawing
  // (for measuring; a page that waits so is slower).
  var finishFrames = query.get("finish") === "1";

  // What a test or a person can read back: the trace lines, the errors, the screenshots.
  window.primerTrace = [];
  window.primerErrors = [];
  window.primerShots = {};
  window.primerScriptEnded = false;
  // How long the app's last frames took, in ms (bench/web_measure.py reads them).
  window.primerFrameMs = [];

  function pageLog(line) { console.log("primer: " + line); }

  // The app's sound (sound.js), unlocked by the first touch.
  window.primerSound = new PrimerSound(pageLog);

  // The host's word that a recording or a playback ended by itself, for the app's next frame.
  function voiceEnded(what) {
    if (!session) return;
    var p = Module.allocateUTF8(String(what));
    Module._primer_web_voice_ended(session, p);
    Module._free(p);
  }

  // The host's voice commands arrive here (an embedding page may bring its own object):
  // the microphone (voice.js); a script plays faster than real time, so under one (or the
  // tour) the host only keeps the commands, as headless's does.
  if (!window.primerHost) {
    if (query.get("script") || query.get("tour") === "1") {
      window.primerHost = {
        commands: [],
        setVideo: function (command) { this.commands.push(command); },
      };
    } else {
      window.primerPracticeLog = new PrimerPracticeLog({ log: pageLog });
      window.primerHost = new PrimerVoice({
        audio: function () { return window.primerSound.context(); },
        showMessage: function (text, title) { window.primerPage.showDialog(title, text, true); },
        log: pageLog,
        practiceLog: window.primerPracticeLog,
        passage: function () { return session ? Module._primer_web_shown_index(session) : -1; },
        ended: voiceEnded,
      });
      window.primerHost.onTake = judgeTake;
    }
  }

  // The parents' corner opens on a hold of a second (or Enter), never on a tap.
  var parents = document.getElementById("parents");
  if (parents) {
    var holding = 0;
    parents.addEventListener("click", function (e) { e.preventDefault(); });
    parents.addEventListener("pointerdown", function (e) {
      e.preventDefault();
      clearTimeout(holding);
      holding = setTimeout(function () { window.location.href = parents.href; }, 1000);
    });
    ["pointerup", "pointercancel", "pointerleave"].forEach(function (kind) {
      parents.addEventListener(kind, function () { clearTimeout(holding); });
    });
    parents.addEventListener("keydown", function (e) {
      if (e.key === "Enter") window.location.href = parents.href;
    });
  }

  // The card a take earns: the module judges it against the passage shown, between two
  // animation frames (the page's one thread draws them too; a 10 s take costs about one
  // frame), and the card stays four seconds over the canvas, taking no touches.
  var cardTimer = 0;
  // What the practice log keeps of a result: the names the parents' page reads.
  function verdictOf(r) {
    return {
      heard: r.heard, samePassage: r.same_passage, stars: r.stars,
      linesRead: r.lines.filter(function (l) { return l.read; }).length,
      lineCount: r.lines.length, pace: r.pace, paceBand: r.pace_band
    };
  }
  function judgeTake(take, judged) {
    setTimeout(function () {
      if (!session) return;
      var at = Module._malloc(Math.max(2, take.length * 2));
      Module.HEAP16.set(take, at >> 1);
      var out = Module._primer_web_assess_take(session, at, take.length, PrimerVoice.rate);
      Module._free(at);
      if (!out) return;
      var result = JSON.parse(Module.UTF8ToString(out));
      Module._free(out);
      showCard(result);
      if (judged) judged(verdictOf(result));
    }, 0);
  }
  function showCard(result) {
    var card = document.getElementById("takecard");
    var stars = "";
    for (var i = 0; i < 3 && result.stars > 0; ++i) stars += i < result.stars ? "\u2605" : "\u2606";
    card.querySelector(".stars").textContent = stars;
    card.querySelector(".sentence").textContent = result.sentence;
    card.classList.add("open");
    window.primerPage.lastTake = result;
    clearTimeout(cardTimer);
    cardTimer = setTimeout(function () { card.classList.remove("open"); }, 4000);
  }

  // The offline copy and installing need a secure page (127.0.0.1, localhost or HTTPS);
  // elsewhere the page works without them, and says so.
  if (window.isSecureContext && "serviceWorker" in navigator) {
    // Checked for a new build at once, before the app's frames keep the page busy.
    navigator.serviceWorker.register("sw.js").then(function (registration) {
      return registration.update();
    }).catch(function (e) {
      console.warn("primer: no offline copy: " + e);
    });
  } else {
    console.warn("primer: served over plain HTTP from " + location.host + ": no microphone, no " +
                 "offline copy, no installing (open it on 127.0.0.1, or over HTTPS with run-web.sh --lan)");
    // It stays as long as the page is open so: recording needs the other address.
    var notice = document.getElementById("notice");
    notice.textContent = "用 http 打开：不能录音、不能离线使用，也不能安装到主屏幕。请用 https 网址打开。";
    notice.style.display = "block";
  }

  function say(text) { statusLine.textContent = text; statusLine.style.display = text ? "" : "none"; }
  // The pack's loading, as a share of its files: a bar under the status line.
  var progress = document.getElementById("progress");
  // A failure before the app runs: the line on the console says what went wrong; the page
  // says that it did, and nothing later (the pack's progress) writes over it.
  var failureText = "出错了，没能打开。请检查网址后再试。";
  window.primerFailed = false;
  function fail(line) {
    if (line) {
      window.primerErrors.push("primer: " + line);
      console.error("primer: " + line);
    }
    window.primerFailed = true;
    progress.style.display = "none";
    say(failureText);
  }
  function loaded(done, total) {
    if (window.primerFailed) return;
    var percent = total ? Math.floor(done * 100 / total) : 100;
    progress.firstElementChild.style.width = percent + "%";
    say("载入中 " + percent + "%");
  }

  // The canvas's drawable follows its CSS size at the device's pixel ratio.
  function fitCanvas() {
    var ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    var h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
  }

  // ?size as it stands (the module checks it), else the page's own size, taken as
  // landscape: the screens are laid out for it, so an upright page is taken turned
  // (820x1180 gives 1180x820) and nothing is stretched; the surface shows with bars above
  // and below.
  function surfaceSize() {
    if (query.has("size")) return query.get("size");
    var w = Math.max(1, Math.round(window.innerWidth)), h = Math.max(1, Math.round(window.innerHeight));
    return Math.max(w, h) + "x" + Math.min(w, h);
  }

  // While the page stands upright (and the surface does not), a hint to turn the tablet.
  var turnHint = document.getElementById("turn");
  function showTurnHint() {
    var upright = window.innerHeight > window.innerWidth && surface.width > surface.height;
    turnHint.style.display = session && upright ? "block" : "none";
  }
  window.addEventListener("resize", showTurnHint);

  function lines(text) {
    return text.split("\n").map(function (l) { return l.trim(); }).filter(function (l) { return l; });
  }

  // Fonts: "NAME FILE" a line; each file becomes a face of its own family.
  var fonts = {};
  function loadFonts() {
    return fetch("fonts/index.txt").then(function (r) { return r.ok ? r.text() : ""; }).then(function (text) {
      return Promise.all(lines(text).map(function (line, i) {
        var at = line.lastIndexOf(" ");
        var name = line.slice(0, at), file = line.slice(at + 1);
        var family = "primer-font-" + i;
        var face = new FontFace(family, "url(fonts/" + encodeURIComponent(file) + ")");
        return face.load().then(function (loaded) {
          document.fonts.add(loaded);
          fonts[name] = family;
        }, function (e) {
          console.warn("primer: font " + file + " for " + name + " did not load: " + e);
        });
      }));
    });
  }

  // Every file of the pack into the app's file system before it starts: screens read their
  // pictures the moment they ask for them. The pack is one archive (web/site.cmake):
  // "primer-pack 1", a "SIZE NAME" line a file, an empty line, then the files' bytes.
  function unpack(FS, bytes) {
    var text = new TextDecoder(), at = 0;
    function line() {
      var end = bytes.indexOf(10, at);
      if (end < 0) throw new Error("assets/pack.bin: cut short in its index");
      var l = text.decode(bytes.subarray(at, end));
      at = end + 1;
      return l;
    }
    if (line() !== "primer-pack 1") throw new Error("assets/pack.bin: not a pack of this page");
    var entries = [];
    for (var l = line(); l; l = line()) {
      var space = l.indexOf(" ");
      entries.push({ size: Number(l.slice(0, space)), name: l.slice(space + 1) });
    }
    entries.forEach(function (e) {
      if (!(e.size >= 0) || at + e.size > bytes.length)
        throw new Error("assets/pack.bin: cut short at " + e.name);
      FS.writeFile("/assets/" + e.name, bytes.subarray(at, at + e.size));
      at += e.size;
    });
  }

  // The pack as it arrives, the bar showing the share of its bytes.
  function loadAssets(FS) {
    FS.mkdir("/assets");
    loaded(0, 1);
    return fetch("assets/pack.bin").then(function (r) {
      if (!r.ok) throw new Error("assets/pack.bin: " + r.status);
      var total = Number(r.headers.get("Content-Length") || 0);
      if (!total || !r.body) return r.arrayBuffer().then(function (b) { return new Uint8Array(b); });
      var bytes = new Uint8Array(total), got = 0, reader = r.body.getReader();
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) return got === total ? bytes : bytes.subarray(0, got);
          if (got + part.value.length > total) throw new Error("assets/pack.bin: longer than announced");
          bytes.set(part.value, got);
          got += part.value.length;
          loaded(got, total);
          return pump();
        });
      }
      return pump();
    }).then(function (bytes) {
      unpack(FS, bytes);
      loaded(1, 1);
    });
  }

  // The script streamed into the app's files as it comes, with the module's bound on its
  // length: refused from the length the server announces, else as soon as it passes it,
  // so that neither a long script nor an endless answer is held whole.
  function loadScript(FS) {
    var url = query.get("script");
    if (!url) return Promise.resolve();
    var limit = Module._primer_web_script_limit();
    var tooLong = "longer than " + Math.floor(limit / 1048576) + " MiB";
    function refusal(why) { return new Error("cannot read script " + url + ": " + why); }
    return fetch(url).catch(function (e) { throw refusal(e.message || String(e)); }).then(function (r) {
      if (!r.ok) throw refusal("HTTP " + r.status + (r.statusText ? " " + r.statusText : ""));
      var announced = Number(r.headers.get("Content-Length") || 0);
      if (announced > limit) {
        r.body.cancel();
        throw refusal(tooLong);
      }
      var file = FS.open("/script.txt", "w"), total = 0;
      if (announced > 0) FS.ftruncate(file.fd, announced);  // room for it at once
      var reader = r.body.getReader();
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) return;
          total += part.value.length;
          if (total > limit) {
            reader.cancel();
            throw refusal(tooLong);
          }
          FS.write(file, part.value, 0, part.value.length);
          return pump();
        }, function (e) { throw refusal(e.message || String(e)); });
      }
      return pump().then(function () {
        if (total !== announced) FS.ftruncate(file.fd, total);
      }).finally(function () { FS.close(file); });
    });
  }

  // The app's flags: each query value is one argument, whatever it holds.
  function flags(size) {
    var out = ["--size", size];
    if (query.has("seed")) out.push("--seed", query.get("seed"));
    if (query.has("scene")) out.push("--scene", query.get("scene"));
    if (query.get("script")) out.push("--script", "/script.txt");
    else if (query.get("tour") === "1") out.push("--tour", "tour");
    if (query.get("trace") === "1") out.push("--trace", "-");
    return out;
  }

  // Pointers as touches: each pointer a touch id, the smallest free one.
  var pointerTouches = new Map();
  function touchId(pointerId) {
    if (pointerTouches.has(pointerId)) return pointerTouches.get(pointerId);
    var used = new Set(pointerTouches.values()), id = 0;
    while (used.has(id)) ++id;
    pointerTouches.set(pointerId, id);
    return id;
  }
  function pointer(phase) {
    return function (e) {
      if (!session) return;
      if (phase !== 0 && !pointerTouches.has(e.pointerId)) return;
      if (phase === 0 && e.button > 0) return;  // the main button, a finger or a pen only
      e.preventDefault();
      if (phase === 0) { canvas.focus(); try { canvas.setPointerCapture(e.pointerId); } catch (x) {} }
      var rect = canvas.getBoundingClientRect();
      var x = (e.clientX - rect.left) * canvas.width / rect.width;
      var y = (e.clientY - rect.top) * canvas.height / rect.height;
      var id = touchId(e.pointerId);
      if (phase >= 2) pointerTouches.delete(e.pointerId);
      Module._primer_web_touch(session, phase, id, x, y);
    };
  }

  // The message dialog, laid out over the surface as the desktop's is: a panel half the
  // surface wide and 0.4 of it high in the middle, the button ("知道了") at its foot.
  // Messages shown while one is up wait their turn. It takes nothing from a touch or click
  // that began before it opened (the finger that asked lifts onto its button): only a press
  // that begins on its button while it is up, or a key (Enter, Space, Escape), closes it.
  // The voice host's messages (quiet) are not shown again while the same one is up or
  // waiting, nor within QUIET_MS of its closing; the app's own come once for each call.
  var QUIET_MS = 3000;
  var dialog = document.getElementById("dialog");
  var dialogButton = dialog.querySelector("button");
  var dialogQueue = [];
  var dialogArmed = false;  // a press began on the button while the dialog was up
  var closedAt = new Map();  // text -> performance.now() when its dialog closed
  var surface = { width: 0, height: 0 };
  function place(el, x, y, w, h) {
    el.style.left = x + "px"; el.style.top = y + "px"; el.style.width = w + "px"; el.style.height = h + "px";
  }
  function layoutDialog() {
    if (!dialogQueue.length) return;
    var rect = canvas.getBoundingClientRect();
    var k = Math.min(rect.width / surface.width, rect.height / surface.height);
    var left = rect.left + (rect.width - surface.width * k) / 2, top = rect.top + (rect.height - surface.height * k) / 2;
    var w = Math.round(surface.width * 0.5), h = Math.round(surface.height * 0.4);
    var x = Math.round((surface.width - w) / 2), y = Math.round((surface.height - h) / 2);
    var pad = Math.round(h * 0.07), titleSize = Math.round(surface.height * 0.04);
    var bw = Math.round(w * 0.3), bh = Math.round(h * 0.2);
    var titleHeight = Math.round(titleSize * 1.4), textTop = pad + titleHeight + pad / 2;
    var panel = dialog.querySelector(".panel"), title = dialog.querySelector(".title"), text = dialog.querySelector(".text");
    place(panel, left + x * k, top + y * k, w * k, h * k);
    place(title, pad * k, pad * k, (w - 2 * pad) * k, titleHeight * k);
    title.style.fontSize = titleSize * k + "px";
    place(text, pad * k, textTop * k, (w - 2 * pad) * k, (h - pad - bh - pad / 2 - textTop) * k);
    text.style.fontSize = Math.round(surface.height * 0.032) * k + "px";
    place(dialogButton, Math.round((w - bw) / 2) * k, (h - pad - bh) * k, bw * k, bh * k);
    dialogButton.style.fontSize = Math.round(surface.height * 0.032) * k + "px";
  }
  function showNextMessage() {
    if (!dialogQueue.length) { dialog.classList.remove("open"); canvas.focus(); return; }
    dialog.querySelector(".title").textContent = dialogQueue[0].title;
    dialog.querySelector(".text").textContent = dialogQueue[0].text;
    dialog.classList.add("open");
    layoutDialog();
    dialogButton.focus();
  }
  function closeMessage() {
    if (!dialogQueue.length) return;
    closedAt.set(dialogQueue.shift().text, performance.now());
    dialogArmed = false;
    showNextMessage();
  }
  dialog.addEventListener("pointerdown", function (e) { dialogArmed = e.target === dialogButton; });
  // A click from a key on the focused button has no pointer (detail 0).
  dialogButton.addEventListener("click", function (e) { if (dialogArmed || e.detail === 0) closeMessage(); });
  window.addEventListener("keydown", function (e) {
    // First of the page's key handlers: the key that closes the dialog goes no further.
    if (e.key === "Escape" && dialogQueue.length) { e.preventDefault(); e.stopImmediatePropagation(); closeMessage(); }
  });
  window.addEventListener("resize", layoutDialog);

  var textCanvas = null;
  window.primerPage = {
    // Draws text as the app's labels want it: the rows of text.js, left-aligned, top first,
    // cut below the box. Straight RGBA pixels, or null without a face for the font.
    renderText: function (text, font, pixelSize, r, g, b, boxWidth, boxHeight) {
      var family = fonts[font];
      if (!family) return null;
      if (!textCanvas) textCanvas = document.createElement("canvas");
      var ctx = textCanvas.getContext("2d", { willReadFrequently: true });
      var style = pixelSize + 'px "' + family + '"';
      ctx.font = style;
      var metrics = ctx.measureText("国");
      var ascent = metrics.fontBoundingBoxAscent, lineHeight = Math.ceil(ascent + metrics.fontBoundingBoxDescent);
      var boxed = boxWidth > 0 && boxHeight > 0;
      // In a box, the rows that reach into it and one more (text.js): the last row shown
      // wraps as in the whole text, and what lies further down is never laid out.
      var rows = boxed ? Math.ceil(boxHeight / Math.max(1, lineHeight)) + 1 : Infinity;
      var out = primerTextRows(text, function (s) { return ctx.measureText(s).width; },
                               boxed ? boxWidth : 0, rows);
      var width = boxed ? boxWidth : 1, height = boxed ? boxHeight : Math.max(1, out.length) * lineHeight;
      if (!boxed) out.forEach(function (l) { width = Math.max(width, Math.ceil(ctx.measureText(l).width)); });
      textCanvas.width = width;
      textCanvas.height = height;
      ctx.font = style;  // a canvas forgets its state when it is resized
      ctx.fillStyle = "rgb(" + r + "," + g + "," + b + ")";
      ctx.textBaseline = "alphabetic";
      for (var i = 0; i < out.length && i * lineHeight < height; ++i)
        ctx.fillText(out[i], 0, ascent + i * lineHeight);
      return { width: width, height: height, data: ctx.getImageData(0, 0, width, height).data };
    },
    showDialog: function (title, text, quiet) {
      if (quiet) {
        var at = closedAt.get(text);
        if (dialogQueue.some(function (m) { return m.text === text; })) return;
        if (at !== undefined && performance.now() - at < QUIET_MS) return;
      }
      dialogQueue.push({ title: title, text: text });
      if (dialogQueue.length === 1) showNextMessage();
    },
    dialogOpen: function () { return dialogQueue.length > 0; },
    // A script's touch at a point of the drawable: what lies there in the page gets it, as
    // a finger's would (a touch that began before the dialog opened closes nothing).
    dialogTouch: function (ended, x, y) {
      var rect = canvas.getBoundingClientRect();
      var at = document.elementFromPoint(rect.left + x * rect.width / canvas.width,
                                         rect.top + y * rect.height / canvas.height);
      if (!ended) dialogArmed = at === dialogButton;
      else if (dialogArmed && at === dialogButton) closeMessage();
    },
    screenshot: function (name, width, height, rgba) {
      var c = document.createElement("canvas");
      c.width = width;
      c.height = height;
      c.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      window.primerShots[name] = c.toDataURL("image/png");
    },
    firstFrame: function () {
      window.primerFirstFrameMs = performance.now();
      say("");
      progress.style.display = "none";
    },
    scriptEnded: function () {
      window.primerScriptEnded = true;
      console.log("primer: script ended");
    },
  };

  function tick(stamp) {
    if (!session) return;
    fitCanvas();
    var begun = performance.now();
    Module._primer_web_frame(session, stamp);
    if (finishFrames && Module.ctx) Module.ctx.finish();
    var times = window.primerFrameMs;
    times.push(performance.now() - begun);
    if (times.length > 600) times.splice(0, times.length - 600);
    window.requestAnimationFrame(tick);
  }

  // The flags as the module's arguments: an array of strings in its memory.
  function withArguments(args, f) {
    var pointers = args.map(function (a) { return Module.allocateUTF8(a); });
    var list = Module._malloc(4 * Math.max(1, pointers.length));
    pointers.forEach(function (p, i) { Module.HEAP32[(list >> 2) + i] = p; });
    try {
      return f(pointers.length, list);
    } finally {
      pointers.forEach(function (p) { Module._free(p); });
      Module._free(list);
    }
  }

  // The flags are checked before anything is loaded; then the files; then the app.
  function begin() {
    var size = surfaceSize();
    var opened = withArguments(flags(size), function (count, list) {
      var name = Module.allocateUTF8(query.get("script") || "");
      try { return Module._primer_web_open(count, list, name); } finally { Module._free(name); }
    });
    if (!opened) return fail(null);  // the module said why
    var sides = size.split("x");
    surface = { width: +sides[0], height: +sides[1] };
    Promise.all([loadAssets(Module.FS), loadFonts(), loadScript(Module.FS)]).then(function () {
      start(opened);
    }, function (e) { fail(String(e.message || e)); });
  }

  function start(opened) {
    if (!Module._primer_web_start(opened)) return fail(null);
    session = opened;
    showTurnHint();
    canvas.addEventListener("pointerdown", pointer(0));
    canvas.addEventListener("pointermove", pointer(1));
    canvas.addEventListener("pointerup", pointer(2));
    canvas.addEventListener("pointercancel", pointer(3));
    canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
    // The wheel as the desktop's: a notch is 100 pixels (or 3 lines) of scrolling, and
    // turned away from the user (scrolling up) it is positive.
    canvas.addEventListener("wheel", function (e) {
      e.preventDefault();
      var unit = e.deltaMode === 1 ? 3 : e.deltaMode === 2 ? 1 : 100;
      var rect = canvas.getBoundingClientRect();
      Module._primer_web_wheel(session, (e.clientX - rect.left) * canvas.width / rect.width,
                               (e.clientY - rect.top) * canvas.height / rect.height,
                               e.deltaX / unit, -e.deltaY / unit);
    }, { passive: false });
    window.addEventListener("keydown", function (e) {
      if (e.key !== "Escape" && e.key !== "Backspace") return;
      if (dialogQueue.length) return;
      e.preventDefault();
      Module._primer_web_key_back(session);
    });
    // The browser's back (button or gesture) is the back key; the page stays.
    new PrimerBackGesture(function () {
      if (!dialogQueue.length) Module._primer_web_key_back(session);
    });
    document.addEventListener("visibilitychange", function () {
      Module._primer_web_visible(session, document.hidden ? 0 : 1);
    });
    canvas.focus();
    window.requestAnimationFrame(tick);
  }

  fitCanvas();
  window.addEventListener("resize", fitCanvas);
  window.Module = {
    canvas: canvas,
    print: function (line) { window.primerTrace.push(line); console.log(line); },
    printErr: function (line) { window.primerErrors.push(line); console.error(line); },
    onRuntimeInitialized: begin,
  };
})();
