// The parents' page of the site: what the page's practice log holds (practicelog.js), per
// chapter and passage how often and when each was practised and its latest result, the
// takes a day over the last four weeks, the takes themselves to play, keep or delete, and
// the whole log as CSV. Everything is read from the log each time the page opens.
"use strict";

const CHAPTERS = ["一东", "二冬", "三江", "四支", "五微", "六鱼", "七虞", "八奇", "九佳", "十灰",
                  "十一真", "十二文", "十三元", "十四寒", "十五删"];
const FIRST_PASSAGE = [0, 3, 6, 8, 12, 15, 18, 22, 25, 29, 32, 35, 38, 40, 43];
const PASSAGES = 45;
const CHART_DAYS = 28;

function el(tag, attrs, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs || {})) e.setAttribute(k, v);
  for (const c of children) e.append(c);
  return e;
}

function svg(tag, attrs, text) {
  const e = document.createElementNS("http://www.w3.org/2000/svg", tag);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
  if (text !== undefined) e.textContent = text;
  return e;
}

const two = (n) => String(n).padStart(2, "0");
const dayOf = (ms) => {
  const d = new Date(ms);
  return d.getFullYear() + "-" + two(d.getMonth() + 1) + "-" + two(d.getDate());
};
const whenOf = (ms) => {
  const d = new Date(ms);
  return `${d.getMonth() + 1}月${d.getDate()}日 ${two(d.getHours())}:${two(d.getMinutes())}`;
};
const chapterOf = (p) => {
  let c = 0;
  FIRST_PASSAGE.forEach((first, i) => { if (p >= first) c = i; });
  return c;
};
const stars = (n) => "★".repeat(n) + "☆".repeat(3 - n);

function resultText(t) {
  const v = t.verdict;
  if (!v) return "—";
  if (!v.heard) return stars(0) + " 没有听到声音";
  let text = `${stars(v.stars)} 读到 ${v.linesRead}/${v.lineCount} 行`;
  if (!v.samePassage) text += " · 像是另一段";
  const pace = { quick: "读得快了些", good: "速度正好", slow: "读得慢了些" }[v.paceBand];
  if (pace) text += " · " + pace;
  return text;
}

// A take as a WAV file the page's audio element plays.
function wavOf(samples, rate) {
  const header = new DataView(new ArrayBuffer(44));
  const text = (at, s) => { for (let i = 0; i < s.length; ++i) header.setUint8(at + i, s.charCodeAt(i)); };
  text(0, "RIFF");
  header.setUint32(4, 36 + samples.byteLength, true);
  text(8, "WAVEfmt ");
  header.setUint32(16, 16, true);
  header.setUint16(20, 1, true);
  header.setUint16(22, 1, true);
  header.setUint32(24, rate, true);
  header.setUint32(28, rate * 2, true);
  header.setUint16(32, 2, true);
  header.setUint16(34, 16, true);
  text(36, "data");
  header.setUint32(40, samples.byteLength, true);
  return new Blob([header, samples], { type: "audio/wav" });
}

function csvOf(takes) {
  const rows = ["id,passage,chapter,made_at,seconds,stars,lines_read,line_count,pace,pace_band,kept,has_sound"];
  for (const t of takes) {
    const v = t.verdict;
    rows.push([t.id, t.passage + 1, CHAPTERS[chapterOf(t.passage)], new Date(t.madeAt).toISOString().replace(/\.\d+Z$/, "Z"),
               t.seconds.toFixed(2), v ? v.stars : "", v ? v.linesRead : "", v ? v.lineCount : "",
               v && v.pace != null ? v.pace.toFixed(2) : "", v ? v.paceBand || "" : "", t.kept ? 1 : 0,
               t.bytes > 0 ? 1 : 0].join(","));
  }
  return "\ufeff" + rows.join("\n") + "\n";
}

function drawChart(takes, now) {
  const chart = document.getElementById("per-day");
  chart.replaceChildren();
  const perDay = new Map();
  for (const t of takes) perDay.set(dayOf(t.madeAt), (perDay.get(dayOf(t.madeAt)) || 0) + 1);
  const days = [];
  for (let i = CHART_DAYS - 1; i >= 0; --i) {
    const d = new Date(now);
    d.setDate(d.getDate() - i);
    days.push([dayOf(d.getTime()), d]);
  }
  const most = Math.max(1, ...days.map(([day]) => perDay.get(day) || 0));
  const bar = 20, top = 18, height = 110;
  days.forEach(([day, d], i) => {
    const count = perDay.get(day) || 0;
    const h = Math.floor(count * height / most), x = 10 + i * bar;
    const rect = svg("rect", { class: "bar", "data-day": day, "data-count": count, x: x + 3,
                               y: top + height - h, width: bar - 6, height: h });
    rect.append(svg("title", {}, `${d.getMonth() + 1}月${d.getDate()}日：${count} 次`));
    chart.append(rect);
    if (count) chart.append(svg("text", { x: x + bar / 2, y: top + height - h - 4, "text-anchor": "middle" }, count));
    if ((days.length - 1 - i) % 7 === 0)
      chart.append(svg("text", { x: x + bar / 2, y: 150, "text-anchor": "middle" },
                       i === days.length - 1 ? "今天" : `${d.getMonth() + 1}/${d.getDate()}`));
  });
  chart.append(svg("line", { x1: 10, x2: 10 + bar * CHART_DAYS, y1: top + height, y2: top + height, stroke: "#c9bfae" }));
}

