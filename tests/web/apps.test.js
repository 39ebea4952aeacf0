// The files for solving apps read back by readers that are not ours:
// xword-parser (ipuz and JPZ, as crossword players read them) and
// fast-xml-parser for the JPZ cells' types. Each puzzle is compared with the
// text skelvn-batch writes for the same seed: its dimensions, black squares,
// the clue letters as given squares and the solution as made. The Exolve
// file is read by its own grammar: squares a row, "!" prefilled, "."
// black, and the quotation's squares in reading order.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { createRequire } = require('node:module');
const h = require('./harness.js');

const modules = process.env.SKELVN_WEB_MODULES;
const batch = path.join(process.env.SKELVN_BUILD_DIR || '', 'skelvn-batch');
const source = process.env.SKELVN_SOURCE_DIR || path.join(__dirname, '..', '..');
let reader;
let XMLParser;
let dir;

before(async () => {
  const need = createRequire(path.join(modules, 'package.json'));
  reader = await import(need.resolve('@xwordly/xword-parser').replace(/index\.js$/, 'index.mjs'));
  ({ XMLParser } = need('fast-xml-parser'));
  dir = h.Scratch();
  utf8 = path.join(dir, 'accents.txt');
  fs.writeFileSync(utf8, accents);
});

after(() => fs.rmSync(dir, { recursive: true, force: true }));

function Run(args) {
  return execFileSync(batch, args, { stdio: ['ignore', 'pipe', 'pipe'] });
}

// The puzzles of a utf8 text run: per puzzle its clue rows, grid rows (true
// for a black square) and key rows, cell by cell.
function TextPuzzles(text) {
  return text.split('\f').map((piece) => {
    const groups = piece.split(/\n\n+/).map((g) => g.split('\n').filter((l) => l.includes('│')));
    const cells = (line) => line.split('│').slice(1, -1);
    const [clues, grid, key] = groups.filter((g) => g.length > 0);
    return {
      clues: clues.map(cells),
      black: grid.map((line) => cells(line).map((c) => c === '█')),
      key: key.map(cells),
    };
  });
}

// A key letter in the clue letters' case: its capital where the column's
// clue letters hold it, the letter itself where they do (ß has no capital),
// else the capital of its base letter (CP437 has no capital of î: I).
function ClueCase(letter, column) {
  const upper = letter.toLocaleUpperCase('en');
  if (column.includes(upper)) return upper;
  if (column.includes(letter)) return letter;
  return letter.normalize('NFD')[0].toLocaleUpperCase('en');
}

// What a reader must find at each place of the rectangle: given letter,
// black, answer letter, or nothing (outside).
function Expected(p) {
  const rows = [];
  for (const row of p.clues) rows.push(row.map((c) => (c === ' ' ? { kind: 'outside' } : { kind: 'given', letter: c })));
  p.black.forEach((row, r) =>
    rows.push(
      row.map((b, c) =>
        b ? { kind: 'black' } : { kind: 'answer', letter: ClueCase(p.key[r][c], p.clues.map((l) => l[c])) },
      ),
    ),
  );
  return rows;
}

// The files of one run made into a folder, and the same puzzles as text.
function Made(quoteFile, format, extra) {
  if (typeof quoteFile === 'function') quoteFile = quoteFile();
  const out = fs.mkdtempSync(path.join(dir, format));
  const args = [quoteFile, '-q', 'all', '--seed', '11', ...extra];
  Run([...args, '--format', format, '-o', out]);
  const text = Run([...args, '--format', 'utf8']).toString('utf8');
  const files = fs.readdirSync(out).sort();
  return { files: files.map((f) => path.join(out, f)), puzzles: TextPuzzles(text) };
}

const samples = path.join(source, 'data', 'QUOTES.DAT');
// Accented letters, with and without a CP437 capital, and an apostrophe.
const accents =
  '* Café talk\nCrème brûlée? Oui, s\'il vous plaît, mon cher ami. Ça va, Éloïse.\n% Anon\n\n' +
  'Straße, naïve façade: déjà vu, señor.\n% Anonyme\n\n';
let utf8;

