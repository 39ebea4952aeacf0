// Progress kept in the browser: the filled squares survive a reload, each
// puzzle keeps its own, and Clear forgets them.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

const first = 'Go confidently in the direction of your dreams.';
const second = 'What we think, we become; what we feel, we attract.';
const quotes = `* Dreams\n${first}\n% Henry David Thoreau\n\n${second}\n% Buddha\n\n`;
let file;
const session = h.Session((dir) => {
  file = h.MakePage(dir, 'two', quotes, ['-q', 'all', '-w', '16', '--seed', '5', '--format', 'web']);
});

function Filled(board) {
  return h.LetterSquares(board).map(([i, j]) => board.letters[i][j]);
}

test('the filled squares survive a reload and Clear forgets them', async () => {
  const page = await h.OpenFresh(session.browser, file);
  let board = await h.Board(page);
  const [i, j] = h.LetterSquares(board)[0];
  await h.ClickSquare(page, i, j);
  const letters = h.SolutionLetters(first);
  await page.keyboard.type(letters.slice(0, 5).join(''));
  // The sixth square, revealed: kept as revealed.
  const [ri, rj] = h.LetterSquares(board)[5];
  await page.click('#reveal');
  const before = Filled(await h.Board(page));
  assert.deepEqual(before.slice(0, 6), letters.slice(0, 6));

  await page.reload();
  await page.waitForSelector('html[data-ready]');
  board = await h.Board(page);
  assert.deepEqual(Filled(board), before, 'the squares came back');
  assert.ok(board.classes[ri][rj].includes('revealed'), 'and so did the revealed mark');
  assert.ok(!board.classes[i][j].includes('revealed'), 'a typed square is not revealed');
  assert.ok(board.used[j].some(Boolean), 'the clue letters are crossed out again');

  // Clear asks first: no keeps everything.
  page.answer = false;
  await page.click('#clear');
  assert.deepEqual(Filled(await h.Board(page)), before);
  page.answer = true;
  await page.click('#clear');
  board = await h.Board(page);
  assert.ok(Filled(board).every((c) => c === ''), 'the grid is empty');
  assert.ok(board.used.every((column) => column.every((u) => !u)), 'no clue letter is used');
  assert.equal(await page.evaluate(() => localStorage.length), 0, 'nothing is stored');
  await page.reload();
  await page.waitForSelector('html[data-ready]');
  assert.ok(Filled(await h.Board(page)).every((c) => c === ''), 'still empty after a reload');
  assert.deepEqual(page.faults, []);
  await page.close();
});

test('with every quote, a list moves between puzzles and each keeps its own squares', async () => {
  const page = await h.OpenFresh(session.browser, file);
  const options = await page.$$eval('#pick option', (o) => o.map((x) => x.textContent));
  assert.equal(options.length, 2);
  assert.match(options[0], /Dreams/);
  assert.equal(await page.$eval('#previous', (b) => b.disabled), true);

  const firstShape = (await h.Board(page)).shape;
  let board = await h.Board(page);
  let [i, j] = h.LetterSquares(board)[0];
  await h.ClickSquare(page, i, j);
  await page.keyboard.type(h.SolutionLetters(first)[0]);

  await page.click('#next');
  board = await h.Board(page);
  assert.notDeepEqual(board.shape, firstShape, 'the second puzzle is shown');
  assert.ok(Filled(board).every((c) => c === ''), 'the second puzzle starts empty');
  [i, j] = h.LetterSquares(board)[0];
  await h.ClickSquare(page, i, j);
  await page.keyboard.type(h.SolutionLetters(second).join(''));
  board = await h.Board(page);
  assert.match(board.message, /^Solved in \d+:\d\d! The quotation is by Buddha\./);
  assert.match(await page.$eval('#pick option:checked', (o) => o.textContent), /✓/);

  // The list goes back; a reload shows the same puzzle it was on.
  await page.select('#pick', '0');
  board = await h.Board(page);
  assert.deepEqual(board.shape, firstShape);
  assert.equal(Filled(board)[0], h.SolutionLetters(first)[0]);
  await page.click('#next');
  await page.reload();
  await page.waitForSelector('html[data-ready]');
  board = await h.Board(page);
  assert.notDeepEqual(board.shape, firstShape, 'the reload stays on the second puzzle');
  assert.match(board.message, /^Solved in \d+:\d\d!/);
  assert.deepEqual(page.faults, []);
  await page.close();
});

