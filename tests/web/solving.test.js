// Solving a puzzle of the web page in a real browser: typing the answer, the
// letters a column refuses, check and reveal, and moving with the keys.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness.js');

const quote = "Don't count the 7 days; make the days count.";
const quotes = `* Counting\n${quote}\n% Muhammad Ali\n\n`;
let file;
const session = h.Session((dir) => {
  file = h.MakePage(dir, 'count', quotes, ['-w', '14', '--seed', '3', '--format', 'web']);
});

// A fresh page with nothing filled in.
async function Fresh() {
  return h.OpenFresh(session.browser, file);
}

// Each case: the quote file, the options, the quote as typed and its author.
const typed = [
  ['punctuation and digits', quotes, ['-w', '14', '--seed', '3'], quote, 'Muhammad Ali'],
  [
    'accented letters, with and without capitals of their own',
    "* Café talk\nCrème brûlée? Oui, s'il vous plaît, mon cher ami.\n% Anon\n\n",
    ['-w', '16', '--seed', '4'],
    "Crème brûlée? Oui, s'il vous plaît, mon cher ami.",
    'Anon',
  ],
  [
    'accented letters typed as capitals, those the character set lacks too',
    "* Café talk\nCrème brûlée? Oui, s'il vous plaît, mon cher ami.\n% Anon\n\n",
    ['-w', '16', '--seed', '4'],
    "Crème brûlée? Oui, s'il vous plaît, mon cher ami.",
    'Anon',
    'capitals',
  ],
];

for (const [name, text, args, words, author, typing] of typed) {
  test(`typing the quote solves the puzzle: ${name}`, async () => {
    const made = h.MakePage(session.dir, name.replace(/\W+/g, ''), text, [...args, '--format', 'web']);
    const page = await h.OpenFresh(session.browser, made);
    let board = await h.Board(page);
    const letters = h.SolutionLetters(words);
    assert.equal(h.LetterSquares(board).length, letters.length, 'a square for every letter');
    const [i, j] = h.LetterSquares(board)[0];
    await h.ClickSquare(page, i, j);
    // Typed in lower case, as a person would, or all in capitals ("È" has no
    // CP437 byte, its clue is "E"): black squares are skipped.
    const all = letters.join('');
    await page.keyboard.type((typing === 'capitals' ? all.toUpperCase() : all.toLowerCase()).slice(0, -1));
    board = await h.Board(page);
    assert.doesNotMatch(board.message, /Solved/, 'not solved before the last letter');
    assert.ok(!board.message, `no letter was refused: ${board.message}`);
    await page.keyboard.type(letters[letters.length - 1]);
    board = await h.Board(page);
    // The squares hold the clue letters: capitals, an accented letter without
    // a capital of its own in the character set as its plain capital.
    const placed = h.LetterSquares(board).map(([r, c]) => board.letters[r][c]);
    const clueForm = (c) => ({ È: 'E', Û: 'U', Î: 'I' })[c] || c;
    assert.deepEqual(placed, letters.map(clueForm));
    assert.match(board.message, new RegExp(`^Solved in \\d+:\\d\\d! The quotation is by ${author}\\.$`));
    // Every clue letter is used once the grid is full.
    assert.ok(board.used.every((column) => column.every(Boolean)), 'all clue letters crossed out');
    assert.deepEqual(page.faults, []);
    await page.close();
  });
}

// A column with two letter squares, and a letter that appears once in its clues.
function ColumnWithSingleLetter(board) {
  for (let j = 0; j < board.columns; ++j) {
    const rows = [];
    for (let i = 0; i < board.rows; ++i) if (board.shape[i][j] === '.') rows.push(i);
    const single = board.clues[j].find((c) => board.clues[j].filter((d) => d === c).length === 1);
    if (rows.length >= 2 && single) return { j, rows, letter: single };
  }
  throw new Error('the test puzzle has no column with two squares and a single letter');
}

test('a letter is refused, visibly, when its column has none left or none at all', async () => {
  const page = await Fresh();
  let board = await h.Board(page);
  const { j, rows, letter } = ColumnWithSingleLetter(board);
  await h.ClickSquare(page, rows[0], j);
  await page.keyboard.type(letter.toLowerCase());
  board = await h.Board(page);
  assert.equal(board.letters[rows[0]][j], letter);
  assert.deepEqual(board.used[j], board.clues[j].map((c) => c === letter), 'that clue letter is crossed out');

  await h.ClickSquare(page, rows[1], j);
  await page.keyboard.type(letter);
  board = await h.Board(page);
  assert.equal(board.letters[rows[1]][j], '', 'the square stays empty');
  assert.ok(board.classes[rows[1]][j].includes('refused'), 'the square shows the refusal');
  assert.match(board.message, new RegExp(`No “${letter}” is left in this column`));
  assert.deepEqual(board.selected, [rows[1], j], 'the cursor stays on the refused square');

  // A letter the column never had.
  const absent = Array.from('QZXJKWVBPFG7').find((c) => !board.clues[j].includes(c));
  await page.keyboard.type(absent);
  board = await h.Board(page);
  assert.equal(board.letters[rows[1]][j], '');
  assert.match(board.message, new RegExp(`This column has no “${absent}”`));

  // Taking the letter out of the first square frees it for the second.
  await h.ClickSquare(page, rows[0], j);
  await page.keyboard.press('Delete');
  await h.ClickSquare(page, rows[1], j);
  await page.keyboard.type(letter);
  board = await h.Board(page);
  assert.equal(board.letters[rows[0]][j], '');
  assert.equal(board.letters[rows[1]][j], letter);
  await page.close();
});

