// The browser build, tested in Debian's chromium driven by puppeteer-core, in real time
// (a page under chromium's virtual time draws one frame only).
//
//   SOAKBILL_WEB_NODE=FOLDER node web/test_page.mjs BUILD_DIR [--shots DIR] [--only NAME,...]
//       [--autoplay SECONDS] [--short] [--verbose]
//
// --verbose prints the page's console; --short (the suite's run) leaves out the checks
// that only add sizes or figures.
//
// Every check opens the page in a fresh browser profile, served by web/serve.py on
// 127.0.0.1. A console error anywhere fails the check it happened in.
import {spawn, execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {createRequire} from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
// puppeteer-core sits in tools/web.sh's cache, outside the checkout.
const nodeDir = process.env.SOAKBILL_WEB_NODE || path.join(os.homedir(), '.cache/soakbill-web/node');
const puppeteer = createRequire(path.join(nodeDir, 'package.json'))('puppeteer-core');
const argv = process.argv.slice(2);
const buildDir = path.resolve(argv[0] || 'build-web');
const flag = (name) => { const i = argv.indexOf(name); return i >= 0 ? argv[i + 1] : undefined; };
const shotsDir = flag('--shots') ? path.resolve(flag('--shots')) : fs.mkdtempSync(path.join(os.tmpdir(), 'soakbill-web-shots-'));
const verbose = argv.includes('--verbose');
const only = flag('--only') ? flag('--only').split(',') : null;
const short = argv.includes('--short');
const autoplaySeconds = Number(flag('--autoplay') || 600);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
fs.mkdirSync(shotsDir, {recursive: true});

// --- the server and the browser ------------------------------------------------------------
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(here, 'serve.py'), buildDir, '0', '-q'], {stdio: ['ignore', 'pipe', 'inherit']});
    server.stdout.on('data', (d) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(d));
      if (m) resolve({server, base: `http://127.0.0.1:${m[1]}/`});
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

async function openBrowser(width, height) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'soakbill-web-profile-'));
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
           `--window-size=${width},${height}`],
  });
  return {browser, profile};
}

// A page that records its console; errors (and uncaught exceptions) are the check's failures.
// A phone's window: 360 x 780 CSS pixels at three device pixels each.
const Phone = {width: 360, height: 780, scale: 3};

async function openPage(browser, width, height, scale = 1) {
  const page = await browser.newPage();
  await page.setViewport({width, height, hasTouch: true, isMobile: scale > 1, deviceScaleFactor: scale});
  const log = {lines: [], errors: []};
  page.on('console', (m) => {
    const text = m.text();
    log.lines.push(`${m.type()}: ${text}`);
    if (verbose) console.log(`  [page ${m.type()}] ${text}`);
    if (m.type() === 'error') log.errors.push(text);
  });
  page.on('pageerror', (e) => { log.errors.push(`uncaught: ${e.message}`); if (verbose) console.log(`  [page uncaught] ${e.message}`); });
  page.on('requestfailed', (r) => { if (!page.offlineExpected) log.errors.push(`request failed: ${r.url()}`); });
  return {page, log};
}

async function waitFirstFrame(page, timeout = 30000) {
  await page.waitForFunction(() => window.soakbill && window.soakbill.firstFrameMs !== null, {timeout, polling: 100});
  return page.evaluate(() => window.soakbill.firstFrameMs);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The saved record as the page's IndexedDB holds it: prefs.db read with Python's sqlite3.
async function savedRecord(page) {
  const bytes = await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/soakbill');
    open.onerror = () => reject(new Error('no IndexedDB database'));
    open.onsuccess = () => {
      const db = open.result;
      const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get('/soakbill/prefs.db');
      get.onsuccess = () => resolve(get.result && get.result.contents ? Array.from(get.result.contents) : null);
      get.onerror = () => reject(new Error('no prefs.db'));
    };
  }));
  if (!bytes) return null;
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'soakbill-db-')), 'prefs.db');
  fs.writeFileSync(file, Buffer.from(bytes.map((b) => b & 255)));
  const text = execFileSync('python3', ['-c',
    'import sqlite3,sys; r=sqlite3.connect(sys.argv[1]).execute("select value from kv where key=?",("soakbill_save_v1",)).fetchone(); print(r[0] if r else "")',
    file]).toString().trim();
  return text ? JSON.parse(text) : null;
}

