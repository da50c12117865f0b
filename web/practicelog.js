// The page's practice log: each take the child makes, kept with its passage, time, length
// and result, in the browser's IndexedDB (database "primer-practice": "takes" holds the
// records, "sounds" the 16-bit samples, by the take's id), each take one transaction.
//
// Bounds, kept in the same transaction as each take: the sound of the newest three takes of
// a passage and at most 64 MiB of sound in all, the oldest dropped first; a take marked kept
// is never dropped. A take whose sound is dropped keeps its record (the parents' page counts
// it), up to 100000 records, the oldest going first.
//
// Storage switched off (no IndexedDB, or the browser refuses it) or full: one line in the
// log, and the takes of this run are kept in memory under the same bounds; what the
// database already holds is never touched by a failed write.
"use strict";

class PrimerPracticeLog {
  static get limits() {
    return { takesPerPassage: 3, maxBytes: 64 * 1024 * 1024, maxRecords: 100000 };
  }

  // log(line): one line for the person running the app; now(): milliseconds since 1970;
  // indexedDB: the browser's (null for none).
  constructor({ log, now, indexedDB, limits } = {}) {
    this.log = log || ((line) => console.warn(line));
    this.now = now || (() => Date.now());
    this.idb = indexedDB === undefined ? window.indexedDB : indexedDB;
    this.limits = Object.assign({}, PrimerPracticeLog.limits, limits || {});
    this.db = null;
    this.memory = null;  // { records: [], sounds: Map } once takes go to memory
    this.nextMemoryId = -1;
    this.ready = null;
  }

  // Opens the database once; afterwards every call waits for it.
  open() {
    if (!this.ready) this.ready = this.openDatabase();
    return this.ready;
  }

  openDatabase() {
    return new Promise((resolve) => {
      let request;
      try {
        if (!this.idb) throw new Error("this browser keeps no IndexedDB");
        request = this.idb.open("primer-practice", 1);
      } catch (e) {
        this.toMemory("storage is switched off (" + e.message + ")");
        resolve(this);
        return;
      }
      request.onupgradeneeded = () => {
        const db = request.result;
        const takes = db.createObjectStore("takes", { keyPath: "id", autoIncrement: true });
        takes.createIndex("passage", "passage");
        db.createObjectStore("sounds");
      };
      request.onsuccess = () => {
        this.db = request.result;
        resolve(this);
      };
      request.onerror = () => {
        this.toMemory("storage is switched off (" + (request.error && request.error.name) + ")");
        resolve(this);
      };
      request.onblocked = () => {};
    });
  }

  toMemory(why) {
    if (!this.memory) {
      this.log("practice log: " + why + "; new takes are kept in memory for this run");
      this.memory = { records: [], sounds: new Map() };
    }
  }

  get inMemory() {
    return this.memory !== null;
  }

  // Which takes lose their sound and which records go, for `records` (the new one among
  // them): the same rule for the database and for memory.
  static bound(records, limits) {
    const newest = records.slice().sort((a, b) => b.madeAt - a.madeAt || b.id - a.id);
    const silence = new Set();
    const seen = new Map();
    for (const r of newest) {
      if (!r.bytes) continue;
      const n = (seen.get(r.passage) || 0) + 1;
      seen.set(r.passage, n);
      if (n > limits.takesPerPassage && !r.kept) silence.add(r.id);
    }
    let total = 0;
    for (const r of newest) if (r.bytes && !silence.has(r.id)) total += r.bytes;
    for (let i = newest.length - 1; i >= 0 && total > limits.maxBytes; --i) {
      const r = newest[i];
      if (!r.bytes || r.kept || silence.has(r.id)) continue;
      silence.add(r.id);
      total -= r.bytes;
    }
    const gone = new Set();
    let count = records.length;
    for (let i = newest.length - 1; i >= 0 && count > limits.maxRecords; --i) {
      const r = newest[i];
      if (r.bytes && !silence.has(r.id)) continue;
      gone.add(r.id);
      --count;
    }
    return { silence, gone };
  }

  // Keeps a take (Int16Array at `rate` Hz); its id, or null when kept takes alone fill the
  // bound (said in the log).
  async keep(passage, samples, rate, verdict) {
    await this.open();
    const record = {
      passage,
      madeAt: this.now(),
      seconds: samples.length / rate,
      rate,
      kept: false,
      verdict: verdict || null,
      bytes: samples.byteLength,
    };
    if (!this.memory) {
      try {
        return await this.keepInDatabase(record, samples);
      } catch (e) {
        if (e && e.refused) return null;
        const name = e && e.name;
        this.toMemory(name === "QuotaExceededError" ? "the browser's storage is full"
                                                    : "cannot be written (" + (name || e) + ")");
      }
    }
    return this.keepInMemory(record, samples);
  }