test('stored squares that do not fit the puzzle are left out, and broken storage is ignored', async () => {
  const page = await h.OpenFresh(session.browser, file);
  let board = await h.Board(page);
  const [i, j] = h.LetterSquares(board)[0];
  await h.ClickSquare(page, i, j);
  await page.keyboard.type(h.SolutionLetters(first)[0]);
  const name = await page.evaluate(() => localStorage.key(0));
  assert.match(name, /^skelvane:[0-9a-f]{16}$/);

  // Stored rows holding the given squares' letters, blanks elsewhere.
  const rows = (squares) =>
    JSON.stringify({
      fill: board.shape.map((row, r) =>
        Array.from(row).map((c, k) => squares[r + ',' + k] || ' ').join('')
      ),
    });
  // A column of two letter squares with a letter its clues hold once.
  const column = board.clues.findIndex(
    (clues, k) =>
      board.shape.filter((row) => row[k] === '.').length >= 2 &&
      clues.some((c) => clues.filter((d) => d === c).length === 1)
  );
  assert.ok(column >= 0, 'the test puzzle has such a column');
  const once = board.clues[column].find((c) => board.clues[column].filter((d) => d === c).length === 1);
  const [r1, r2] = board.shape.map((row, r) => (row[column] === '.' ? r : -1)).filter((r) => r >= 0);
  const black = board.shape.flatMap((row, r) => Array.from(row).map((c, k) => (c === '#' ? [r, k] : null))).find(Boolean);
  const absent = Array.from('QZXJKVBPW').find((c) => !board.clues[j].includes(c));

  // Each case: what the storage holds, the squares filled afterwards, and
  // whether the value is forgotten as not of the shape the page writes.
  // The values of other shapes are the ones a page that trusts them trips
  // over: each is forgotten, the puzzle starts empty and plays.
  const cases = [
    ['not JSON', '{', {}, 'forgotten'],
    ['no rows', '{"fill": 7}', {}, 'forgotten'],
    ['a row that is an object without a string form', '{"fill":[{"toString":0}]}', {}, 'forgotten'],
    ['a row that is an array', JSON.stringify({ fill: board.shape.map(() => ['A']) }), {}, 'forgotten'],
    ['a list in place of the object', '[1,2]', {}, 'forgotten'],
    ['null', 'null', {}, 'forgotten'],
    ['a number', '42', {}, 'forgotten'],
    ['revealed marks that are not text', JSON.stringify({ fill: JSON.parse(rows({ [i + ',' + j]: h.SolutionLetters(first)[0] })).fill, revealed: 5 }), {}, 'forgotten'],
    ['a time that is not a number', JSON.stringify({ fill: JSON.parse(rows({ [i + ',' + j]: h.SolutionLetters(first)[0] })).fill, time: '9' }), {}, 'forgotten'],
    ['a letter its column has none of', rows({ [i + ',' + j]: absent }), {}],
    ['a letter on a black square', rows({ [black.join(',')]: board.clues[black[1]][0] || 'E' }), {}],
    ['a single clue letter in two squares', rows({ [r1 + ',' + column]: once, [r2 + ',' + column]: once }), { [r1 + ',' + column]: once }],
  ];
  for (const [what, stored, expected, forgotten] of cases) {
    await page.evaluate((key, value) => localStorage.setItem(key, value), name, stored);
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    const now = await h.Board(page);
    const filled = {};
    now.letters.forEach((row, r) => row.forEach((c, k) => c && (filled[r + ',' + k] = c)));
    assert.deepEqual(filled, expected, what);
    const crossed = now.used.flat().filter(Boolean).length;
    assert.equal(crossed, Object.keys(expected).length, what + ': the clue letters crossed out');
    if (forgotten) {
      assert.equal(await page.evaluate((key) => localStorage.getItem(key), name), null, what + ': forgotten');
      // The puzzle plays: a letter goes in and is kept.
      await h.ClickSquare(page, i, j);
      await page.keyboard.type(h.SolutionLetters(first)[0]);
      assert.equal((await h.Board(page)).letters[i][j], h.SolutionLetters(first)[0], what + ': the puzzle plays');
      await page.keyboard.press('Backspace');
    }
  }
  assert.deepEqual(page.faults, []);
  await page.close();
});