// Hides the page (as a phone does when the player leaves), so the game saves, then waits
// for the save to reach IndexedDB.
async function hideAndPersist(page) {
  await page.evaluate(() => new Promise((resolve) => {
    Module.onSoakbillPersisted = () => { Module.onSoakbillPersisted = null; resolve(); };
    _soakbill_page_hidden(1);
  }));
  await page.evaluate(() => _soakbill_page_hidden(0));
}

// --- picture checks ------------------------------------------------------------------------
// Counts colours in a screenshot (a PNG read back by the page itself) on a coarse grid.
async function pictureStats(page, file) {
  const data = fs.readFileSync(file).toString('base64');
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let dark = 0, n = 0;
    const rows = {top: new Set(), bottom: new Set()};
    for (let y = 0; y < c.height; y += 4) for (let x = 0; x < c.width; x += 4) {
      const i = (y * c.width + x) * 4;
      const key = (px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4);
      colours.add(key);
      if (y < c.height * 0.1) rows.top.add(key);
      if (y > c.height * 0.9) rows.bottom.add(key);
      if (px[i] + px[i + 1] + px[i + 2] < 30) dark++;
      n++;
    }
    return {width: c.width, height: c.height, colours: colours.size, top: rows.top.size, bottom: rows.bottom.size, darkShare: dark / n};
  }, data);
}

function expect(cond, what) { if (!cond) throw new Error(what); }

// Resident memory of one browser's processes (MiB): the page's renderer (the largest
// one) and the GPU process, where WebGL's buffers and textures live.
function processMemory(browser) {
  const procs = new Map();  // pid -> {ppid, cmd, rss}
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      const rss = Number((/VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8')) || [0, 0])[1]) / 1024;
      procs.set(Number(pid), {ppid, cmd, rss});
    } catch { /* gone meanwhile */ }
  }
  const mine = new Set([browser.process().pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, p] of procs) if (!mine.has(pid) && mine.has(p.ppid)) { mine.add(pid); grew = true; }
  }
  const out = {renderer: 0, gpu: 0};
  for (const pid of mine) {
    const p = procs.get(pid);
    if (!p) continue;
    if (p.cmd.includes('--type=renderer') && !p.cmd.includes('--extension-process')) out.renderer = Math.max(out.renderer, p.rss);
    if (p.cmd.includes('--type=gpu-process')) out.gpu = Math.max(out.gpu, p.rss);
  }
  return {renderer: Math.round(out.renderer), gpu: Math.round(out.gpu)};
}

// Animation frames the page gets in `ms` of real time, a second's worth.
const framesPerSecond = (page, ms) => page.evaluate((ms) => new Promise((resolve) => {
  let n = 0; const t0 = performance.now();
  const tick = () => { ++n; if (performance.now() - t0 < ms) requestAnimationFrame(tick); else resolve(+(n * 1000 / ms).toFixed(1)); };
  requestAnimationFrame(tick);
}), ms);



// --- the checks ---------------------------------------------------------------------------
const figures = {};
const checks = [];
const check = (name, fn, {long = false} = {}) => checks.push({name, fn, long});

// The first upgrade card, where a portrait screen puts it: the leftmost of the three at
// the bottom (found by looking at the game's screenshots at 540 x 960 and 360 x 780).
const FirstCard = {x: 0.17, y: 0.93};

check('first_frame', async ({base}) => {
  const {browser} = await openBrowser(540, 960);
  try {
    const {page, log} = await openPage(browser, 540, 960);
    const t0 = Date.now();
    await page.goto(base + 'index.html');
    const ms = await waitFirstFrame(page);
    figures.first_frame_ms = Math.round(ms);
    figures.load_to_first_frame_ms = Date.now() - t0;
    await sleep(3000);
    const file = path.join(shotsDir, 'first_frame_540x960.png');
    await page.screenshot({path: file});
    const s = await pictureStats(page, file);
    expect(s.colours > 30, `the first frame looks empty (${s.colours} colours)`);
    expect(log.errors.length === 0, 'console errors:\n' + log.errors.join('\n'));
  } finally { await browser.close(); }
});

