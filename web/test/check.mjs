// Serves the built page on 127.0.0.1 and plays it in headless Chromium (software WebGL2):
//   1. a fresh browser profile reaches the loadout (the bot taps through the title);
//   2. the bot plays two runs: the road and the HUD are drawn, and the game-over screen comes up;
//   3. a reload reaches the loadout with the progress the runs left (coins, high scores).
// No page error and no error on the console may happen meanwhile. Prints the time from opening
// the page to a pressable GO and saves the pictures.
// Usage: node check.mjs SITE_DIR SHOTS_DIR
import { createServer } from 'node:http';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

const site = resolve(process.argv[2] ?? '../../build/web/site');
const shots = resolve(process.argv[3] ?? 'shots');
const chromium = process.env.CHROMIUM ?? '/usr/lib/chromium/chromium';
const stepTimeout = Number(process.env.STEP_TIMEOUT_MS ?? 240_000);
mkdirSync(shots, { recursive: true });

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve() {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(site, path === '/' ? 'index.html' : path);
    try {
      if (!file.startsWith(site) || !statSync(file).isFile()) throw new Error('no file');
      response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
      response.end(readFileSync(file));
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

let failures = 0;
function check(what, ok, detail = '') {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures++;
  return ok;
}

// Console lines and errors of the page, with a way to wait for a line.
function watch(page) {
  const state = { lines: [], errors: [], waiters: [] };
  page.on('console', (message) => {
    const text = message.text();
    state.lines.push(text);
    if (message.type() === 'error') state.errors.push(text);
    state.waiters = state.waiters.filter((w) => !(text.includes(w.line) && (w.done(Date.now()), true)));
  });
  page.on('pageerror', (error) => state.errors.push(`page error: ${error.message}`));
  state.waitFor = (line) =>
    new Promise((done, fail) => {
      const timer = setTimeout(() => fail(new Error(`no "${line}" within ${stepTimeout / 1000} s`)), stepTimeout);
      state.waiters.push({ line, done: (at) => (clearTimeout(timer), done(at)) });
    });
  // Resolves once line has been seen count times since mark (an index into lines).
  state.waitForCount = async (line, count, mark) => {
    const seenSince = () => state.lines.slice(mark).filter((l) => l.includes(line)).length;
    while (seenSince() < count) await state.waitFor(line);
  };
  return state;
}

// The report the bot printed last: the JSON lines before "autoplay finished".
function lastReport(lines) {
  const end = lines.lastIndexOf('trilane: autoplay finished');
  let start = end - 1;
  while (start >= 0 && lines[start] !== '{') start--;
  return JSON.parse(lines.slice(start, end).join('\n'));
}

// Distinct colours of the whole picture and of its top band (where the HUD sits).
async function colours(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const count = (h) => {
      const pixels = context.getImageData(0, 0, image.width, h).data;
      const seen = new Set();
      for (let i = 0; i < pixels.length; i += 4) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      return seen.size;
    };
    return { all: count(image.height), top: count(Math.round(image.height * 0.12)) };
  }, Buffer.from(png).toString('base64'));
}

async function shoot(page, name) {
  const png = await page.screenshot({ path: join(shots, `${name}.png`) });
  return colours(page, png);
}

const server = await serve();
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const profile = mkdtempSync(join(tmpdir(), 'trilane-chromium-'));
const args = [
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--disable-quic', '--window-size=540,960', `--user-data-dir=${profile}`,
];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile });
const page = await browser.newPage();
await page.setViewport({ width: 540, height: 960 });
const seen = watch(page);
try {

  // 1. First visit: an empty store, the title's licence, the loadout.
  let opened = Date.now();
  let drawing = seen.waitFor('Drawing with');
  let ready = seen.waitFor('trilane: autoplay finished');
  await page.goto(`${base}?autoplay=1&to-loadout=1`);
  const seconds = (at) => ((at - opened) / 1000).toFixed(2);
  console.log(`time to a pressable GO, first visit: ${seconds(await ready)} s (the game started at ${seconds(await drawing)} s)`);
  await new Promise((r) => setTimeout(r, 1000));
  const loadout = await shoot(page, 'loadout');
  check('the loadout is drawn', loadout.all > 200, `${loadout.all} colours`);

  // 2. Two runs: the first is credited when the bot runs again, the second stays on game over.
  const mark = seen.lines.length;
  const started = seen.waitFor('trilane: a run has started');
  const finished = seen.waitFor('trilane: autoplay finished');
  await page.goto(`${base}?autoplay=1&seed=7&runs=2&bot-skill=0.3`);
  await started;
  await new Promise((r) => setTimeout(r, 3000));
  const run = await shoot(page, 'run');
  check('the run draws the road and the world', run.all > 500, `${run.all} colours`);
  check('the run draws the HUD over the sky', run.top > 20, `${run.top} colours in the top band`);
  await finished;
  // The first run's game-over screen came and went; wait for the last one to settle.
  await seen.waitForCount('trilane: the GameOver screen is up', 2, mark);
  await new Promise((r) => setTimeout(r, 1500));
  const over = await shoot(page, 'gameover');
  check('the game-over screen is drawn', over.all > 200, `${over.all} colours`);
  const played = lastReport(seen.lines);
  check('the bot played two runs', played.runs?.length === 2, `${played.runs?.length} runs`);
  check('the runs went some way', played.runs?.every((r) => r.distance > 0), JSON.stringify(played.runs?.map((r) => r.distance)));
  const first = played.player;
  check('the first run was kept as a high score', (first?.highscores?.length ?? 0) > 0);

  // 3. A reload: what was saved is read back from the browser's store.
  opened = Date.now();
  drawing = seen.waitFor('Drawing with');
  ready = seen.waitFor('trilane: autoplay finished');
  await page.goto(`${base}?autoplay=1&to-loadout=1`);
  console.log(`time to a pressable GO, reload: ${seconds(await ready)} s (the game started at ${seconds(await drawing)} s)`);
  const back = lastReport(seen.lines).player;
  // The bot has left the loadout to the person at the page: a mouse click on GO starts a run.
  const running = seen.waitFor('trilane: the Game screen is up');
  await new Promise((r) => setTimeout(r, 500));
  await page.mouse.click(270, 860);
  await running;
  check('a click on GO starts a run', true);
  check('the coins survive a reload', back?.coins === first?.coins, `${first?.coins} then ${back?.coins}`);
  check('the high scores survive a reload', JSON.stringify(back?.highscores) === JSON.stringify(first?.highscores));
} catch (error) {
  check('the page played through', false, error.message);
} finally {
  check('no page error and no console error', seen.errors.length === 0, seen.errors.slice(0, 5).join(' | '));
  writeFileSync(join(shots, 'console.log'), seen.lines.join('\n'));
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`${failures === 0 ? 'web checks passed' : `${failures} web checks failed`}`);
process.exit(failures === 0 ? 0 : 1);