for (const [name, file, extra] of [
  ['the sample quotes', samples, []],
  ['accented quotes', () => utf8, ['--encoding', 'utf8']],
]) {
  test(`ipuz of ${name}: required fields, dimensions, givens, blacks and solution`, () => {
    const { files, puzzles } = Made(file, 'ipuz', extra);
    assert.equal(files.length, puzzles.length);
    assert.match(path.basename(files[0]), /^puzzle-001\.ipuz$/);
    files.forEach((f, i) => {
      const json = JSON.parse(fs.readFileSync(f, 'utf8'));
      for (const field of ['version', 'kind', 'dimensions', 'puzzle', 'solution'])
        assert.ok(field in json, `${f} lacks ${field}`);
      assert.equal(json.version, 'http://ipuz.org/v2');
      assert.ok(json.kind.includes('http://ipuz.org/crossword#1'));
      const want = Expected(puzzles[i]);
      const raw = reader.parseIpuz(fs.readFileSync(f, 'utf8'));
      const unified = reader.parse(fs.readFileSync(f, 'utf8'), { filename: 'p.ipuz' });
      assert.equal(unified.grid.height, want.length);
      assert.equal(unified.grid.width, want[0].length);
      want.forEach((row, r) =>
        row.forEach((w, c) => {
          const cell = unified.grid.cells[r][c];
          const at = `${f} row ${r + 1} column ${c + 1}`;
          assert.equal(cell.isBlack, w.kind === 'black', at);
          if (w.kind === 'given') {
            assert.equal(raw.puzzle[r][c].value, w.letter, at);
            assert.equal(cell.solution, w.letter, at);
          } else if (w.kind === 'answer') {
            assert.equal(cell.solution, w.letter, at);
            assert.equal(json.puzzle[r][c], 0, at);
          } else if (w.kind === 'outside') {
            assert.equal(json.puzzle[r][c], null, at);
          }
        }),
      );
      // The quotation runs over every answer square, in reading order, [column, row] from 0.
      const quote = json.clues.Clues.find((c) => c.clue === '[QUOTE]');
      const answers = [];
      want.forEach((row, r) => row.forEach((w, c) => w.kind === 'answer' && answers.push([c, r])));
      assert.deepEqual(quote.cells, answers);
    });
  });

  test(`JPZ of ${name}: dimensions, clue cells, blocks and solution`, () => {
    const { files, puzzles } = Made(file, 'jpz', extra);
    assert.equal(files.length, puzzles.length);
    const xml = new XMLParser({ ignoreAttributes: false, attributeNamePrefix: '@_' });
    files.forEach((f, i) => {
      const text = fs.readFileSync(f, 'utf8');
      const want = Expected(puzzles[i]);
      const unified = reader.parse(text, { filename: 'p.jpz' });
      assert.equal(unified.grid.height, want.length);
      assert.equal(unified.grid.width, want[0].length);
      const doc = xml.parse(text);
      const cells = doc['crossword-compiler-applet']['rectangular-puzzle'].crossword.grid.cell;
      const type = new Map(cells.map((c) => [`${c['@_x']},${c['@_y']}`, c['@_type'] || 'letter']));
      want.forEach((row, r) =>
        row.forEach((w, c) => {
          const at = `${f} row ${r + 1} column ${c + 1}`;
          const cell = unified.grid.cells[r][c];
          const kind = type.get(`${c + 1},${r + 1}`);
          assert.equal(kind, { given: 'clue', black: 'block', answer: 'letter', outside: 'void' }[w.kind], at);
          if (w.kind === 'given' || w.kind === 'answer') assert.equal(cell.solution, w.letter, at);
        }),
      );
      assert.match(unified.clues.down.concat(unified.clues.across)[0].text, /^Quote( by .+)?$/);
    });
  });

  test(`Exolve of ${name}: the grid's squares and the quotation's cells`, () => {
    const { files, puzzles } = Made(file, 'exolve', extra);
    assert.equal(files.length, puzzles.length);
    files.forEach((f, i) => {
      const text = fs.readFileSync(f, 'utf8');
      const want = Expected(puzzles[i]);
      assert.match(text, /^exolve-begin\n/);
      assert.match(text, /exolve-end\n$/);
      assert.equal(Number(/exolve-width: (\d+)/.exec(text)[1]), want[0].length);
      assert.equal(Number(/exolve-height: (\d+)/.exec(text)[1]), want.length);
      const lines = text.split('\n');
      const start = lines.indexOf('  exolve-grid:') + 1;
      const grid = lines.slice(start, start + want.length).map((l) => l.trim().split(/\s+/));
      want.forEach((row, r) =>
        row.forEach((w, c) => {
          const square = grid[r][c];
          const at = `${f} row ${r + 1} column ${c + 1}`;
          if (w.kind === 'given') assert.equal(square, w.letter + '!', at);
          else if (w.kind === 'answer') assert.equal(square, w.letter, at);
          else assert.equal(square, '.', at);
        }),
      );
      const clue = lines[lines.indexOf('  exolve-nodir:') + 1].trim();
      const answers = [];
      want.forEach((row, r) => row.forEach((w, c) => w.kind === 'answer' && answers.push(`#r${r + 1}c${c + 1}`)));
      assert.ok(clue.startsWith(answers.join(' ') + ' Quote'), clue.slice(0, 80));
      const odd = [...new Set(want.flat().filter((w) => w.letter && !/^[A-Z0-9]$/.test(w.letter)).map((w) => w.letter))];
      if (odd.length) {
        const allowed = /exolve-option: allow-chars:(.*)/.exec(text)[1];
        for (const letter of odd) assert.ok(allowed.includes(letter), `${letter} is not allowed`);
      }
    });
  });
}

