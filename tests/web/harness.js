// Shared helpers of the browser tests: puppeteer-core (installed by
// install_modules.sh into SKELVN_WEB_MODULES) driving the system's chromium
// headless, pages made by the real skelvn-batch into a scratch directory,
// and readers of the player's board.
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { createRequire } = require('node:module');

const modules = process.env.SKELVN_WEB_MODULES;
if (!modules) throw new Error('SKELVN_WEB_MODULES is not set (run the tests through ctest)');
const moduleRequire = createRequire(path.join(modules, 'package.json'));
const puppeteer = moduleRequire('puppeteer-core');
const batch = path.join(process.env.SKELVN_BUILD_DIR || '', 'skelvn-batch');

// Every process a test file starts (the browser and its helpers, the
// program) carries this tag in its environment. When the file's tests are
// done, any still running is killed and fails the run: a test ends the
// processes it started.
const tag = `skelvn-web-${process.pid}-${Math.random().toString(36).slice(2)}`;
process.env.SKELVN_E2E_TAG = tag;

function Tagged() {
  const found = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^[0-9]+$/.test(entry) || Number(entry) === process.pid) continue;
    try {
      const environment = fs.readFileSync(`/proc/${entry}/environ`, 'latin1').split('\0');
      if (environment.includes(`SKELVN_E2E_TAG=${tag}`)) found.push(Number(entry));
    } catch {
      // gone, or another user's
    }
  }
  return found;
}

process.on('exit', () => {
  const pause = new Int32Array(new SharedArrayBuffer(4));
  let left = Tagged();
  for (let waited = 0; left.length > 0 && waited < 300; ++waited) {
    Atomics.wait(pause, 0, 0, 100); // the browser's helpers may take a moment, longer on a loaded machine
    left = Tagged();
  }
  if (left.length === 0) return;
  for (const pid of left) {
    let command = '';
    try {
      command = fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1').replace(/\0/g, ' ');
    } catch {
      // gone meanwhile
    }
    console.error(`FAIL: process ${pid} outlived the tests: ${command}`);
    try {
      process.kill(pid, 'SIGKILL');
    } catch {
      // gone meanwhile
    }
  }
  process.exitCode = 1;
});

function Scratch() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'skweb'));
}

// Writes the quote file (UTF-8) and runs skelvn-batch on it; the page's path.
function MakePage(dir, name, quotes, args) {
  const quoteFile = path.join(dir, name + '.txt');
  fs.writeFileSync(quoteFile, quotes);
  const out = path.join(dir, name + '.html');
  execFileSync(batch, [quoteFile, '--encoding', 'utf8', '-o', out, ...args], {
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  return out;
}

// The system's chromium; SKELVN_BROWSER=firefox runs the same tests in
// Firefox (Debian: firefox-esr) instead.
async function Launch(dir) {
  if (process.env.SKELVN_BROWSER === 'firefox')
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.SKELVN_FIREFOX || '/usr/bin/firefox-esr',
      headless: true,
      userDataDir: path.join(dir, 'profile'),
    });
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: process.env.SKELVN_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: path.join(dir, 'profile'),
    args,
  });
}

// The reason to skip a test that needs what only Chromium's protocol does
// (mobile emulation, print media), under Firefox; false in Chromium.
const ChromiumOnly = process.env.SKELVN_BROWSER === 'firefox' && "needs Chromium's emulation";

// Opens a page of the browser on the file, its script's faults collected in
// page.faults, confirm dialogs answered by page.answer (true unless set).
// A web page is waited for until its player is ready; a plain html page not.
async function Open(browser, file, viewport, plain) {
  const page = await browser.newPage();
  page.faults = [];
  page.answer = true;
  page.on('pageerror', (e) => page.faults.push(e.message));
  page.on('dialog', (d) => (page.answer ? d.accept() : d.dismiss()));
  await page.setViewport(viewport || { width: 1000, height: 900 });
  await page.goto('file://' + file);
  if (!plain) await page.waitForSelector('html[data-ready]', { timeout: 20000 });
  return page;
}

