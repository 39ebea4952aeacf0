// The helps of the player: check, reveal and clear by square, word and
// puzzle, the pencil that Check leaves alone, undo and redo, the clock that
// stops while the page is hidden, and the print of the grid as filled in.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const path = require('node:path');
const h = require('./harness.js');

const quote = 'Go confidently in the direction of your dreams, and live the life you imagined.';
const quotes = `* Dreams\n${quote}\n% Henry David Thoreau\n\n`;
let file;
const session = h.Session((dir) => {
  file = h.MakePage(dir, 'dreams', quotes, ['-w', '16', '--seed', '5', '--format', 'web']);
});

// A fresh page, its board, the letter squares' answers and the words as
// lists of squares.
async function Fresh() {
  const page = await h.OpenFresh(session.browser, file);
  const board = await h.Board(page);
  const answer = {};
  const letters = h.SolutionLetters(quote);
  h.LetterSquares(board).forEach(([i, j], n) => (answer[i + ',' + j] = letters[n]));
  const words = [];
  for (const [i, j] of h.PlayableSquares(board)) {
    const last = words.at(-1) && words.at(-1).at(-1);
    if (last && last[0] === i && last[1] === j - 1) words.at(-1).push([i, j]);
    else words.push([[i, j]]);
  }
  return { page, board, answer: ([i, j]) => answer[i + ',' + j], words };
}

// A letter of the square's column other than its answer: a wrong letter.
function WrongFor(board, answer, [i, j]) {
  return board.clues[j].find((c) => c !== answer([i, j]));
}

async function TypeAt(page, square, letters) {
  await h.ClickSquare(page, square[0], square[1]);
  await page.keyboard.type(letters);
}

const Marked = (board, squares, mark) => squares.filter(([i, j]) => board.classes[i][j].includes(mark));

test('check by square, word and puzzle marks wrong inked letters; pencilled ones are not checked', async () => {
  const { page, board, answer, words } = await Fresh();
  // A word with a wrong letter at its start, long enough to hold right ones too.
  const word = words.find((w) => w.length >= 3 && WrongFor(board, answer, w[0]));
  const [a, b] = word;
  await TypeAt(page, a, WrongFor(board, answer, a) + answer(b));
  await h.ClickSquare(page, b[0], b[1]);
  await page.click('#check-square');
  let now = await h.Board(page);
  assert.deepEqual(Marked(now, word, 'wrong'), [], 'the right square is not marked');
  assert.match(now.message, /No wrong squares so far/);
  await h.ClickSquare(page, a[0], a[1]);
  await page.click('#check-square');
  now = await h.Board(page);
  assert.deepEqual(Marked(now, word, 'wrong'), [a]);
  assert.match(now.message, /^This square: One square is wrong\./);
  // A pencilled wrong letter in another word.
  const other = words.find((w) => w !== word && WrongFor(board, answer, w[0]));
  await page.click('#pencil');
  assert.equal(await page.$eval('#pencil', (p) => p.getAttribute('aria-pressed')), 'true');
  await TypeAt(page, other[0], WrongFor(board, answer, other[0]));
  await page.click('#pencil');
  now = await h.Board(page);
  assert.ok(now.classes[other[0][0]][other[0][1]].includes('pencil'), 'the letter is pencilled');
  await h.ClickSquare(page, b[0], b[1]);
  await page.click('#check-word');
  now = await h.Board(page);
  assert.match(now.message, /^This word: One square is wrong\./);
  await page.click('#check');
  now = await h.Board(page);
  assert.deepEqual(Marked(now, h.PlayableSquares(now), 'wrong'), [a], 'the pencilled letter is not marked');
  assert.equal(now.message, 'One square is wrong. Pencilled letters are not checked.');
  assert.deepEqual(page.faults, []);
  await page.close();
});

test('reveal by word leaves the other words; clear by word and of wrong letters', async () => {
  const { page, board, answer, words } = await Fresh();
  const [first, second, third] = words.filter((w) => w.length >= 2);
  await h.ClickSquare(page, second[0][0], second[0][1]);
  await page.click('#reveal-word');
  let now = await h.Board(page);
  assert.deepEqual(second.map(([i, j]) => now.letters[i][j]), second.map(answer));
  assert.deepEqual(Marked(now, second, 'revealed'), second);
  assert.ok(first.concat(third).every(([i, j]) => now.letters[i][j] === ''), 'the other words are left empty');
  // A word of right and wrong letters, and a right one elsewhere.
  const wrong = first.find((s) => WrongFor(board, answer, s));
  await TypeAt(page, third[0], third.map(answer).join(''));
  for (const s of first) await TypeAt(page, s, s === wrong ? WrongFor(board, answer, s) : answer(s));
  await page.click('#clear-wrong');
  now = await h.Board(page);
  assert.equal(now.message, 'One wrong letter is cleared.');
  assert.deepEqual(first.map(([i, j]) => now.letters[i][j]), first.map((s) => (s === wrong ? '' : answer(s))));
  assert.deepEqual(third.map(([i, j]) => now.letters[i][j]), third.map(answer), 'the right letters stay');
  await h.ClickSquare(page, third[0][0], third[0][1]);
  await page.click('#clear-word');
  now = await h.Board(page);
  assert.ok(third.every(([i, j]) => now.letters[i][j] === ''), 'the word is cleared');
  assert.ok(first.some(([i, j]) => now.letters[i][j] !== ''), 'the other word is not');
  // A revealed word stays when cleared: it is the answer.
  await h.ClickSquare(page, second[0][0], second[0][1]);
  await page.click('#clear-word');
  now = await h.Board(page);
  assert.deepEqual(second.map(([i, j]) => now.letters[i][j]), second.map(answer));
  // Solved with help: the message says how much was revealed.
  const all = h.PlayableSquares(now);
  await TypeAt(page, all[0], all.map(answer).join(''));
  now = await h.Board(page);
  assert.match(now.message, new RegExp(`^Solved in \\d+:\\d\\d, with ${second.length} squares revealed\\. The quotation`));
  assert.deepEqual(page.faults, []);
  await page.close();
});