  keepInDatabase(record, samples) {
    return new Promise((resolve, reject) => {
      const tx = this.db.transaction(["takes", "sounds"], "readwrite");
      const takes = tx.objectStore("takes");
      const sounds = tx.objectStore("sounds");
      let id = null;
      let refused = false;
      const added = takes.add(record);
      added.onsuccess = () => {
        id = added.result;
        record.id = id;
        sounds.put(samples.slice().buffer, id);
        const all = takes.getAll();
        all.onsuccess = () => {
          const { silence, gone } = PrimerPracticeLog.bound(all.result, this.limits);
          if (silence.has(id)) {
            refused = true;
            tx.abort();
            return;
          }
          for (const r of all.result) {
            if (gone.has(r.id)) {
              takes.delete(r.id);
              sounds.delete(r.id);
            } else if (silence.has(r.id)) {
              takes.put(Object.assign({}, r, { bytes: 0 }));
              sounds.delete(r.id);
            }
          }
        };
      };
      tx.oncomplete = () => resolve(id);
      tx.onabort = () => {
        if (refused) {
          this.log("practice log: kept takes fill the store; this take is not kept");
          reject({ refused: true });
        } else {
          reject(tx.error || new Error("aborted"));
        }
      };
    });
  }

  keepInMemory(record, samples) {
    const m = this.memory;
    record.id = this.nextMemoryId--;
    m.records.push(record);
    m.sounds.set(record.id, samples.slice());
    const { silence, gone } = PrimerPracticeLog.bound(m.records, this.limits);
    if (silence.has(record.id)) {
      m.records.pop();
      m.sounds.delete(record.id);
      this.log("practice log: kept takes fill the store; this take is not kept");
      return null;
    }
    for (const r of m.records) if (silence.has(r.id) || gone.has(r.id)) {
      r.bytes = 0;
      m.sounds.delete(r.id);
    }
    m.records = m.records.filter((r) => !gone.has(r.id));
    return record.id;
  }

  request(store, mode, make) {
    return new Promise((resolve, reject) => {
      const tx = this.db.transaction(store, mode);
      const r = make(tx.objectStore(store));
      let value;
      if (r) r.onsuccess = () => { value = r.result; };
      tx.oncomplete = () => resolve(value);
      tx.onabort = tx.onerror = () => reject(tx.error);
    });
  }

  // Every take, the database's and this run's, oldest first.
  async takes() {
    await this.open();
    let all = [];
    if (this.db) {
      try {
        all = await this.request("takes", "readonly", (s) => s.getAll());
      } catch (e) {
        this.log("practice log: cannot be read (" + (e && e.name) + ")");
      }
    }
    if (this.memory) all = all.concat(this.memory.records.map((r) => Object.assign({}, r)));
    return all.sort((a, b) => a.madeAt - b.madeAt || a.id - b.id);
  }

  // A take's samples (Int16Array), or null.
  async sound(id) {
    await this.open();
    if (id < 0) return this.memory && this.memory.sounds.has(id) ? this.memory.sounds.get(id) : null;
    if (!this.db) return null;
    const buffer = await this.request("sounds", "readonly", (s) => s.get(id));
    return buffer ? new Int16Array(buffer) : null;
  }

  // The newest take of `passage` that has its sound: { samples, rate }, or null.
  async latest(passage) {
    const takes = (await this.takes()).filter((t) => t.passage === passage && t.bytes > 0);
    if (!takes.length) return null;
    const t = takes[takes.length - 1];
    const samples = await this.sound(t.id);
    return samples ? { samples, rate: t.rate } : null;
  }

  async change(id, edit) {
    await this.open();
    if (id < 0 || !this.db) {
      const r = this.memory && this.memory.records.find((x) => x.id === id);
      if (!r || !edit(r)) return false;
      if (!r.bytes) this.memory.sounds.delete(id);
      return true;
    }
    return new Promise((resolve) => {
      const tx = this.db.transaction(["takes", "sounds"], "readwrite");
      const takes = tx.objectStore("takes");
      let done = false;
      const got = takes.get(id);
      got.onsuccess = () => {
        const r = got.result;
        if (!r || !edit(r)) return;
        takes.put(r);
        if (!r.bytes) tx.objectStore("sounds").delete(id);
        done = true;
      };
      tx.oncomplete = () => resolve(done);
      tx.onabort = tx.onerror = () => resolve(false);
    });
  }

  // Gives a kept take the verdict judged after it was kept; false for an unknown one.
  setVerdict(id, verdict) {
    return this.change(id, (r) => {
      r.verdict = verdict;
      return true;
    });
  }

  // Marks a take kept (no bound drops it) or not; false for an unknown one.
  setKept(id, kept) {
    return this.change(id, (r) => {
      if (!r.bytes) return false;
      r.kept = kept;
      return true;
    });
  }

  // Deletes a take's sound; its record stays. False when it has none.
  dropSound(id) {
    return this.change(id, (r) => {
      if (!r.bytes) return false;
      r.bytes = 0;
      r.kept = false;
      return true;
    });
  }
}
