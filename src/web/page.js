// Starts the game in the page: the flags from the query string, the loading bar, the saves in
// IndexedDB, the lock that lets one tab write them, and what scripts and tests may read.
"use strict";

(function () {
  const dataFolder = "/data";
  const lockWaitMs = 1500;
  const loading = document.getElementById("loading");
  const bar = loading.querySelector(".fill");
  const label = loading.querySelector(".text");
  const canvas = document.getElementById("canvas");

  // ?press=home.newCircuit&type=Lamp&simulate becomes --press home.newCircuit --type Lamp
  // --simulate, in order; a key may also be written with its dashes.
  function launchArguments() {
    const args = [];
    for (const [key, value] of new URLSearchParams(location.search)) {
      args.push(key.startsWith("--") ? key : "--" + key);
      if (value !== "") args.push(value);
    }
    // A teacher's link, ...#level=CODE, opens that level.
    if (location.hash.startsWith("#level=") && !args.includes("--play-code")) {
      args.push("--play-code", decodeURIComponent(location.hash.slice(1)));
    }
    const touch = matchMedia("(pointer: coarse)").matches && !matchMedia("(pointer: fine)").matches;
    if (touch && !args.includes("--touch")) args.push("--touch");
    if (!args.includes("--size")) args.push("--size", `${Math.max(64, innerWidth)}x${Math.max(64, innerHeight)}`);
    return args;
  }

  // Bytes of the two wasm files and the data file, for one bar.
  const progress = { "voltwork.wasm": [0, 0], "ngspice.wasm": [0, 0], data: [0, 0] };
  function showProgress() {
    const parts = Object.values(progress);
    const done = parts.reduce((sum, p) => sum + p[0], 0);
    const total = parts.reduce((sum, p) => sum + p[1], 0);
    if (total > 0) bar.style.width = `${Math.min(100, (100 * done) / total).toFixed(1)}%`;
  }

  async function fetchWithProgress(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status}`);
    const total = Number(response.headers.get("Content-Length")) || 0;
    const counted = progress[url];
    counted[1] = total;
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      counted[0] = received;
      if (!total) counted[1] = received;
      showProgress();
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const c of chunks) { bytes.set(c, at); at += c.length; }
    return bytes;
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${src} did not load`));
      document.body.appendChild(script);
    });
  }

  // ngspice is a module of its own: compiled once here, it gives the game a fresh instance
  // whenever the solver starts, and again after the solver's controlled exit.
  async function loadSolver() {
    const [bytes] = await Promise.all([fetchWithProgress("ngspice.wasm"), loadScript("ngspice.js")]);
    return { create: window.createVoltworkNgspice, wasm: await WebAssembly.compile(bytes) };
  }

  // A save is written by the game as a temporary file renamed over the old one: once the rename
  // is done, the page copies what changed to IndexedDB in one transaction, so a tab closed at any
  // moment leaves the old or the new record there. Only the tab holding the lock writes.
  let persisting = false;
  let persistAgain = false;
  function persist() {
    if (!Module.saveLockHeld) return;
    if (persisting) { persistAgain = true; return; }
    persisting = true;
    FS.syncfs(false, (error) => {
      persisting = false;
      if (error) console.error("voltwork: the saves could not be copied to IndexedDB", error);
      if (persistAgain) { persistAgain = false; persist(); }
      else window.voltwork.persisted += 1;
    });
  }
  function schedulePersist(path) {
    if (path.startsWith(dataFolder + "/") && !path.endsWith(".log")) setTimeout(persist, 0);
  }

  // Files named by --load are fetched from the page's own address into the page's file system.
  async function fetchLaunchFiles(args) {
    for (let i = 0; i + 1 < args.length; ++i) {
      if (args[i] !== "--load" || args[i + 1].startsWith("/")) continue;
      const response = await fetch(args[i + 1]);
      if (!response.ok) throw new Error(`${args[i + 1]}: ${response.status}`);
      const name = "/launch/" + args[i + 1].split("/").pop();
      FS.mkdirTree("/launch");
      FS.writeFile(name, new Uint8Array(await response.arrayBuffer()));
      args[i + 1] = name;
    }
  }

  function failed(message) {
    loading.style.display = "";
    loading.classList.add("failed");
    label.textContent = "Voltwork could not start: " + message;
  }

  // Browsers let sound start only inside an event a gesture sends, and a touch's start is not
  // one in Chrome (SDL tries there once, and gives up): the page asks again at each tap, click
  // or key until the game's sound runs.
  const gestureEnds = ["pointerup", "touchend", "mousedown", "keydown"];
  function resumeSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (context.state === "suspended") context.resume();
    else if (context.state === "running") {
      for (const type of gestureEnds) document.removeEventListener(type, resumeSound, true);
    }
  }
  for (const type of gestureEnds) document.addEventListener(type, resumeSound, true);

  const args = launchArguments();
  // The game's wasm and ngspice's download and compile side by side; the game's main waits
  // for the solver as it waits for the saves.
  const solverReady = loadSolver();

  const Module = {
    canvas,
    arguments: args,
    saveLockHeld: false,
    persist,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    setStatus: (text) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) { progress.data = [Number(m[1]), Number(m[2])]; showProgress(); }
    },
    onGameStarted: () => { loading.style.display = "none"; canvas.focus(); window.voltwork.started = true; },
    onScriptDone: (exitCode, error) => { window.voltwork.script = { exitCode, error }; },
    onGameFailed: (message) => failed(message),
    onAbort: (what) => failed(String(what)),
    preRun: [() => {
      FS.mkdir(dataFolder);
      FS.mount(IDBFS, {}, dataFolder);
      addRunDependency("saves");
      const ready = [
        new Promise((resolve) => FS.syncfs(true, (error) => {
          if (error) console.error("voltwork: the saves could not be read from IndexedDB", error);
          resolve();
        })),
        // One tab writes the saves; the others are told, as a second desktop window is. A
        // reloaded page waits a moment for the page it replaces to let go.
        navigator.locks
          ? new Promise((resolve) => {
              navigator.locks.request("voltwork-saves", { signal: AbortSignal.timeout(lockWaitMs) }, () => {
                Module.saveLockHeld = true;
                resolve();
                return new Promise(() => {});  // held until the tab closes
              }).catch(() => resolve());
            })
          : Promise.resolve().then(() => { Module.saveLockHeld = true; }),
        fetchLaunchFiles(args),
        solverReady.then((source) => { Module.ngspice = source; }),
      ];
      Promise.all(ready).then(() => {
        // Every change to the saves ends in one of these: a rename over the old file, a
        // removal, a new folder.
        for (const [name, pathAt] of [["rename", 1], ["unlink", 0], ["rmdir", 0], ["mkdir", 0]]) {
          const original = FS[name];
          FS[name] = function (...callArgs) {
            const result = original.apply(this, callArgs);
            schedulePersist(String(callArgs[pathAt]));
            return result;
          };
        }
        removeRunDependency("saves");
      }, (error) => failed(String(error)));
    }],
  };
  window.Module = Module;

  // What the page's scripts and tests may read: the interface as --ui-dump writes it, and the
  // simulation's readings of the parts.
  window.voltwork = {
    started: false,
    script: null,
    uiDump: () => JSON.parse(Module.UTF8ToString(Module._voltwork_ui_dump())),
    readings: () => JSON.parse(Module.UTF8ToString(Module._voltwork_readings())),
    worldToPage: (x, y) => JSON.parse(Module.UTF8ToString(Module._voltwork_world_to_page(x, y))),
    // How many times the saves reached IndexedDB since the page opened.
    persisted: 0,
    persist,
  };

  fetchWithProgress("voltwork.wasm").then((bytes) => {
    Module.wasmBinary = bytes;
    return loadScript("voltwork.js");
  }).catch((error) => failed(String(error)));
})();