function drawPassages(takes) {
  const table = document.getElementById("passages");
  for (const body of table.querySelectorAll("tbody")) body.remove();
  const byPassage = new Map();
  for (const t of takes) {
    if (!byPassage.has(t.passage)) byPassage.set(t.passage, []);
    byPassage.get(t.passage).push(t);
  }
  CHAPTERS.forEach((name, c) => {
    const body = el("tbody", { "data-chapter": c }, el("tr", { class: "chapter" }, el("th", { colspan: 4 }, name)));
    const end = c + 1 < FIRST_PASSAGE.length ? FIRST_PASSAGE[c + 1] : PASSAGES;
    for (let p = FIRST_PASSAGE[c]; p < end; ++p) {
      const list = byPassage.get(p) || [];
      const last = list[list.length - 1];
      body.append(el("tr", list.length ? { "data-passage": p } : { "data-passage": p, class: "untouched" },
                      el("td", {}, `第 ${p + 1} 段`), el("td", { class: "count" }, `${list.length} 次`),
                      el("td", { class: "when" }, last ? whenOf(last.madeAt) : "还没练过"),
                      el("td", { class: "result" }, last ? resultText(last) : "")));
    }
    table.append(body);
  });
}

async function drawTakes(log, takes) {
  const box = document.getElementById("takes");
  box.replaceChildren();
  const withSound = takes.filter((t) => t.bytes > 0).reverse();
  if (!withSound.length) {
    box.append(el("p", { class: "empty" }, "还没有录音。"));
    return;
  }
  const grid = el("div", { class: "takes" });
  for (const t of withSound) {
    const samples = await log.sound(t.id);
    const audio = el("audio", { controls: "", preload: "metadata" });
    if (samples) audio.src = URL.createObjectURL(wavOf(samples, t.rate));
    const keep = el("button", { type: "button", "data-do": "keep" }, "保留");
    const drop = el("button", { type: "button", "data-do": "delete" }, "删除");
    keep.onclick = async () => { if (await log.setKept(t.id, true)) await show(log); };
    drop.onclick = async () => { if (await log.dropSound(t.id)) await show(log); };
    grid.append(el("article", { class: "take", "data-id": t.id, "data-passage": t.passage },
                   el("p", {}, el("b", {}, `${CHAPTERS[chapterOf(t.passage)]} · 第 ${t.passage + 1} 段`),
                      ` · ${whenOf(t.madeAt)} · ${t.seconds.toFixed(1)} 秒`),
                   audio, el("p", { class: "result" }, resultText(t)),
                   el("p", {}, t.kept ? el("span", { class: "kept" }, "已保留 ") : keep, drop)));
  }
  box.append(grid);
}

async function show(log) {
  const takes = await log.takes();
  const now = Date.now();
  document.querySelector("#total-takes b").textContent = takes.length;
  document.querySelector("#passages-practised b").textContent = new Set(takes.map((t) => t.passage)).size;
  document.querySelector("#takes-kept b").textContent = takes.filter((t) => t.bytes > 0).length;
  document.getElementById("latest").textContent =
    takes.length ? "最近一次练习：" + whenOf(takes[takes.length - 1].madeAt) : "还没有练习记录";
  document.getElementById("note").textContent =
    log.inMemory ? "这个浏览器没有保存练习记录（存储被关闭或已满）。" : "";
  drawChart(takes, now);
  drawPassages(takes);
  await drawTakes(log, takes);
  document.body.dataset.shown = String(Date.now());
  return takes;
}

window.primerParents = (async () => {
  const log = new PrimerPracticeLog();
  document.getElementById("export").onclick = async () => {
    const a = el("a", { href: URL.createObjectURL(new Blob([csvOf(await log.takes())], { type: "text/csv" })),
                        download: "practice.csv" });
    document.body.append(a);
    a.click();
    a.remove();
  };
  await show(log);
  return { log, csv: async () => csvOf(await log.takes()) };
})();