check('tap_reload_offline', async ({base, stopServer}) => {
  // On a phone's screen, where a tap's CSS pixels are a third of the canvas's.
  const {width: w, height: h, scale} = Phone;
  const {browser} = await openBrowser(w, h);
  try {
    let {page, log} = await openPage(browser, w, h, scale);
    await page.goto(base + 'index.html');
    await waitFirstFrame(page);
    const pixels = await page.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; });
    expect(pixels[0] === w * scale && pixels[1] === h * scale, `the phone's canvas draws ${pixels.join('x')} pixels, not its screen's`);
    await sleep(1000);
    await hideAndPersist(page);
    const before = await savedRecord(page);
    expect(before && Array.isArray(before.lv), 'the first save did not reach IndexedDB');
    // Taps until the coins afford a level (a new game earns its first in a few seconds).
    let after = before;
    for (let i = 0; i < 30 && after.lv[0] <= before.lv[0]; ++i) {
      await page.touchscreen.tap(Math.round(w * FirstCard.x), Math.round(h * FirstCard.y));
      await sleep(700);
      await hideAndPersist(page);
      after = await savedRecord(page);
    }
    expect(after.lv[0] > before.lv[0], `a tap on the first card bought nothing (level ${after.lv[0]})`);
    await page.screenshot({path: path.join(shotsDir, `after_tap_${w}x${h}_x${scale}.png`)});

    // A reload plays on from the record: its next save still has the level bought.
    await page.reload();
    await waitFirstFrame(page);
    await sleep(1500);
    await hideAndPersist(page);
    const reloaded = await savedRecord(page);
    expect(reloaded.lv[0] >= after.lv[0], `the reload started over (level ${reloaded.lv[0]}, was ${after.lv[0]})`);
    expect(log.errors.length === 0, 'console errors:\n' + log.errors.join('\n'));

    // Offline: the service worker serves the page once it has loaded.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();  // the worker now controls the page and has every file
    await waitFirstFrame(page);
    stopServer();
    page.offlineExpected = true;
    await page.setOfflineMode(true);
    ({page, log} = await openPage(browser, w, h, scale));
    page.offlineExpected = true;
    await page.setOfflineMode(true);
    await page.goto(base + 'index.html');
    await waitFirstFrame(page);
    const a = path.join(shotsDir, 'offline_a.png'), b = path.join(shotsDir, 'offline_b.png');
    await sleep(1000);
    await page.screenshot({path: a});
    await sleep(2000);
    await page.screenshot({path: b});
    expect(!fs.readFileSync(a).equals(fs.readFileSync(b)), 'offline, the game stands still');
    await hideAndPersist(page);
    const offline = await savedRecord(page);
    expect(offline.lv[0] >= after.lv[0], 'offline, the page lost the saved record');
    expect(log.errors.length === 0, 'console errors offline:\n' + log.errors.join('\n'));
  } finally { await browser.close(); }
});

// A small phone, two common ones, a tall one and a landscape window.
for (const [w, h, long] of [[540, 960], [720, 1280, true], [1080, 1920, true], [1080, 2340], [1280, 720]]) {
  check(`size_${w}x${h}`, async ({base}) => {
    const {browser} = await openBrowser(w, h);
    try {
      const {page, log} = await openPage(browser, w, h);
      await page.goto(base + 'index.html?-seed=5');
      await waitFirstFrame(page);
      await sleep(3000);
      const file = path.join(shotsDir, `size_${w}x${h}.png`);
      await page.screenshot({path: file});
      const canvas = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return {w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight};
      });
      expect(canvas.cssW === w && canvas.cssH === h, `the canvas is ${canvas.cssW}x${canvas.cssH} in a ${w}x${h} window`);
      expect(canvas.w === w && canvas.h === h, `the canvas draws ${canvas.w}x${canvas.h} pixels in a ${w}x${h} window`);
      const s = await pictureStats(page, file);
      expect(s.colours > 30 && s.top > 3 && s.bottom > 3, `the picture at ${w}x${h} looks empty: ${JSON.stringify(s)}`);
      expect(log.errors.length === 0, 'console errors:\n' + log.errors.join('\n'));
    } finally { await browser.close(); }
  }, {long});
}