test('hostile texts stay texts in every format', () => {
  const quotes = path.join(dir, 'hostile.txt');
  fs.writeFileSync(
    quotes,
    '* </title><script>alert(1)</script> "quoted" & \'single\' ]]>\nMany hands make light work indeed.\n% A <b>bold</b> & "odd" author\n\n',
  );
  const ipuz = JSON.parse(Run([quotes, '-w', '20', '--seed', '3', '--format', 'ipuz']).toString('utf8'));
  assert.match(ipuz.title, /<\/title><script>alert\(1\)<\/script> "quoted" & 'single' ]]>$/);
  assert.equal(ipuz.author, 'A <b>bold</b> & "odd" author');
  const jpz = Run([quotes, '-w', '20', '--seed', '3', '--format', 'jpz']).toString('utf8');
  const unified = reader.parse(jpz, { filename: 'p.jpz' });
  assert.match(unified.title, /<\/title><script>alert\(1\)<\/script> "quoted" & 'single' ]]>$/);
  assert.equal(unified.author, 'A <b>bold</b> & "odd" author');
  const exolve = Run([quotes, '-w', '20', '--seed', '3', '--format', 'exolve']).toString('utf8');
  assert.ok(!exolve.includes('<script>'));
  assert.match(exolve, /exolve-setter: A &lt;b&gt;bold&lt;\/b&gt; &amp; &quot;odd&quot; author\n/);
});

test('one file a puzzle: a name holding %d, and -q all without one refused', () => {
  const out = path.join(dir, 'series');
  fs.mkdirSync(out);
  Run([samples, '-q', 'all', '--seed', '5', '--format', 'jpz', '-o', path.join(out, 'week-%02d.jpz')]);
  const names = fs.readdirSync(out).sort();
  assert.equal(names[0], 'week-01.jpz');
  assert.equal(names.length, TextPuzzles(Run([samples, '-q', 'all', '--seed', '5', '--format', 'utf8']).toString('utf8')).length);
  assert.throws(
    () => Run([samples, '-q', 'all', '--format', 'ipuz', '-o', path.join(dir, 'one.ipuz')]),
    (e) => e.status === 2 && /holds one puzzle a file/.test(e.stderr.toString()),
  );
  // The identifier is stable for the same puzzle and differs for another scramble.
  const id = (seed) => JSON.parse(Run([samples, '-q', '3', '--seed', seed, '--format', 'ipuz']).toString('utf8')).uniqueid;
  assert.equal(id('8'), id('8'));
  assert.notEqual(id('8'), id('9'));
});

// The files of a run with starters and of the same run without, puzzle by
// puzzle, in one format.
function WithStarters(format) {
  const files = {};
  for (const [name, extra] of [['plain', []], ['given', ['--starters', '3']]]) {
    const out = fs.mkdtempSync(path.join(dir, format + name));
    Run([samples, '-q', 'all', '--seed', '11', '--format', format, '-o', out, ...extra]);
    files[name] = fs.readdirSync(out).sort().map((f) => fs.readFileSync(path.join(out, f), 'utf8'));
  }
  assert.equal(files.given.length, files.plain.length);
  return files;
}