test('check marks the wrong squares only; reveal takes the letter from a wrong square', async () => {
  const page = await Fresh();
  let board = await h.Board(page);
  const letters = h.SolutionLetters(quote);
  const solution = {};
  h.LetterSquares(board).forEach(([i, j], n) => (solution[i + ',' + j] = letters[n]));
  const squares = h.PlayableSquares(board);
  // Two squares of one column whose letters differ: a holds b's letter.
  let a;
  let b;
  for (const [i, j] of squares)
    for (const [k, l] of squares)
      if (!a && l === j && solution[i + ',' + j] !== solution[k + ',' + l]) {
        a = [i, j];
        b = [k, l];
      }
  assert.ok(a, 'the puzzle has a column of two different letters');
  const right = squares.find(([i, j]) => j !== a[1]);
  await h.ClickSquare(page, right[0], right[1]);
  await page.keyboard.type(solution[right.join(',')]);
  await h.ClickSquare(page, a[0], a[1]);
  await page.keyboard.type(solution[b.join(',')]);
  await page.click('#check');
  board = await h.Board(page);
  assert.ok(board.classes[a[0]][a[1]].includes('wrong'), 'the wrong square is marked');
  const marked = squares.filter(([i, j]) => board.classes[i][j].includes('wrong'));
  assert.deepEqual(marked, [a], 'only the wrong square is marked');
  assert.match(board.message, /One square is wrong/);

  // Revealing b needs the letter a holds: a gives it up.
  await h.ClickSquare(page, b[0], b[1]);
  await page.click('#reveal');
  board = await h.Board(page);
  assert.equal(board.letters[b[0]][b[1]], solution[b.join(',')]);
  assert.ok(board.classes[b[0]][b[1]].includes('revealed'));
  assert.equal(board.letters[a[0]][a[1]], '', 'the wrong square gave its letter up');
  assert.ok(!board.classes[a[0]][a[1]].includes('wrong'));

  // Reveal all solves the rest.
  await page.click('#reveal-all');
  board = await h.Board(page);
  assert.deepEqual(h.LetterSquares(board).map(([i, j]) => board.letters[i][j]), letters);
  // Not called solved: the message says the answer was revealed.
  assert.match(board.message, /^Revealed.*Muhammad Ali/);
  assert.deepEqual(page.faults, []);
  await page.close();
});