// Browsers hold sound back until the player touches the page; the first tap starts it.
// Headless chromium lets any page play, so the page here gets a phone's rule: its sound
// starts suspended and resumes only while a touch is fresh. Puppeteer's evaluate counts
// as a touch, so the page reports its sound by console lines and nothing is evaluated in
// it before the tap.
check('sound_on_first_tap', async ({base}) => {
  const {browser} = await openBrowser(540, 960);
  try {
    const {page, log} = await openPage(browser, 540, 960);
    await page.evaluateOnNewDocument(() => {
      const Real = window.AudioContext;
      window.AudioContext = window.webkitAudioContext = class extends Real {
        constructor(...a) { super(...a); super.suspend(); }
        resume() { return navigator.userActivation.isActive ? super.resume() : Promise.resolve(); }
      };
      let last = '';
      setInterval(() => {
        const ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
        const now = (window.soakbill && window.soakbill.firstFrameMs !== null ? 'drawn ' : 'loading ') + (ctx ? ctx.state : 'none');
        if (now !== last) console.log('test: sound ' + (last = now));
      }, 100);
    });
    const state = () => (log.lines.filter((l) => l.startsWith('log: test: sound ')).pop() || '').slice(17);
    await page.goto(base + 'index.html?-seed=5');
    for (let t = 0; t < 300 && !state().startsWith('drawn'); ++t) await sleep(100);
    await sleep(1000);
    expect(state() === 'drawn suspended', `before any tap the sound is "${state()}", not "drawn suspended"`);
    await page.touchscreen.tap(270, 400);  // on the floor, away from the buttons
    await sleep(1000);
    expect(state() === 'drawn running', `after a tap the sound is "${state()}", not "drawn running"`);
    expect(log.errors.length === 0, 'console errors:\n' + log.errors.join('\n'));
  } finally { await browser.close(); }
});

// A phone turned on its side and back: the canvas follows the window, and the game
// lays itself out again for each.
check('turn', async ({base}) => {
  const {browser} = await openBrowser(540, 960);
  try {
    const {page, log} = await openPage(browser, 540, 960);
    await page.goto(base + 'index.html?-seed=5');
    await waitFirstFrame(page);
    await sleep(1500);
    for (const [w, h] of [[960, 540], [540, 960]]) {
      await page.setViewport({width: w, height: h, hasTouch: true, isMobile: false, deviceScaleFactor: 1});
      await sleep(1500);
      const canvas = await page.evaluate(() => { const c = document.getElementById('canvas'); return {w: c.width, h: c.height}; });
      expect(canvas.w === w && canvas.h === h, `turned to ${w}x${h}, the canvas draws ${canvas.w}x${canvas.h}`);
      const file = path.join(shotsDir, `turn_${w}x${h}.png`);
      await page.screenshot({path: file});
      const s = await pictureStats(page, file);
      expect(s.colours > 30 && s.top > 3 && s.bottom > 3, `turned to ${w}x${h}, the picture looks empty: ${JSON.stringify(s)}`);
    }
    expect(log.errors.length === 0, 'console errors:\n' + log.errors.join('\n'));
  } finally { await browser.close(); }
});

