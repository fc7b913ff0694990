// The page's figures in headless Chromium with software GL (SwiftShader), printed, not judged:
// the two wasm files' gzip size, page load to the home screen, the cost of a fresh ngspice
// instance (the solver's restart after a controlled exit), the frame time of a running
// 200-part board, and the main thread's share at rest on the home screen.
//   node bench/web_bench.mjs PAGE_URL PAGE_FOLDER
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { createRequire } from "node:module";

// playwright-core is installed for the page's test, in tests/web.
const { chromium } = createRequire(new URL("../tests/web/package.json", import.meta.url))("playwright-core");

const [pageUrl, pageFolder] = process.argv.slice(2);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const chromiumPath = process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();

// 100 loops of a 9 V battery and a 220 ohm resistor, ten to a row: 200 parts and 500 wires, as
// the desktop's frame benchmark draws.
function loopsCircuit(loops, originX, originY) {
  const at = (x, y) => ({ x: x + 0.5, y: y + 0.5, z: 0.0 });
  const json = (o) => JSON.stringify(o).replace(/"z":0/g, '"z":0.0');
  const parts = [];
  const add = (x, y, type) => parts.push("ADD_ELEMENT#" + json({ commandType: 2, elemPosition: at(x, y), elementType: type }));
  const draw = (a, b) => parts.push("DRAW#" + json({ commandType: 0, startPosition: at(...a), endPosition: at(...b) }));
  for (let i = 0; i < loops; ++i) {
    const x = originX + (i % 10) * 8, y = originY + Math.floor(i / 10) * 6;
    add(x, y, 1);
    add(x, y + 3, 4);
    draw([x + 1, y], [x + 4, y]);
    draw([x + 4, y], [x + 4, y + 3]);
    draw([x + 4, y + 3], [x + 1, y + 3]);
    draw([x - 1, y + 3], [x - 3, y + 2]);
    draw([x - 3, y + 2], [x - 1, y]);
  }
  return parts.join("|");
}

const profile = mkdtempSync(join(tmpdir(), "voltwork-bench-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath,
  headless: true,
  viewport: { width: 1280, height: 720 },
  args: ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic"],
});
const page = context.pages()[0] ?? (await context.newPage());
try {
  const sizes = ["voltwork.wasm", "ngspice.wasm"].map((name) => {
    const bytes = readFileSync(join(pageFolder, name));
    return { name, raw: bytes.length / 1e6, gzip: gzipSync(bytes, { level: 9 }).length / 1e6 };
  });
  const total = sizes.reduce((sum, s) => sum + s.gzip, 0);
  console.log(`web_bench: wasm ${sizes.map((s) => `${s.name} ${s.raw.toFixed(2)} MB (gzip ${s.gzip.toFixed(2)} MB)`).join(", ")}; ` +
              `gzip together ${total.toFixed(2)} MB (goal <= 3 MB)`);

  const loads = [];
  for (let i = 0; i < 5; ++i) {
    await page.goto(pageUrl);
    await page.waitForFunction(() => window.voltwork?.started, null, { timeout: 60000 });
    // The first frame of the home screen is drawn on the next display frame.
    loads.push(await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done(performance.now())))));
  }
  console.log(`web_bench: page load to the home screen, median of 5: ${median(loads).toFixed(0)} ms (goal <= 1000 ms)`);

  // A fresh instance of the compiled ngspice module and its initialisation, as the game makes
  // one when the solver starts again.
  const restarts = await page.evaluate(() => {
    const source = window.Module.ngspice;
    const times = [];
    for (let i = 0; i < 9; ++i) {
      const start = performance.now();
      const instance = {
        instantiateWasm: (imports, done) => {
          const made = new WebAssembly.Instance(source.wasm, imports);
          done(made, source.wasm);
          return made.exports;
        },
        voltworkReport: () => {},
      };
      source.create(instance);
      instance._voltwork_ngspice_init();
      times.push(performance.now() - start);
    }
    return times;
  });
  console.log(`web_bench: a fresh ngspice instance, started, median of ${restarts.length}: ${median(restarts).toFixed(1)} ms`);

  await page.waitForTimeout(2000);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const taskSeconds = async () =>
    (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const restSeconds = 5;
  const before = await taskSeconds();
  await page.waitForTimeout(restSeconds * 1000);
  const share = (100 * ((await taskSeconds()) - before)) / restSeconds;
  console.log(`web_bench: main thread at rest on the home screen: ${share.toFixed(1)} % (goal <= 5 %)`);

  await page.route("**/bench/board.txt", (route) => route.fulfill({ body: loopsCircuit(100, 20, 120) }));
  await page.goto(pageUrl + "?load=bench/board.txt&simulate&seconds=3");
  await page.waitForFunction(() => window.voltwork?.script !== null && window.voltwork?.script !== undefined, null, { timeout: 120000 });
  // The game's share of a frame (its turn of the loop, issuing the GL calls), and the time from
  // one displayed frame to the next (which includes the software GL's drawing).
  const { turns, intervals } = await page.evaluate(() => new Promise((done) => {
    const turns = [], intervals = [];
    let start = 0, previous = 0;
    window.Module.preMainLoop = () => {
      start = performance.now();
      if (previous) intervals.push(start - previous);
      previous = start;
    };
    window.Module.postMainLoop = () => { turns.push(performance.now() - start); };
    setTimeout(() => done({ turns, intervals }), 4000);
  }));
  const parts = (await page.evaluate(() => window.voltwork.readings())).length;
  if (process.env.BENCH_SHOT) await page.screenshot({ path: process.env.BENCH_SHOT });
  console.log(`web_bench: running ${parts}-part board: the game's turn per frame, median of ${turns.length}: ` +
              `${median(turns).toFixed(2)} ms (goal <= 8 ms); frame to frame: ${median(intervals).toFixed(1)} ms`);
} finally {
  await context.close();
  rmSync(profile, { recursive: true, force: true });
}
