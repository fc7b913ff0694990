// The page in headless Chromium, played by real clicks on its canvas as a new player would:
// home, a new named circuit, a lamp built and lit, the solver back after ngspice's controlled
// exit, saved, the page reloaded and the circuit opened again; the first challenge solved and
// its progress kept over a reload; the numbers of docs/lit-circuit.txt as the desktop's
// voltwork-cli gives them; a damaged save set aside; a second tab; a phone; levels from a level
// server on another origin; a Spanish browser.
//   node tests/web/journey.mjs PAGE_URL CLI_REPORT.json LEVEL_SERVER
// CLI_REPORT.json is `voltwork-cli simulate docs/lit-circuit.txt`'s output; LEVEL_SERVER is the
// desktop build's voltwork-level-server. Chromium is Debian's, found on PATH or in CHROMIUM.
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";

const [pageUrl, cliReportPath, levelServerPath] = process.argv.slice(2);
const root = new URL("../../", import.meta.url).pathname;
const chromiumPath = process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();

// Software WebGL, and none of the background traffic a closed network refuses.
const chromiumArgs = ["--enable-unsafe-swiftshader", "--disable-background-networking",
                      "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic"];
const profile = mkdtempSync(join(tmpdir(), "voltwork-chromium-"));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath,
  headless: true,
  viewport: { width: 1280, height: 720 },
  args: chromiumArgs,
});
const page = context.pages()[0] ?? (await context.newPage());
const problems = [];
page.on("pageerror", (e) => problems.push(e.message));

async function open(query = "") {
  await page.goto(pageUrl + query);
  await page.waitForFunction(() => window.voltwork?.started, null, { timeout: 60000 });
}
const dump = () => page.evaluate(() => window.voltwork.uiDump());
const pixelsPerPoint = () => page.evaluate(() => {
  const c = document.getElementById("canvas");
  return c.width / c.clientWidth;
});

// Waits until the named control is on the top screen, enabled and at rest (a dialog slides in);
// answers its centre in CSS pixels.
async function control(name, timeout = 10000) {
  const until = Date.now() + timeout;
  let last = null;
  for (;;) {
    const d = await dump();
    const c = d.controls.find((x) => (name instanceof RegExp ? name.test(x.name) : x.name === name));
    const rect = c ? JSON.stringify(c.rect) : null;
    const still = rect !== null && rect === last;
    last = rect;
    if (c && c.enabled && still) {
      const pps = await pixelsPerPoint();
      return { x: (c.rect[0] + c.rect[2] / 2) / pps, y: (c.rect[1] + c.rect[3] / 2) / pps };
    }
    if (Date.now() > until) throw new Error(`${name} never appeared (screen ${d.screen}: ${d.controls.map((x) => x.name).join(" ")})`);
    await page.waitForTimeout(100);
  }
}
async function click(name) {
  const at = await control(name);
  await page.mouse.click(at.x, at.y);
  await page.waitForTimeout(400);
}
async function screen(name, timeout = 10000) {
  await page.waitForFunction((n) => window.voltwork.uiDump().screen === n, name, { timeout });
}
const worldPoint = (x, y) => page.evaluate(([a, b]) => window.voltwork.worldToPage(a, b), [x, y]);
async function tapWorld(x, y) {
  const [px, py] = await worldPoint(x, y);
  await page.mouse.click(px, py);
  await page.waitForTimeout(300);
}
async function dragWorld(from, to) {
  const [x0, y0] = await worldPoint(...from);
  const [x1, y1] = await worldPoint(...to);
  await page.mouse.move(x0, y0);
  await page.mouse.down();
  await page.mouse.move(x1, y1, { steps: 8 });
  await page.mouse.up();
  await page.waitForTimeout(300);
}
// The brightest red around a board point, from the canvas's pixels.
async function redAround(x, y) {
  const [px, py] = await worldPoint(x, y);
  const shot = await page.screenshot({ clip: { x: px - 30, y: py - 30, width: 60, height: 60 } });
  const decoded = await page.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, img.width, img.height).data;
    let lit = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] > 200 && d[i + 1] < 140 && d[i + 2] < 140) lit += 1;
    return lit;
  }, shot.toString("base64"));
  return decoded;
}
async function persisted(before) {
  await page.waitForFunction((n) => window.voltwork.persisted > n, before, { timeout: 10000 });
}
const persistCount = () => page.evaluate(() => window.voltwork.persisted);