// The settings' "코드 복사" puts the save code on the system clipboard, where the browser
// lets the page write it.
const CopyCodeButton = {x: 0.287, y: 0.63};  // in the sound panel at 540 x 960
check('clipboard', async ({base}) => {
  const {browser} = await openBrowser(540, 960);
  try {
    await browser.defaultBrowserContext().overridePermissions(base.replace(/\/$/, ''), ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    const {page, log} = await openPage(browser, 540, 960);
    await page.goto(base + 'index.html?-panel=sound&-seed=5');
    await waitFirstFrame(page);
    await sleep(1500);
    await page.bringToFront();
    await page.touchscreen.tap(Math.round(540 * CopyCodeButton.x), Math.round(960 * CopyCodeButton.y));
    await sleep(1000);
    const text = await page.evaluate(() => navigator.clipboard.readText());
    expect(text.length > 20 && !/\s/.test(text), `the clipboard holds ${JSON.stringify(text.slice(0, 60))}, not a save code`);
    await page.screenshot({path: path.join(shotsDir, 'clipboard_540x960.png')});
    expect(log.errors.length === 0, 'console errors:\n' + log.errors.join('\n'));
  } finally { await browser.close(); }
});

// A busy floor (stage 20, three ducks, the automatic play): frames a second and the
// tab's memory, as figures.
check('busy_floor', async ({base}) => {
  const {browser} = await openBrowser(540, 960);
  try {
    const {page, log} = await openPage(browser, 540, 960);
    await page.goto(base + 'index.html?-startstage=20&-squad=3&-autoplay&-noboss&-seed=4');
    await waitFirstFrame(page);
    await sleep(8000);
    figures.fps_busy_floor = await framesPerSecond(page, 10000);
    await page.screenshot({path: path.join(shotsDir, 'busy_floor_540x960.png')});
    const mem = processMemory(browser);
    figures.tab_renderer_mib = mem.renderer;
    figures.gpu_process_mib = mem.gpu;
    figures.busy_wasm_memory_mib = await page.evaluate(() => +(HEAP8.length / 1048576).toFixed(1));
    expect(log.errors.length === 0, 'console errors:\n' + log.errors.join('\n'));
  } finally { await browser.close(); }
}, {long: true});

check('autoplay', async ({base}) => {
  const {browser} = await openBrowser(540, 960);
  try {
    const {page, log} = await openPage(browser, 540, 960);
    const scale = 10;
    await page.goto(base + `index.html?-autoplay&-seed=3&-timescale=${scale}&-quitafter=${autoplaySeconds}`);
    await waitFirstFrame(page);
    // Frames a second on a busy floor, once the squad is at work.
    await sleep(15000);
    if (verbose) console.log('  measuring frames a second');
    figures.fps_autoplay = await framesPerSecond(page, 5000);
    if (verbose) console.log(`  ${figures.fps_autoplay} frames a second`);
    const metrics = await page.metrics();
    figures.js_heap_mib = +(metrics.JSHeapUsedSize / 1048576).toFixed(1);
    figures.wasm_memory_mib = await page.evaluate(() => +(HEAP8.length / 1048576).toFixed(1));
    await page.screenshot({path: path.join(shotsDir, 'autoplay_540x960.png')});
    const realSeconds = autoplaySeconds / scale * 4 + 120;  // a slow machine draws fewer frames
    await page.waitForFunction(() => window.soakbill.quit, {timeout: realSeconds * 1000, polling: 500});
    figures.autoplay_end_renderer_mib = processMemory(browser).renderer;
    figures.autoplay_end_wasm_memory_mib = await page.evaluate(() => +(HEAP8.length / 1048576).toFixed(1));
    const summary = log.lines.find((l) => l.includes('/summary.txt\n'));
    const events = log.lines.find((l) => l.includes('/metrics.csv\n'));
    expect(summary && events, 'the run left no summary or event log in the console');
    fs.writeFileSync(path.join(shotsDir, 'autoplay_summary.txt'), summary);
    fs.writeFileSync(path.join(shotsDir, 'autoplay_metrics.csv'), events);
    expect(log.errors.length === 0, 'console errors:\n' + log.errors.join('\n'));
  } finally { await browser.close(); }
});

// --- running them -------------------------------------------------------------------------
let failed = 0, passed = 0;
for (const c of checks) {
  if (only ? !only.includes(c.name) : short && c.long) continue;
  const {server, base} = await startServer();
  const stopServer = () => server.kill();
  const t0 = Date.now();
  try {
    await c.fn({base, stopServer});
    ++passed;
    console.log(`ok   ${c.name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    ++failed;
    console.log(`FAIL ${c.name}: ${e.message}`);
  } finally { server.kill(); }
}
for (const f of ['index.wasm', 'index.data', 'index.js']) {
  const raw = fs.readFileSync(path.join(buildDir, f));
  const {gzipSync} = await import('node:zlib');
  figures[`${f}_kib`] = Math.round(raw.length / 1024);
  figures[`${f}_gzip_kib`] = Math.round(gzipSync(raw, {level: 9}).length / 1024);
}
console.log('figures: ' + JSON.stringify(figures));
console.log(`screenshots in ${shotsDir}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