// The rows of the answer grid: the last (rows) of the rectangle.
const AnswerRows = (grid, rows) => grid.slice(grid.length - rows);

test('starters: answer squares given filled in ipuz, JPZ and Exolve, their letters out of the clues', () => {
  const ipuz = WithStarters('ipuz');
  ipuz.plain.forEach((text, i) => {
    const plain = JSON.parse(text);
    const given = JSON.parse(ipuz.given[i]);
    const at = `puzzle ${i + 1}`;
    const rows = plain.puzzle.filter((row) => row.some((c) => c === 0 || c === '#')).length;
    const clueRows = (json) => json.puzzle.slice(0, json.puzzle.length - rows);
    // The same grid but for three squares given filled with their solution.
    const starters = [];
    AnswerRows(given.puzzle, rows).forEach((row, r) =>
      row.forEach((cell, c) => {
        const was = AnswerRows(plain.puzzle, rows)[r][c];
        if (cell !== null && typeof cell === 'object') {
          assert.equal(was, 0, at);
          assert.equal(cell.value, AnswerRows(given.solution, rows)[r][c], at);
          starters.push([r, c, cell.value]);
        } else {
          assert.equal(cell, was, at);
        }
      }),
    );
    assert.equal(starters.length, 3, at);
    assert.deepEqual(AnswerRows(given.solution, rows), AnswerRows(plain.solution, rows), at);
    // Each column's clue letters: those left and the starters are the same
    // scramble's letters as without them.
    for (let c = 0; c < plain.dimensions.width; ++c) {
      const column = (json) => clueRows(json).map((row) => row[c]).filter((cell) => cell !== null).map((cell) => cell.value);
      const left = [...column(given), ...starters.filter((s) => s[1] === c).map((s) => s[2])].sort();
      assert.deepEqual(left, column(plain).sort(), `${at} column ${c + 1}`);
    }
    // The quotation still runs over every answer square; a reader not ours
    // sees the starters as letters of the solution.
    const quote = (json) => json.clues.Clues.find((q) => q.clue === '[QUOTE]').cells.length;
    assert.equal(quote(given), quote(plain), at);
    const unified = reader.parse(ipuz.given[i], { filename: 'p.ipuz' });
    for (const [r, c, letter] of starters) {
      const row = unified.grid.height - rows + r;
      assert.equal(unified.grid.cells[row][c].solution, letter, at);
    }
  });
  const jpz = WithStarters('jpz');
  jpz.given.forEach((text, i) => {
    const filled = [...text.matchAll(/<cell [^>]*solution="([^"]+)" solve-state="([^"]+)" hint="true"\/>/g)];
    assert.equal(filled.length, 3, `puzzle ${i + 1}`);
    for (const m of filled) assert.equal(m[2], m[1]);
    const unified = reader.parse(text, { filename: 'p.jpz' });
    assert.equal(unified.grid.width, reader.parse(jpz.plain[i], { filename: 'p.jpz' }).grid.width);
  });
  const exolve = WithStarters('exolve');
  exolve.given.forEach((text, i) => {
    const grid = (t) => {
      const lines = t.split('\n');
      return lines.slice(lines.indexOf('  exolve-grid:') + 1, lines.indexOf('  exolve-nodir:')).map((l) => l.trim().split(/\s+/));
    };
    const plain = grid(exolve.plain[i]);
    const rows = plain.filter((row) => row.some((t) => t !== '.' && !t.endsWith('!'))).length;
    const was = AnswerRows(plain, rows);
    const filled = AnswerRows(grid(text), rows).flatMap((row, r) => row.map((t, c) => [t, was[r][c]]).filter(([t]) => t.endsWith('!')));
    assert.equal(filled.length, 3, `puzzle ${i + 1}`);
    for (const [t, plainSquare] of filled) assert.equal(t, plainSquare + '!');
    const squares = (t) => (/exolve-nodir:\n\s+(.*)/.exec(t)[1].match(/#r\d+c\d+/g) || []).length;
    assert.equal(squares(text), squares(exolve.plain[i]));
  });
});