test('the keys move over letter squares only', async () => {
  const page = await Fresh();
  const board = await h.Board(page);
  // The keys move over the squares the solver fills: the given apostrophe is
  // passed over as the black squares are.
  const squares = h.PlayableSquares(board);
  const isLetter = (i, j) => i >= 0 && i < board.rows && j >= 0 && j < board.columns && board.shape[i][j] === '.';
  const index = (s) => squares.findIndex(([i, j]) => i === s[0] && j === s[1]);
  const wordOf = ([i, j]) => {
    while (isLetter(i, j - 1)) --j;
    return i + ',' + j;
  };
  const wordStarts = squares.filter((s, n) => n === 0 || wordOf(squares[n - 1]) !== wordOf(s));
  const down = ([i, j]) => {
    for (let k = i + 1; k < board.rows; ++k) if (isLetter(k, j) && !board.given[k][j]) return [k, j];
    return [i, j];
  };
  // From the top of the page the first Tab reaches the grid, on its first
  // square, and typing goes there.
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'entry');
  await page.keyboard.type(h.SolutionLetters(quote)[0]);
  assert.equal((await h.Board(page)).letters[squares[0][0]][squares[0][1]], h.SolutionLetters(quote)[0]);

  // Each case: the square to start from, the key, the square expected.
  const middle = squares[Math.floor(squares.length / 2)];
  const rowOf = (i) => squares.filter(([r]) => r === i);
  const cases = [
    ['ArrowLeft back over a black square', wordStarts[1], 'ArrowLeft', squares[index(wordStarts[1]) - 1]],
    ['ArrowRight over a black square', squares[index(wordStarts[1]) - 1], 'ArrowRight', wordStarts[1]],
    ['Tab to the next word', squares[0], 'Tab', wordStarts[1]],
    ['Tab from inside a word', squares[1], 'Tab', wordStarts[1]],
    ['Shift+Tab to the word before', wordStarts[2], 'Shift+Tab', wordStarts[1]],
    ['Home to the row start', rowOf(middle[0]).at(-1), 'Home', rowOf(middle[0])[0]],
    ['End to the row end', rowOf(middle[0])[0], 'End', rowOf(middle[0]).at(-1)],
    ['ArrowDown skips black squares', squares[0], 'ArrowDown', down(squares[0])],
    ['ArrowLeft at the first square stays', squares[0], 'ArrowLeft', squares[0]],
  ];
  for (const [name, from, key, expected] of cases) {
    await h.ClickSquare(page, from[0], from[1]);
    if (key.startsWith('Shift+')) {
      await page.keyboard.down('Shift');
      await page.keyboard.press(key.slice(6));
      await page.keyboard.up('Shift');
    } else {
      await page.keyboard.press(key);
    }
    assert.deepEqual((await h.Board(page)).selected, expected, name);
  }

  // Backspace on an empty square clears the square before it and stays there.
  const letters = h.SolutionLetters(quote);
  await h.ClickSquare(page, squares[0][0], squares[0][1]);
  await page.keyboard.type(letters.slice(0, 2).join(''));
  await page.keyboard.press('Backspace');
  let now = await h.Board(page);
  assert.deepEqual(now.selected, squares[1]);
  assert.equal(now.letters[squares[1][0]][squares[1][1]], '');
  assert.equal(now.letters[squares[0][0]][squares[0][1]], letters[0]);
  // With the focus on the grid only, the keyboard alone reaches the buttons:
  // Tab at the last word leaves the grid.
  const last = wordStarts.at(-1);
  await h.ClickSquare(page, last[0], last[1]);
  await page.keyboard.press('Tab');
  assert.ok(await page.evaluate(() => document.activeElement.closest('.tools') !== null), 'Tab reached the buttons');
  for (let n = 0; n < 12 && (await page.evaluate(() => document.activeElement.id)) !== 'check'; ++n)
    await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'check');
  await page.keyboard.press('Enter');
  now = await h.Board(page);
  assert.match(now.message, /No wrong squares so far/);
  await page.close();
});

test('the grid fits the width of a phone', async () => {
  const wide = h.MakePage(session.dir, 'wide', quotes, ['-w', '26', '--seed', '3', '--format', 'web']);
  const page = await h.Open(session.browser, wide, { width: 360, height: 740, isMobile: true, hasTouch: true });
  const sizes = await page.evaluate(() => ({
    page: document.documentElement.scrollWidth,
    grid: document.querySelector('.grid').getBoundingClientRect().width,
  }));
  assert.ok(sizes.page <= 360, `the page is ${sizes.page} px wide on a 360 px screen`);
  assert.ok(sizes.grid > 300, `the grid uses the width (${sizes.grid} px)`);
  // A tap selects a square and the keyboard's typing arrives as input.
  const board = await h.Board(page);
  const [i, j] = h.LetterSquares(board)[0];
  await page.tap(`.square[data-row="${i + 1}"][data-column="${j + 1}"]`);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'entry');
  await page.evaluate((letter) => {
    const entry = document.getElementById('entry');
    entry.value = letter;
    entry.dispatchEvent(new InputEvent('input', { data: letter, inputType: 'insertText' }));
  }, h.SolutionLetters(quote)[0].toLowerCase());
  let after = await h.Board(page);
  assert.equal(after.letters[i][j], h.SolutionLetters(quote)[0]);
  assert.notDeepEqual(after.selected, [i, j], 'the cursor moved on');
  // A word put in at once (a suggestion of the keyboard) fills a square a letter.
  const squares = h.PlayableSquares(after);
  const answer = h.SolutionLetters(quote).filter((c, n) => !after.given[h.LetterSquares(after)[n][0]][h.LetterSquares(after)[n][1]]);
  const word = answer.slice(1, 4).join('');
  await page.evaluate((text) => {
    const entry = document.getElementById('entry');
    entry.value = ' ' + text;
    entry.dispatchEvent(new InputEvent('input', { data: text, inputType: 'insertReplacementText' }));
  }, word.toLowerCase());
  after = await h.Board(page);
  assert.deepEqual(squares.slice(1, 4).map(([r, c]) => after.letters[r][c]).join(''), word);
  // The keyboard's Backspace arrives as a deletion in the entry: it clears
  // the square before the empty one the cursor is on.
  await page.evaluate(() => {
    const entry = document.getElementById('entry');
    entry.value = '';
    entry.dispatchEvent(new InputEvent('input', { inputType: 'deleteContentBackward' }));
  });
  after = await h.Board(page);
  assert.equal(after.letters[squares[3][0]][squares[3][1]], '', 'Backspace cleared the square before');
  assert.deepEqual(after.selected, squares[3]);
  assert.equal(after.letters[squares[2][0]][squares[2][1]], word[1], 'and only that one');
  await page.close();
});