// The browser and scratch directory of one test file: made before its tests
// run (prepare(dir), where given, first writes what the tests need into the
// directory), closed and removed after them. The returned record's dir and
// browser are set once the set-up has run.
function Session(prepare) {
  const { before, after } = require('node:test');
  const session = { dir: null, browser: null };
  before(async () => {
    session.dir = Scratch();
    if (prepare) await prepare(session.dir);
    session.browser = await Launch(session.dir);
  });
  after(async () => {
    if (session.browser) await session.browser.close();
    if (session.dir) fs.rmSync(session.dir, { recursive: true, force: true });
  });
  return session;
}

// Forgets every stored square and loads the page afresh.
async function Forget(page) {
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  await page.waitForSelector('html[data-ready]');
}

// A page of the browser on the file with nothing filled in.
async function OpenFresh(browser, file, viewport) {
  const page = await Open(browser, file, viewport);
  await Forget(page);
  return page;
}

// The board as the player shows it: shape ('#' black), letters, classes per
// square, each column's clue letters and which are crossed out, the given
// (filled-in punctuation) squares.
async function Board(page) {
  return page.evaluate(() => {
    const columns = Number(getComputedStyle(document.querySelector('.board')).getPropertyValue('--columns'));
    const squares = Array.from(document.querySelectorAll('.grid .square'));
    const rows = squares.length / columns;
    const board = { rows, columns, shape: [], letters: [], classes: [], clues: [], used: [] };
    for (let i = 0; i < rows; ++i) {
      const row = squares.slice(i * columns, (i + 1) * columns);
      board.shape.push(row.map((s) => (s.classList.contains('black') ? '#' : '.')).join(''));
      board.letters.push(row.map((s) => s.textContent));
      board.classes.push(row.map((s) => Array.from(s.classList)));
    }
    const clueCells = Array.from(document.querySelectorAll('.clues .clue'));
    for (let j = 0; j < columns; ++j) {
      const cells = clueCells.filter((c, k) => k % columns === j && !c.classList.contains('none'));
      board.clues.push(cells.map((c) => c.textContent));
      board.used.push(cells.map((c) => c.classList.contains('used')));
    }
    board.given = board.classes.map((row) => row.map((c) => c.includes('given')));
    const selected = document.querySelector('.square.selected');
    board.selected = selected ? [Number(selected.dataset.row) - 1, Number(selected.dataset.column) - 1] : null;
    board.message = document.getElementById('message').textContent;
    return board;
  });
}

// The letter squares in reading order, as [row, column].
function LetterSquares(board) {
  const squares = [];
  board.shape.forEach((row, i) => Array.from(row).forEach((c, j) => c === '.' && squares.push([i, j])));
  return squares;
}

// The letter squares the solver fills, the given punctuation left out.
function PlayableSquares(board) {
  return LetterSquares(board).filter(([i, j]) => !board.given[i][j]);
}

// The quote's letters in reading order: what the squares hold when solved
// (the quote's word characters in upper case; the test quotes use letters,
// digits and apostrophes only, every other character being a word end).
function SolutionLetters(quote) {
  return Array.from(quote.replace(/[^\p{L}\p{N}']/gu, '').toUpperCase());
}

async function ClickSquare(page, i, j) {
  await page.click(`.square[data-row="${i + 1}"][data-column="${j + 1}"]`);
}

// The findings of axe-core (every rule it runs by default, and WCAG 2.2's
// target size of 24 px) on the page as it is now, each as "rule: where".
async function AxeFindings(page) {
  if (!(await page.evaluate(() => typeof window.axe === 'object')))
    await page.addScriptTag({ path: moduleRequire.resolve('axe-core/axe.min.js') });
  const options = { rules: { 'target-size': { enabled: true } } };
  const violations = await page.evaluate(async (options) => (await window.axe.run(document, options)).violations, options);
  return violations.flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(' ')} (${n.failureSummary})`));
}

// Whether the element's box lies inside the window.
async function InView(page, selector) {
  return page.$eval(selector, (e) => {
    const box = e.getBoundingClientRect();
    return box.top >= 0 && box.left >= 0 && box.bottom <= window.innerHeight && box.right <= window.innerWidth;
  });
}

module.exports = {
  ChromiumOnly,
  AxeFindings,
  InView,
  Scratch,
  MakePage,
  Launch,
  Session,
  Open,
  Forget,
  OpenFresh,
  Board,
  LetterSquares,
  PlayableSquares,
  SolutionLetters,
  ClickSquare,
};