test('undo and redo take back the last changes, by keys and by buttons', async () => {
  const { page, answer, words } = await Fresh();
  const squares = words.flat();
  const Filled = async () => {
    const now = await h.Board(page);
    return squares.slice(0, 4).map(([i, j]) => now.letters[i][j]).join('');
  };
  const typed = squares.slice(0, 3).map(answer);
  assert.equal(await page.$eval('#undo', (b) => b.disabled), true, 'nothing to undo yet');
  await TypeAt(page, squares[0], typed.join(''));
  assert.equal(await Filled(), typed.join(''));
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyZ');
  await page.keyboard.press('KeyZ');
  await page.keyboard.up('Control');
  assert.equal(await Filled(), typed[0]);
  assert.deepEqual((await h.Board(page)).selected, squares[1], 'the cursor goes back with the letter');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyY');
  await page.keyboard.up('Control');
  assert.equal(await Filled(), typed.slice(0, 2).join(''));
  await page.click('#redo');
  assert.equal(await Filled(), typed.join(''));
  assert.equal(await page.$eval('#redo', (b) => b.disabled), true, 'nothing left to redo');
  // Clear of the whole puzzle is undone too, and a reload keeps the result.
  await page.click('#clear');
  assert.equal(await Filled(), '');
  await page.click('#undo');
  assert.equal(await Filled(), typed.join(''));
  await page.reload();
  await page.waitForSelector('html[data-ready]');
  assert.equal(await Filled(), typed.join(''));
  assert.deepEqual(page.faults, []);
  await page.close();
});

// Makes the page hidden or visible as a switch of tabs would.
async function SetHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const Seconds = (text) => text.split(':').reduce((s, part) => s * 60 + Number(part), 0);

test('the clock runs while the page is shown, stops while it is hidden, and shows in the solved message', async () => {
  const { page, words, answer } = await Fresh();
  const clock = () => page.$eval('#timer', (t) => t.textContent);
  await new Promise((r) => setTimeout(r, 2200));
  const running = Seconds(await clock());
  assert.ok(running >= 2, `the clock runs (${running} s)`);
  await SetHidden(page, true);
  const stopped = Seconds(await clock());
  await new Promise((r) => setTimeout(r, 2200));
  assert.equal(Seconds(await clock()), stopped, 'the clock stopped while hidden');
  await SetHidden(page, false);
  await new Promise((r) => setTimeout(r, 2200));
  assert.ok(Seconds(await clock()) > stopped, 'and runs again once shown');
  const squares = words.flat();
  await TypeAt(page, squares[0], squares.map(answer).join(''));
  const board = await h.Board(page);
  assert.match(board.message, /^Solved in (\d+:\d\d)! The quotation is by Henry David Thoreau\.$/);
  const shown = /in (\d+:\d\d)/.exec(board.message)[1];
  assert.ok(Seconds(shown) > stopped && Seconds(shown) < stopped + 5, `the time solved (${shown})`);
  await new Promise((r) => setTimeout(r, 1200));
  assert.equal(await clock(), shown, 'the clock stops once solved');
  assert.deepEqual(page.faults, []);
  await page.close();
});

test('the grid as filled in prints on its own, pencilled letters grey; the puzzle and key print as before', { skip: h.ChromiumOnly }, async () => {
  const { page, words, answer } = await Fresh();
  const squares = words.flat();
  await TypeAt(page, squares[0], squares.slice(0, 4).map(answer).join(''));
  await page.click('#pencil');
  await page.keyboard.type(answer(squares[4]));
  await page.evaluate(() => (window.print = () => (window.printed = (window.printed || 0) + 1)));
  await page.click('#print-state');
  assert.equal(await page.evaluate(() => window.printed), 1);
  await page.emulateMediaType('print');
  const printed = await page.$$eval('section.sheet', (all) =>
    all
      .filter((s) => getComputedStyle(s).display !== 'none')
      .map((s) => ({
        state: s.classList.contains('state'),
        cells: Array.from(s.querySelectorAll('td.cell')).map((c) => c.textContent),
        pencil: Array.from(s.querySelectorAll('td.cell.pencil')).map((c) => getComputedStyle(c).color),
      }))
  );
  assert.equal(printed.length, 1, 'one sheet is printed');
  assert.ok(printed[0].state);
  const board = await h.Board(page);
  assert.deepEqual(printed[0].cells, h.LetterSquares(board).map(([i, j]) => board.letters[i][j]));
  assert.deepEqual(printed[0].pencil, ['rgb(85, 85, 85)']);
  // As a PDF: one page that holds the letters.
  const pdf = path.join(session.dir, 'state.pdf');
  await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
  const text = execFileSync('pdftotext', ['-layout', pdf, '-']).toString();
  assert.equal(text.split('\f').filter((p) => p.trim()).length, 1);
  assert.match(text, new RegExp(squares.slice(0, 5).map(answer).join('\\s*')));
  // After the print the page prints the puzzle and key again.
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
  const again = await page.$$eval('section.sheet', (all) => all.filter((s) => getComputedStyle(s).display !== 'none').length);
  assert.equal(again, 2, 'the puzzle and its key');
  assert.equal(await page.$('section.state'), null);
  assert.deepEqual(page.faults, []);
  await page.close();
});
