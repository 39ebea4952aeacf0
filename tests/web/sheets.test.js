// Sheets for people as the browser lays the html page out, measured on the
// laid-out page: the clue letters under the grid (--bank below), starters in
// the grid and out of the clues, large print (squares and type), several
// puzzles a page (their boxes on the sheet, apart, the keys at the end), a
// booklet's numbered half pages; and the web page printing the same sheets.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness.js');

const batch = path.join(process.env.SKELVN_BUILD_DIR || '', 'skelvn-batch');
const source = process.env.SKELVN_SOURCE_DIR || path.join(__dirname, '..', '..');
const samples = path.join(source, 'data', 'QUOTES.DAT');
const mm = 96 / 25.4; // CSS pixels a millimetre
let dir;
let browser;

before(async () => {
  dir = h.Scratch();
  browser = await h.Launch(dir);
});

after(async () => {
  await browser.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

let made = 0;
// The sample quotes made with the options, as a page to open; with
// (leftOut) the run must say that some quotes were left out (exit 3).
function Page(args, leftOut) {
  const out = path.join(dir, `sheets${++made}.html`);
  try {
    execFileSync(batch, [samples, '--seed', '6', '--paper', 'a4', '-o', out, ...args], { stdio: ['ignore', 'ignore', 'pipe'] });
    assert.ok(!leftOut, 'no quote was left out');
  } catch (e) {
    if (!leftOut || e.status !== 3) throw e;
    assert.match(e.stderr.toString(), /quote 7: no width from 10 to 79 gives a grid that fits the paper in large print; left out/);
  }
  return out;
}

// Runs a reader of the laid-out page in the browser, as printed.
async function Measure(file, reader, plain = true) {
  const page = await h.Open(browser, file, null, plain);
  if (process.env.SKELVN_BROWSER !== 'firefox') await page.emulateMediaType('print');
  const result = await page.evaluate(reader);
  assert.deepEqual(page.faults, []);
  await page.close();
  return result;
}

// In the browser: a box as plain numbers.
const boxes = `(e) => { const b = e.getBoundingClientRect(); return { left: b.left, top: b.top, right: b.right, bottom: b.bottom }; }`;

test('bank below: the clue letters under the grid, the starters in it', async () => {
  const reader = new Function(`
    const box = ${boxes};
    const sheet = document.querySelector('section.sheet.puzzle');
    return {
      clues: Array.from(sheet.querySelectorAll('td.clue')).map(box),
      cells: Array.from(sheet.querySelectorAll('td.cell, td.black')).map(box),
      clueText: Array.from(sheet.querySelectorAll('td.clue')).map((t) => t.textContent).join(''),
      starters: Array.from(sheet.querySelectorAll('td.cell.starter')).map((t) => t.textContent),
    };`);
  const above = await Measure(Page(['-q', '3', '-w', '24', '--format', 'html']), reader);
  const below = await Measure(Page(['-q', '3', '-w', '24', '--format', 'html', '--bank', 'below']), reader);
  const given = await Measure(Page(['-q', '3', '-w', '24', '--format', 'html', '--starters', '4']), reader);
  const lowest = (list) => Math.max(...list.map((b) => b.bottom));
  const highest = (list) => Math.min(...list.map((b) => b.top));
  assert.ok(lowest(above.clues) <= highest(above.cells), 'the clues over the grid by default');
  assert.ok(highest(below.clues) >= lowest(below.cells), 'the clues under the grid with --bank below');
  assert.equal(below.clueText, above.clueText, 'the same letters in the same order');
  // Four starters in the grid, capitals, and four clue letters fewer.
  assert.equal(given.starters.length, 4);
  for (const s of given.starters) assert.match(s, /^\p{Lu}$/u);
  assert.equal(given.clueText.length, above.clueText.length - 4);
  const rest = Array.from(above.clueText);
  for (const s of [...given.clueText, ...given.starters]) rest.splice(rest.indexOf(s), 1);
  assert.deepEqual(rest, []);
});

test('large print: squares of 7.6 mm and type of 12 pt, the grid within its sheet', async () => {
  const result = await Measure(
    Page(['-q', 'all', '--format', 'html', '--large-print', '--copyright', '(c) Print'], true),
    new Function(`
      const box = ${boxes};
      const sheets = Array.from(document.querySelectorAll('section.sheet'));
      return {
        count: sheets.length,
        squares: Array.from(document.querySelectorAll('td.cell, td.clue, td.letter')).map((t) => t.getBoundingClientRect().width),
        type: Array.from(document.querySelectorAll('h1, h2, p, td.clue, td.letter')).map((e) => parseFloat(getComputedStyle(e).fontSize)),
        inside: sheets.every((s) => {
          const sheet = box(s);
          return Array.from(s.querySelectorAll('table')).every((t) => { const b = box(t); return b.left >= sheet.left && b.right <= sheet.right && b.bottom <= sheet.bottom; });
        }),
      };`),
  );
  assert.equal(result.count, 38, 'the 19 quotes that fit and their keys');
  assert.ok(Math.min(...result.squares) >= 7.6 * mm - 0.5, `smallest square ${Math.min(...result.squares) / mm} mm`);
  assert.ok(Math.min(...result.type) >= 16 - 0.01, `smallest type ${(Math.min(...result.type) * 3) / 4} pt`);
  assert.ok(result.inside);
});

test('six puzzles a page: in their boxes, apart, on the sheet, the keys at the end; the web page prints the same', async () => {
  const args = ['-q', 'all', '--per-page', '6', '--copyright', '(c) Six'];
  const reader = new Function(`
    const box = ${boxes};
    return Array.from(document.querySelectorAll('section.sheet')).map((s) => ({
      sheet: box(s),
      slots: Array.from(s.querySelectorAll('div.slot')).map((d) => ({
        box: box(d),
        table: box(d.querySelector('table')),
        heading: d.querySelector('h1, h2').textContent,
      })),
      instructions: s.querySelectorAll('p.instructions').length,
      notices: s.querySelectorAll('p.notice').length,
      html: s.outerHTML,
    }));`);
  const sheets = await Measure(Page([...args, '--format', 'html']), reader);
  assert.equal(sheets.length, 8);
  assert.deepEqual(sheets.map((s) => s.slots.length), [6, 6, 6, 2, 6, 6, 6, 2]);
  const headings = sheets.flatMap((s) => s.slots.map((slot) => slot.heading.replace(/:.*/, '')));
  const numbers = Array.from({ length: 20 }, (_, i) => i + 1);
  assert.deepEqual(headings, [...numbers.map((n) => `Puzzle ${n}`), ...numbers.map((n) => `Answer to puzzle ${n}`)]);
  for (const [k, s] of sheets.entries()) {
    const within = (a, b) => a.left >= b.left - 0.5 && a.right <= b.right + 0.5 && a.top >= b.top - 0.5 && a.bottom <= b.bottom + 0.5;
    for (const slot of s.slots) {
      assert.ok(within(slot.box, s.sheet), `sheet ${k + 1}: ${slot.heading} on the sheet`);
      assert.ok(within(slot.table, slot.box), `sheet ${k + 1}: ${slot.heading} in its box`);
    }
    for (const [a, b] of s.slots.flatMap((a, i) => s.slots.slice(i + 1).map((b) => [a, b])))
      assert.ok(a.box.right <= b.box.left || b.box.right <= a.box.left || a.box.bottom <= b.box.top || b.box.bottom <= a.box.top, `sheet ${k + 1}: ${a.heading} and ${b.heading} apart`);
    const keys = k >= 4;
    assert.equal(s.instructions, keys ? 0 : 1, `sheet ${k + 1}: one line of instructions`);
    assert.equal(s.notices, keys ? 0 : 1, `sheet ${k + 1}: one notice`);
  }
  const web = await Measure(Page([...args, '--format', 'web']), reader, false);
  assert.deepEqual(web.map((s) => s.html), sheets.map((s) => s.html));
});

test('a booklet: two numbered half pages a sheet, in folding order', async () => {
  const sides = await Measure(
    Page(['-q', 'all', '--no-key', '--format', 'html', '--booklet']),
    new Function(`
      const box = ${boxes};
      return Array.from(document.querySelectorAll('section.sheet')).map((s) => {
        const sheet = box(s);
        return {
          wide: sheet.right - sheet.left > sheet.bottom - sheet.top,
          numbers: Array.from(s.querySelectorAll('div.number')).map((d) => ({ n: Number(d.textContent), right: box(d).left >= (sheet.left + sheet.right) / 2 - 1 })),
        };
      });`),
  );
  // 20 pages: five sheets, both sides; side 1 pages 20 and 1, side 2 pages 2 and 19, ...
  assert.equal(sides.length, 10);
  sides.forEach((side, k) => {
    const s = Math.floor(k / 2);
    const [left, right] = k % 2 === 0 ? [20 - 2 * s, 2 * s + 1] : [2 * s + 2, 19 - 2 * s];
    assert.ok(side.wide, `side ${k + 1} is turned`);
    assert.deepEqual(side.numbers, [{ n: left, right: false }, { n: right, right: true }], `side ${k + 1}`);
  });
});

test('the player: starters filled and fixed, using none of the clue letters', async () => {
  const file = Page(['-q', '7', '-w', '44', '--format', 'web', '--starters', '20']);
  const page = await h.Open(browser, file);
  const board = await h.Board(page);
  const printed = await page.$$eval('section.sheet.puzzle td.cell.starter', (all) => all.map((t) => t.textContent));
  const starters = [];
  board.given.forEach((row, i) => row.forEach((g, j) => g && /\p{L}/u.test(board.letters[i][j]) && starters.push(board.letters[i][j])));
  assert.deepEqual(starters, printed, 'the printed starters, given in the player');
  assert.equal(starters.length, 20);
  // Nothing typed yet: only the punctuation squares use clue letters.
  const punctuation = board.given.flat().filter((g, k) => g && !/\p{L}/u.test(board.letters.flat()[k])).length;
  assert.equal(board.used.flat().filter(Boolean).length, punctuation);
  // A starter cannot be typed over.
  const [i, j] = board.given.flatMap((row, i) => row.map((g, j) => [g, i, j])).find(([g, i, j]) => g && /\p{L}/u.test(board.letters[i][j])).slice(1);
  await h.ClickSquare(page, i, j);
  await page.keyboard.type('Q');
  assert.equal((await h.Board(page)).letters[i][j], board.letters[i][j]);
  assert.deepEqual(page.faults, []);
  await page.close();
});

test('six a page on the web page: the grid as filled in still prints on a sheet of its own', { skip: h.ChromiumOnly }, async () => {
  const page = await h.Open(browser, Page(['-q', 'all', '--per-page', '6', '--format', 'web', '--starters', '2']));
  await page.click('#next');
  await page.evaluate(() => (window.print = () => (window.printed = (window.printed || 0) + 1)));
  await page.click('#print-state');
  assert.equal(await page.evaluate(() => window.printed), 1);
  await page.emulateMediaType('print');
  const printed = await page.$$eval('section.sheet', (all) =>
    all
      .filter((s) => getComputedStyle(s).display !== 'none')
      .map((s) => ({ state: s.classList.contains('state'), heading: s.querySelector('h1').textContent, cells: Array.from(s.querySelectorAll('td.cell')).map((c) => c.textContent) })),
  );
  assert.equal(printed.length, 1);
  assert.ok(printed[0].state);
  assert.match(printed[0].heading, /^Puzzle 2\b/);
  const board = await h.Board(page);
  assert.deepEqual(printed[0].cells, h.LetterSquares(board).map(([i, j]) => board.letters[i][j]));
  assert.equal(printed[0].cells.filter((c) => c).length, board.given.flat().filter(Boolean).length, "the given squares filled");
  assert.deepEqual(page.faults, []);
  await page.close();
});