// The address a level server started with --port 0 names on its first line.
const serverAddress = (server) => new Promise((resolve, reject) => {
  let said = "";
  server.stdout.on("data", (chunk) => {
    said += chunk;
    const found = /http:\/\/[0-9.:]+/.exec(said);
    if (found) resolve(found[0]);
  });
  server.on("exit", (code) => reject(new Error(`the level server ended (${code}): ${said}`)));
  setTimeout(() => reject(new Error(`the level server gave no address: ${said}`)), 15000);
});

const step = async (what, fn) => {
  const t = Date.now();
  await fn();
  console.log(`web: ${what} (${Date.now() - t} ms)`);
};

try {
  await step("home, New Circuit with a name", async () => {
    await open();
    await screen("home");
    const d = await dump();
    assert.ok(!d.controls.some((c) => c.name === "home.quit"), "a page has no Quit");
    await click("home.newCircuit");
    await click("dialog.input");
    await page.keyboard.type("Lamp");
    await click("dialog.confirm");
    await screen("board");
  });

  // The lamp of docs/lit-circuit.txt: a battery, a resistor and an LED joined in one loop.
  const led = [21.5, 194.5];
  await step("a lamp built by clicks and drags", async () => {
    for (const [part, x, y] of [["BATTERY_9V", 21.5, 188.5], ["RESISTOR", 21.5, 191.5], ["LED", ...led]]) {
      await click("tool.addElement");
      await click(`component.${part}`);
      await tapWorld(x, y);
    }
    await click("tool.lineDraw");
    for (const [a, b] of [[[22.5, 188.5], [22.5, 191.5]], [[20.5, 191.5], [20.5, 194.5]], [[22.5, 194.5], [24.5, 194.5]],
                          [[24.5, 194.5], [24.5, 186.5]], [[24.5, 186.5], [20.5, 186.5]], [[20.5, 186.5], [20.5, 188.5]]]) {
      await dragWorld(a, b);
    }
    const board = (await dump()).board;
    assert.equal(board.elements.length, 3, JSON.stringify(board.elements));
    assert.equal(board.wires.length, 6, JSON.stringify(board.wires));
  });

  await step("simulated: the LED lights on the canvas", async () => {
    const dark = await redAround(...led);
    await click("simulate");
    await page.waitForFunction(() => window.voltwork.uiDump().board.elements.some((e) => e.type === "LED" && e.lit), null, { timeout: 15000 });
    await page.waitForTimeout(500);
    const lit = await redAround(...led);
    assert.ok(lit > dark + 50, `bright red pixels around the LED: ${dark} before, ${lit} lit`);
    await click("simulate");
  });

  // ngspice's controlled exit, as after a fatal error: the next simulation runs on a fresh
  // instance of ngspice's module, on the same board, without a reload.
  await step("the solver back after its controlled exit", async () => {
    await page.evaluate(() => {
      const exited = window.Module.ngspice.instance;
      exited.voltworkCommand(new TextEncoder().encode("quit"));
      window.exitedSolver = exited;
    });
    await click("simulate");
    await page.waitForFunction(() => window.voltwork.uiDump().board.elements.some((e) => e.type === "LED" && e.lit), null, { timeout: 15000 });
    assert.ok(await page.evaluate(() => window.Module.ngspice.instance !== window.exitedSolver), "a fresh instance solved");
    const d = await dump();
    assert.equal(d.board.elements.length, 3);
    assert.equal(d.board.wires.length, 6);
    assert.deepEqual(d.notifications, []);
    await click("simulate");
  });

  await step("saved, the page reloaded, Load Circuit opens it", async () => {
    const before = await persistCount();
    await click("save");
    await persisted(before);
    await open();
    await screen("home");
    await click("home.loadCircuit");
    await click(/^circuits\.open\..*Lamp$/);  // saved circuits are named by date and name
    await screen("board");
    const board = (await dump()).board;
    assert.match(board.circuitName, /Lamp$/);
    assert.deepEqual(board.elements.map((e) => e.type).sort(), ["BATTERY_9V", "LED", "RESISTOR"]);
    assert.equal(board.wires.length, 6);
  });

  await step("the first challenge solved, its progress kept over a reload", async () => {
    await open();
    await click("home.challenges");
    await click("levels.1");
    await click("instructions.close");
    // The closed loop the level asks for, drawn inside the cells its framing shows (a mouse
    // cannot press outside the page): the battery at 2.5,190.5 and R1 at 6.5,190.5.
    await click("tool.lineDraw");
    for (const [a, b] of [[[3.5, 190.5], [3.5, 188.5]], [[3.5, 188.5], [5.5, 188.5]], [[5.5, 188.5], [5.5, 190.5]],
                          [[1.5, 190.5], [1.5, 192.5]], [[1.5, 192.5], [7.5, 192.5]], [[7.5, 192.5], [7.5, 190.5]]]) {
      await dragWorld(a, b);
    }
    const before = await persistCount();
    await click("simulate");
    await screen("status", 15000);
    assert.equal((await dump()).level.passed, true);
    await persisted(before);
    await open();
    await click("home.challenges");
    await control("levels.2");  // open only once level 1 is passed
  });

  await step("the page's numbers for docs/lit-circuit.txt are the desktop's", async () => {
    const cli = JSON.parse(readFileSync(cliReportPath, "utf8")).elements;
    await page.route("**/launch/lit-circuit.txt", (route) =>
      route.fulfill({ body: readFileSync(join(root, "docs/lit-circuit.txt"), "utf8") }));
    await open("?load=launch/lit-circuit.txt&simulate&seconds=6");
    await page.waitForFunction(() => window.voltwork.script !== null);
    const readings = await page.evaluate(() => window.voltwork.readings());
    assert.equal(readings.length, cli.length);
    for (const [i, r] of readings.entries()) {
      const c = cli[i];
      assert.deepEqual([r.id, r.type, r.lit], [c.id, c.type, c.lit]);
      assert.equal(r.voltage, c.voltage, `${c.type} ${c.id} voltage`);
      assert.equal(r.current, c.current, `${c.type} ${c.id} current`);
    }
  });

  // A code of the first version and one of today's.
  await step("a teacher's link opens its level", async () => {
    for (const [file, parts] of [["level2.code", 3], ["level13.code", 5]]) {
      const code = readFileSync(join(root, "tests/sharing", file), "utf8").trim();
      await page.goto("about:blank");
      await open("#level=" + code);
      await screen("instructions");
      // The parts are placed one by one under the loading overlay.
      await page.waitForFunction(
        (n) => window.voltwork.uiDump().level?.criteria.length === n, parts, { timeout: 10000 });
      const d = await dump();
      assert.ok(d.texts.some((t) => t.text === "Shared level"), `${file}: the shared level`);
    }
  });

  await step("a damaged save is set aside and said", async () => {
    await open();
    const before = await persistCount();
    // Both copies of the record damaged, as a browser that lost part of its storage leaves them.
    await page.evaluate(() => {
      for (const name of ["data.txt", "data-raw.txt"]) window.Module.FS.writeFile("/data/SaveData/" + name, "{ not a save");
      window.voltwork.persist();
    });
    await persisted(before);
    await open();
    await screen("home");
    const d = await dump();
    const said = JSON.stringify(d.notifications);
    assert.match(said, /Your save could not be read\. It was kept as data(-raw)?-unreadable-/, said);
    const files = await page.evaluate(() => window.Module.FS.readdir("/data/SaveData"));
    assert.ok(files.some((n) => n.includes("-unreadable-")), files.join(" "));
    // The fresh record reaches IndexedDB before the next page opens.
    await page.waitForFunction(() => window.voltwork.persisted > 0, null, { timeout: 10000 });
  });

  await step("a second tab on the same saves says it keeps nothing", async () => {
    await open();
    const second = await context.newPage();
    await second.goto(pageUrl);
    await second.waitForFunction(() => window.voltwork?.started, null, { timeout: 60000 });
    const said = await second.evaluate(() => window.voltwork.uiDump().notifications);
    assert.ok(said.includes("Another Voltwork window is using this save; changes here will not be kept."),
              JSON.stringify(said));
    assert.deepEqual(await page.evaluate(() => window.voltwork.uiDump().notifications), []);
    await second.close();
  });

  await step("a phone: sound from the first tap, touch controls, pinch and two-finger pan, turned sideways", async () => {
    // Sound only after a gesture, as browsers allow it (playwright's default lets a page play at
    // once, and its own evaluations count as gestures: this step reads the page through CDP).
    const browser = await chromium.launch({
      executablePath: chromiumPath, headless: true, args: [...chromiumArgs, "--autoplay-policy=document-user-activation-required"],
      ignoreDefaultArgs: ["--autoplay-policy=no-user-gesture-required"],
    });
    const phone = await browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    const p = await phone.newPage();
    p.on("pageerror", (e) => problems.push(e.message));
    const cdp = await phone.newCDPSession(p);
    const read = async (expression) => (await cdp.send("Runtime.evaluate",
      { expression: `JSON.stringify(${expression})`, returnByValue: true })).result.value ?? "null";
    const readJson = async (expression) => JSON.parse(await read(expression));
    const until = async (expression, what, timeout = 10000) => {
      for (const end = Date.now() + timeout; Date.now() < end; await p.waitForTimeout(100)) {
        if (await readJson(expression)) return;
      }
      throw new Error(`${what}: ${await read("window.Module?.SDL2?.audioContext?.state")}`);
    };
    await p.goto(pageUrl);
    await until("window.voltwork?.started === true", "the page never started", 60000);
    const canvasSize = () => readJson(`(() => {
      const c = document.getElementById("canvas");
      return [c.width, c.height, c.clientWidth, c.clientHeight];
    })()`);
    assert.deepEqual(await canvasSize(), [1170, 2532, 390, 844]);
    const phoneDump = () => readJson("window.voltwork.uiDump()");
    const ppp = 3;
    const rectOf = async (name) => {
      for (let i = 0; i < 100; ++i) {
        const c = (await phoneDump()).controls.find((x) => x.name === name);
        if (c && c.enabled) return c.rect.map((v) => v / ppp);
        await p.waitForTimeout(100);
      }
      throw new Error(`${name} never appeared on the phone`);
    };
    const tap = async (name) => {
      await p.waitForTimeout(400);
      const r = await rectOf(name);
      await p.touchscreen.tap(r[0] + r[2] / 2, r[1] + r[3] / 2);
      await p.waitForTimeout(400);
    };
    await p.waitForTimeout(500);
    assert.notEqual(await readJson("window.Module.SDL2?.audioContext?.state"), "running", "no sound before the first tap");
    // A tap on New Circuit, then the board with the touch controls.
    await tap("home.newCircuit");
    await until("window.Module.SDL2?.audioContext?.state === 'running'", "no sound after the first tap", 5000);
    await tap("dialog.confirm");
    await rectOf("moveScreen");

    // Two fingers on the board, as the touch screen sends them: spread apart they zoom in (fewer
    // cells in view), moved together they pan (the same cells' count, shifted).
    const fingers = (type, points) => cdp.send("Input.dispatchTouchEvent",
      { type, touchPoints: points.map(([x, y], i) => ({ x, y, id: i + 1, radiusX: 4, radiusY: 4, force: 1 })) });
    const twoFingers = async (from, to) => {
      await fingers("touchStart", from);
      for (let i = 1; i <= 10; ++i) {
        await fingers("touchMove", from.map(([x, y], f) => [x + ((to[f][0] - x) * i) / 10, y + ((to[f][1] - y) * i) / 10]));
        await p.waitForTimeout(20);
      }
      await fingers("touchEnd", []);
      await p.waitForTimeout(300);
    };
    const view = async () => (await phoneDump()).board.view;
    const [cx, cy] = [195, 420];
    const before = await view();
    await twoFingers([[cx - 40, cy], [cx + 40, cy]], [[cx - 100, cy], [cx + 100, cy]]);
    const zoomed = await view();
    assert.ok(zoomed[2] - zoomed[0] < before[2] - before[0], `cells in view across: ${before} before the pinch, ${zoomed} after`);
    // Well over a cell at this zoom each way, so the cells in view must change.
    await twoFingers([[cx - 125, cy - 75], [cx - 25, cy - 75]], [[cx + 25, cy + 75], [cx + 125, cy + 75]]);
    const panned = await view();
    assert.equal(panned[2] - panned[0], zoomed[2] - zoomed[0], `the pan kept the zoom: ${zoomed}, then ${panned}`);
    assert.ok(panned[0] < zoomed[0] && panned[1] > zoomed[1],
              `the board follows the fingers right and down: ${zoomed}, then ${panned}`);
    assert.equal((await phoneDump()).board.elements.length, 0, "the gestures placed nothing");

    // Held sideways: the canvas follows at once.
    await p.setViewportSize({ width: 844, height: 390 });
    await p.waitForFunction(() => document.getElementById("canvas").width === 844 * 3, null, { timeout: 5000 });
    await rectOf("moveScreen");
    await browser.close();
  });

  // The cloud's five levels, a newer set than the packaged one, reach the page through the
  // browser's own HTTP when the level server lets the page's origin read; when it lets only
  // another origin in, the browser refuses the answer, and a server that never answers is given
  // up after the desktop's 10 s: the page plays on with its own levels.
  await step("cloud levels from a level server, as its cross-origin headers allow, and a silent one given up", async () => {
    const record = JSON.parse(readFileSync(join(root, "resources/levels.json"), "utf8"));
    const levels = {};
    for (let i = 0; i < 5; ++i) {
      const level = structuredClone(record.levels[i]);
      Object.assign(level, { levelNo: i + 1, locked: i !== 0 });
      level.circuitEntry.fileName = String(i + 1);
      levels[String(i).padStart(4, "0")] = level;
    }
    const cloud = JSON.stringify({ config: { levelVersion: record.levelVersion + 1, maxSupportedVersionForLevelUpdates: 0 }, levels });
    const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: chromiumArgs });
    const levelServer = (readers) => async () => {
      const work = mkdtempSync(join(tmpdir(), "voltwork-cloud-"));
      writeFileSync(join(work, "cloud.json"), cloud);
      const server = spawn(levelServerPath, ["--port", "0", "--data", join(work, "cloud.json"), ...readers],
                           { stdio: ["ignore", "pipe", "inherit"] });
      const stop = () => { server.kill(); rmSync(work, { recursive: true, force: true }); };
      return { url: await serverAddress(server).catch((e) => { stop(); throw e; }), stop };
    };
    // Takes every connection and says nothing.
    const silentServer = async () => {
      const held = [];
      const server = createServer((socket) => held.push(socket));
      await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
      return { url: `http://127.0.0.1:${server.address().port}`, stop: () => { held.forEach((s) => s.destroy()); server.close(); } };
    };
    const failed = "[csync]Configurations load  Failed";
    for (const { start, log, lastLevel, after } of [
      { start: levelServer([]), log: "[csync]Level Update Success", lastLevel: 5, after: 0 },
      { start: levelServer(["--cors-read", "http://levels.example.org"]), log: failed, lastLevel: record.levels.length, after: 0 },
      { start: silentServer, log: failed, lastLevel: record.levels.length, after: 9000 },
    ]) {
      const { url, stop } = await start();
      try {
        const p = await (await browser.newContext({ viewport: { width: 1280, height: 720 } })).newPage();
        p.on("pageerror", (e) => problems.push(e.message));
        const opened = Date.now();
        await p.goto(`${pageUrl}?cloud-url=${encodeURIComponent(url)}`);
        await p.waitForFunction((line) => window.voltwork?.started &&
          window.Module.FS.readFile("/data/voltwork.log", { encoding: "utf8" }).includes(line), log, { timeout: 20000, polling: 100 })
          .catch(async () => assert.fail(`no "${log}" in the log: ${await p.evaluate(() => window.Module.FS.readFile("/data/voltwork.log", { encoding: "utf8" }))}`));
        assert.ok(Date.now() - opened >= after, `"${log}" after ${Date.now() - opened} ms, not after ${after} ms or more`);
        const written = await p.evaluate(() => window.Module.FS.readFile("/data/voltwork.log", { encoding: "utf8" }));
        assert.ok(!written.includes(url), "the log holds the cloud's whole address");
        const pageDump = () => p.evaluate(() => window.voltwork.uiDump());
        const home = (await pageDump()).controls.find((c) => c.name === "home.challenges");
        await p.mouse.click(home.rect[0] + home.rect[2] / 2, home.rect[1] + home.rect[3] / 2);
        await p.waitForFunction(() => window.voltwork.uiDump().controls.some((c) => c.name === "levels.1"), null, { timeout: 10000 });
        const names = (await pageDump()).controls.map((c) => c.name);
        assert.ok(names.includes(`levels.${Math.min(lastLevel, 6)}`) && !names.includes(`levels.${lastLevel + 1}`),
                  `${log}: the levels listed are ${names.filter((n) => /^levels\.\d+$/.test(n)).join(" ")}`);
      } finally {
        stop();
      }
    }
    await browser.close();
  });

  // A level kept on a level server of another origin: the page shares it through the browser's
  // own HTTP (a preflighted PUT from the page's origin), and a link with the short code opens it.
  await step("a short code from a level server opens its level", async () => {
    const code = readFileSync(join(root, "tests/sharing/level2.code"), "utf8").trim();
    const work = mkdtempSync(join(tmpdir(), "voltwork-shared-"));
    const server = spawn(levelServerPath, ["--port", "0", "--database", join(work, "levels.sqlite3")],
                         { stdio: ["ignore", "pipe", "inherit"] });
    try {
      const url = await serverAddress(server);
      await page.goto("about:blank");
      await open();
      const shared = await page.evaluate(async ([at, body]) => {
        const answer = await fetch(at + "/shared.json", { method: "PUT", headers: { "Content-Type": "application/json" }, body });
        return answer.json();
      }, [url, JSON.stringify({ code })]);
      assert.match(shared.shortCode ?? JSON.stringify(shared), /^[2-9A-HJ-NP-Z]{8}$/);
      await page.goto("about:blank");
      await open(`?cloud-url=${encodeURIComponent(url)}#level=${shared.shortCode.toLowerCase()}`);
      await screen("instructions", 20000);
      const d = await dump();
      assert.ok(d.texts.some((t) => t.text === "Shared level"), "the level is the shared one");
    } finally {
      server.kill();
      rmSync(work, { recursive: true, force: true });
    }
  });

  await step("a Spanish browser gets the game in Spanish", async () => {
    const browser = await chromium.launch({ executablePath: chromiumPath, headless: true, args: chromiumArgs });
    const spanish = await browser.newContext({ viewport: { width: 1280, height: 720 }, locale: "es-ES" });
    const p = await spanish.newPage();
    p.on("pageerror", (e) => problems.push(e.message));
    await p.goto(pageUrl);
    await p.waitForFunction(() => window.voltwork?.started, null, { timeout: 60000 });
    const texts = (await p.evaluate(() => window.voltwork.uiDump())).texts.map((t) => t.text);
    assert.ok(texts.includes("Retos"), texts.join(" | "));
    await browser.close();
  });

  assert.deepEqual(problems, [], "no script errors in the page");
  console.log("web: every check passed");
} catch (error) {
  const out = process.env.WEB_TEST_OUTPUT || tmpdir();
  await page.screenshot({ path: join(out, "web-failure.png") }).catch(() => {});
  console.log("web: failed; the page as it was:", join(out, "web-failure.png"));
  console.log(JSON.stringify(await dump().catch(() => null)));
  throw error;
} finally {
  await context.close();
  rmSync(profile, { recursive: true, force: true });
}
