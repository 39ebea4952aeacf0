// The web page the screen program's File command writes (a .HTML name) in a
// real browser: it is the player, typing the quote solves it, and it prints
// as skelvn-batch's page for the same quote and width does: the key sheet the
// same, the puzzle sheet the same but for the order of the clue letters,
// which each program scrambles its own way.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness.js');

const quote = 'It is as it is. If so, do go on to be me, or we go up.';
let dir;
let browser;
let screenPage;
let batchPage;

before(async () => {
  dir = h.Scratch();
  execFileSync('bash', [path.join(__dirname, 'screen_page.sh'), dir], { stdio: ['ignore', 'inherit', 'inherit'] });
  screenPage = path.join(dir, 'PUZZLE.HTM');
  batchPage = h.MakePage(dir, 'batch', `* Test Title\n% Anon\n${quote}\n\n`, [
    '-w', '18', '--seed', '4', '--copyright', '(c) Puzzle by Skelvane user', '--format', 'web',
  ]);
  browser = await h.Launch(dir);
});

after(async () => {
  if (browser) await browser.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

test('the page the File command writes is the player, and typing the quote solves it', async () => {
  const page = await h.OpenFresh(browser, screenPage);
  assert.equal(await page.title(), 'Test Title');
  let board = await h.Board(page);
  const letters = h.SolutionLetters(quote);
  assert.equal(h.LetterSquares(board).length, letters.length, 'a square for every letter');
  const [i, j] = h.LetterSquares(board)[0];
  await h.ClickSquare(page, i, j);
  await page.keyboard.type(letters.join('').toLowerCase());
  board = await h.Board(page);
  assert.ok(board.used.every((column) => column.every(Boolean)), 'all clue letters crossed out');
  assert.match(board.message, /^Solved in \d+:\d\d! The quotation is by Anon\.$/);
  assert.deepEqual(page.faults, []);
  await page.close();
});

// The printed sheets' markup, under print media.
async function PrintedSheets(file) {
  const page = await h.Open(browser, file);
  await page.emulateMediaType('print');
  const sheets = await page.$$eval('section.sheet', (all) =>
    all.filter((s) => getComputedStyle(s).display !== 'none').map((s) => s.outerHTML)
  );
  await page.close();
  return sheets;
}

const clueCell = /<td class="clue">([^<]*)<\/td>/g;

test('it prints as skelvn-batch prints the same quote at the same width', { skip: process.env.SKELVN_BROWSER === 'firefox' }, async () => {
  const screen = await PrintedSheets(screenPage);
  const batch = await PrintedSheets(batchPage);
  assert.equal(screen.length, 2, 'the puzzle and its key');
  assert.equal(batch.length, 2);
  assert.equal(screen[1], batch[1], 'the key sheets are the same');
  const clues = (sheet) => Array.from(sheet.matchAll(clueCell), (m) => m[1]).sort().join('');
  assert.ok(clues(screen[0]).length > 0, 'the puzzle sheet has clue letters');
  assert.equal(clues(screen[0]), clues(batch[0]), 'the same clue letters');
  const shape = (sheet) => sheet.replace(clueCell, '<td class="clue">?</td>');
  assert.equal(shape(screen[0]), shape(batch[0]), 'the same sheet but for the order of the clues');
});
