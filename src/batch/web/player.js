// The puzzle player of the web page that skelvn-batch --format web writes.
// The page carries its puzzles compressed (zlib, Base64) in #puzzle-data: the
// printable sheets of the html page, which go into #sheets for printing, and
// for each puzzle its heading, clue letters, black squares and solution, from
// which this script builds the board on screen. A letter typed into a square
// takes one of its column's clue letters; progress is kept in the browser's
// local storage under a name made from the puzzle itself.
(function () {
  'use strict';

  const player = document.getElementById('player');
  const sheets = document.getElementById('sheets');
  const packed = document.getElementById('puzzle-data');

  // ---- Unpacking --------------------------------------------------------

  async function Unpack(base64) {
    const binary = atob(base64.replace(/\s+/g, ''));
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate'));
    return JSON.parse(await new Response(stream).text());
  }

  // ---- Letters -----------------------------------------------------------

  // Letters of a string, one code point each.
  function Letters(text) {
    return Array.from(text);
  }

  // The clue form of letters CP437 upper-cases in its own way ("è" is "E"),
  // from the payload.
  let caseMap = {};

  // A typed character is a clue letter when equal to it, or to it in upper
  // case (a typed "e" is the clue "E", "è" is "E" too, "é" is "É").
  function SameLetter(clue, typed) {
    const form = caseMap[typed] || caseMap[typed.toLowerCase()] || typed.toUpperCase();
    return clue === typed || clue === form || clue.toUpperCase() === typed.toUpperCase();
  }

  // Letters that have no accent to take off but stand for a plain letter a
  // keyboard without them types.
  const PlainOf = { ß: 'S', æ: 'A', Æ: 'A', ƒ: 'F', ª: 'A', º: 'O' };

  // A letter without its accents, in upper case: "é", "É" and "e" are "E".
  function BaseLetter(c) {
    if (PlainOf[c]) return PlainOf[c];
    const bare = c.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
    const upper = bare.toUpperCase();
    return Letters(upper).length === 1 ? upper : bare;
  }

  function SameBase(clue, typed) {
    return BaseLetter(clue) === BaseLetter(typed);
  }

  // A square whose answer is neither a letter nor a digit (an apostrophe, a
  // guillemet, a section sign) is filled in from the start: most keyboards
  // cannot type them, and the solver has nothing to find there.
  function IsGiven(letter) {
    return !/^[\p{L}\p{Nd}]$/u.test(letter);
  }

  // A character as a screen reader should hear it.
  function Spoken(c) {
    const names = { "'": 'apostrophe', '\u2019': 'apostrophe', '-': 'hyphen', '.': 'full stop' };
    return names[c] || c;
  }

  // ---- One puzzle's state ------------------------------------------------

  // A name for the puzzle in local storage: two FNV-1a hashes of its data.
  function StorageName(puzzle) {
    const text = JSON.stringify([puzzle.clues, puzzle.shape, puzzle.solution]);
    let a = 0x811c9dc5;
    let b = 0x01000193 ^ text.length;
    for (let i = 0; i < text.length; ++i) {
      const c = text.charCodeAt(i);
      a = Math.imul(a ^ c, 0x01000193) >>> 0;
      b = Math.imul(b ^ c, 0x5bd1e995) >>> 0;
      b ^= b >>> 15;
    }
    return 'skelvane:' + a.toString(16).padStart(8, '0') + b.toString(16).padStart(8, '0');
  }

  function Table(state, value) {
    const rows = [];
    for (let i = 0; i < state.rows; ++i) rows.push(new Array(state.columns).fill(value));
    return rows;
  }

  function NewState(puzzle) {
    const state = {
      puzzle: puzzle,
      rows: puzzle.rows,
      columns: puzzle.columns,
      black: puzzle.shape.map((row) => Letters(row).map((c) => c === '#')),
      solution: puzzle.solution.map(Letters),
      clues: puzzle.clues.map(Letters),
      row: 0,
      column: 0,
      elapsed: 0, // milliseconds of solving, the page shown
      gaveUp: false, // the whole puzzle was revealed
      undo: [],
      redo: [],
      written: null, // what this page last stored of the puzzle
      storage: StorageName(puzzle),
    };
    state.fill = Table(state, '');
    state.revealed = Table(state, false);
    state.pencil = Table(state, false);
    state.wrong = Table(state, false);
    state.given = Table(state, false);
    for (const [i, j] of LetterSquares(state)) {
      if (!IsGiven(state.solution[i][j])) continue;
      state.given[i][j] = true;
      state.fill[i][j] = state.solution[i][j];
    }
    try {
      Restore(state);
    } catch (e) {
      // A stored value this page did not write: the puzzle starts afresh.
      for (const [i, j] of Playable(state)) {
        state.fill[i][j] = '';
        state.revealed[i][j] = state.pencil[i][j] = false;
      }
    }
    const first = Playable(state)[0];
    if (first) [state.row, state.column] = first;
    return state;
  }

  function IsLetter(state, i, j) {
    return i >= 0 && i < state.rows && j >= 0 && j < state.columns && !state.black[i][j];
  }

  // Every letter square in reading order, as [row, column].
  function LetterSquares(state) {
    const squares = [];
    for (let i = 0; i < state.rows; ++i)
      for (let j = 0; j < state.columns; ++j) if (!state.black[i][j]) squares.push([i, j]);
    return squares;
  }

  // The letter squares the solver fills (the given ones left out).
  function Playable(state) {
    return LetterSquares(state).filter(([i, j]) => !state.given[i][j]);
  }

  // Which clue letters of column j the squares use: each filled square takes
  // the first unused clue letter equal to its own, top to bottom.
  function UsedClues(state, j) {
    const used = new Array(state.clues[j].length).fill(false);
    for (let i = 0; i < state.rows; ++i) {
      const letter = state.fill[i][j];
      if (!letter) continue;
      const k = state.clues[j].findIndex((c, n) => !used[n] && c === letter);
      if (k >= 0) used[k] = true;
    }
    return used;
  }

  // The clue letter a typed character stands for in column j, leaving out the
  // letter of square (except) which is about to be replaced: the letter, or
  // null when the column has none left, or undefined when it has none at all.
  // The letter as typed comes first; then any of the same base letter, so
  // that "e" finds "É" and "é" finds "E". With (loose), a typed letter that
  // differs from the square's answer by its accents only is that answer
  // when the column has it free: a keyboard without accents can solve.
  function FreeClue(state, j, typed, except, loose) {
    const held = state.fill[except][j];
    state.fill[except][j] = '';
    const used = UsedClues(state, j);
    state.fill[except][j] = held;
    const free = (c) => state.clues[j].some((d, k) => d === c && !used[k]);
    const answer = state.solution[except][j];
    if (loose && SameBase(answer, typed) && free(answer)) return answer;
    let known;
    for (const same of [SameLetter, SameBase]) {
      for (let k = 0; k < state.clues[j].length; ++k) {
        if (!same(state.clues[j][k], typed)) continue;
        if (!used[k]) return state.clues[j][k];
        known = null;
      }
    }
    return known;
  }

  function Solved(state) {
    return LetterSquares(state).every(([i, j]) => state.fill[i][j] === state.solution[i][j]);
  }

  function Count(state, test) {
    return Playable(state).filter(([i, j]) => test(i, j)).length;
  }

  // ---- Keeping progress --------------------------------------------------

  function Flags(table) {
    return table.map((row) => row.map((r) => (r ? '1' : '0')).join(''));
  }

  // Saves the squares and the time. With (ownOnly), as when the page is
  // hidden or left, only over what this page wrote last: another tab (or
  // anyone) that has stored this puzzle since is not overwritten.
  function Save(state, ownOnly) {
    const empty = Playable(state).every(([i, j]) => !state.fill[i][j]);
    try {
      if (ownOnly && localStorage.getItem(state.storage) !== state.written) return;
      if (empty) {
        localStorage.removeItem(state.storage);
        state.written = null;
      } else {
        state.written = JSON.stringify({
          fill: state.fill.map((row, i) => row.map((c, j) => (state.given[i][j] ? ' ' : c || ' ')).join('')),
          revealed: Flags(state.revealed),
          pencil: Flags(state.pencil),
          time: Math.round(Elapsed(state) / 1000),
          gaveUp: state.gaveUp,
        });
        localStorage.setItem(state.storage, state.written);
      }
    } catch (e) {
      // Storage may be off (a private window); the puzzle still plays.
    }
  }

  // The stored value of the puzzle when it has the shape Save gives it: an
  // object of rows of text, a count of seconds, a flag. Anything else (an
  // older page's leftovers, a hand-made value) is forgotten.
  function Stored(state) {
    let saved;
    try {
      const text = localStorage.getItem(state.storage);
      if (text === null) return null;
      state.written = text;
      saved = JSON.parse(text);
    } catch (e) {
      saved = undefined;
    }
    const rows = (v) => Array.isArray(v) && v.length === state.rows && v.every((r) => typeof r === 'string');
    const optional = (v, test) => v === undefined || test(v);
    const fits =
      saved !== null &&
      typeof saved === 'object' &&
      !Array.isArray(saved) &&
      rows(saved.fill) &&
      optional(saved.revealed, rows) &&
      optional(saved.pencil, rows) &&
      optional(saved.time, (t) => typeof t === 'number' && Number.isFinite(t) && t >= 0) &&
      optional(saved.gaveUp, (g) => typeof g === 'boolean');
    if (fits) return saved;
    state.written = null;
    try {
      localStorage.removeItem(state.storage);
    } catch (e) {
      // Nothing to forget when storage is off.
    }
    return null;
  }

  // Takes back what was saved, square by square, only where it still fits
  // the puzzle (a letter of its column's clues on a letter square).
  function Restore(state) {
    const saved = Stored(state);
    if (!saved) return;
    for (let i = 0; i < state.rows; ++i) {
      const row = Letters(saved.fill[i]);
      const shown = saved.revealed ? saved.revealed[i] : '';
      const pencilled = saved.pencil ? saved.pencil[i] : '';
      for (let j = 0; j < state.columns && j < row.length; ++j) {
        if (!IsLetter(state, i, j) || state.given[i][j] || row[j] === ' ') continue;
        const clue = FreeClue(state, j, row[j], i);
        if (clue !== row[j]) continue;
        state.fill[i][j] = clue;
        state.revealed[i][j] = shown[j] === '1';
        state.pencil[i][j] = pencilled[j] === '1' && !state.revealed[i][j];
      }
    }
    state.elapsed = (saved.time || 0) * 1000;
    state.gaveUp = saved.gaveUp === true;
  }

  // ---- The clock ---------------------------------------------------------

  // The clock runs while the puzzle is shown, the page is visible and the
  // grid not yet solved; clockFrom is when it last started, or null.
  let clockFrom = null;

  function Elapsed(state) {
    const running = state === current && clockFrom !== null;
    return state.elapsed + (running ? performance.now() - clockFrom : 0);
  }

  function ClockStart() {
    if (clockFrom === null && current && !document.hidden && !Solved(current))
      clockFrom = performance.now();
  }

  function ClockStop() {
    if (clockFrom === null) return;
    current.elapsed += performance.now() - clockFrom;
    clockFrom = null;
  }

  function TimeText(ms) {
    const seconds = Math.floor(ms / 1000);
    const minutes = Math.floor(seconds / 60);
    const hours = Math.floor(minutes / 60);
    const two = (n) => String(n).padStart(2, '0');
    return hours ? hours + ':' + two(minutes % 60) + ':' + two(seconds % 60) : minutes + ':' + two(seconds % 60);
  }

  function ShowClock() {
    const clock = document.getElementById('timer');
    if (clock && current) clock.textContent = TimeText(Elapsed(current));
  }

  // ---- The board on screen -----------------------------------------------

  let states = [];
  let current = null;
  let board = null; // the elements of the shown puzzle
  let message = null;
  let announce = null;
  let entry = null;
  let pencilMode = false;

  function Element(tag, attributes, text) {
    const e = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes || {})) e.setAttribute(name, value);
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function Say(text, kind) {
    message.textContent = text;
    message.className = 'message' + (kind ? ' ' + kind : '');
  }

  // Tells a screen reader what just happened, through a live region of its own.
  function Announce(text) {
    announce.textContent = text;
  }

  // The puzzle's heading as the printed page has it ("Puzzle 3: Title").
  function Heading(state, n) {
    const title = state.puzzle.title ? ': ' + state.puzzle.title : '';
    return state.puzzle.heading || 'Puzzle ' + (n + 1) + title;
  }

  // The list of puzzles with Previous and Next, when the page holds several.
  function PuzzleList(n) {
    const nav = Element('nav', { class: 'puzzles', 'aria-label': 'Puzzles' });
    const previous = Element('button', { type: 'button', id: 'previous' }, '\u2190 Previous');
    const next = Element('button', { type: 'button', id: 'next' }, 'Next \u2192');
    const label = Element('label', { for: 'pick', class: 'hidden-label' }, 'Puzzle');
    const pick = Element('select', { id: 'pick' });
    states.forEach((s, k) => {
      const option = Element('option', { value: String(k) }, Heading(s, k) + (Solved(s) ? ' \u2713' : ''));
      if (k === n) option.selected = true;
      pick.append(option);
    });
    previous.disabled = n === 0;
    next.disabled = n === states.length - 1;
    previous.addEventListener('click', () => Show(n - 1, true));
    next.addEventListener('click', () => Show(n + 1, true));
    pick.addEventListener('change', () => Show(Number(pick.value), false));
    nav.append(previous, label, pick, next);
    return nav;
  }

  // The clue letters, the grid and the entry that takes the typing, inside a
  // frame that pans sideways when the grid is wider than the window; sets
  // board and entry.
  function Board(state) {
    const frame = Element('div', { class: 'frame' });
    const area = Element('div', { class: 'board' });
    const depth = Math.max(0, ...state.clues.map((c) => c.length));
    area.style.setProperty('--columns', String(Math.max(state.columns, 1)));
    area.style.setProperty('--rows', String(Math.max(state.rows, 1)));
    area.style.setProperty('--depth', String(depth));
    const clues = Element('div', { class: 'clues', 'aria-hidden': 'true' });
    const clueCells = [];
    for (let k = 0; k < depth; ++k) {
      for (let j = 0; j < state.columns; ++j) {
        const letter = state.clues[j][k];
        const cell = Element('span', { class: letter ? 'clue' : 'clue none' }, letter || '');
        clueCells.push(cell);
        clues.append(cell);
      }
    }
    // The squares are drawn for the eye; the entry tells a screen reader the
    // square, its letter and the letters left in its column, and the live
    // region what each key did.
    const grid = Element('div', { class: 'grid', 'aria-hidden': 'true' });
    const squares = [];
    for (let i = 0; i < state.rows; ++i) {
      const row = [];
      for (let j = 0; j < state.columns; ++j) {
        const kind = state.black[i][j] ? ' black' : state.given[i][j] ? ' given' : '';
        const square = Element('span', {
          class: 'square' + kind,
          'data-row': String(i + 1),
          'data-column': String(j + 1),
        });
        row.push(square);
        grid.append(square);
      }
      squares.push(row);
    }
    entry = Element('input', {
      id: 'entry',
      class: 'entry',
      type: 'text',
      autocomplete: 'off',
      autocapitalize: 'characters',
      autocorrect: 'off',
      spellcheck: 'false',
      enterkeyhint: 'next',
    });
    entry.addEventListener('keydown', OnKey);
    entry.addEventListener('input', OnInput);
    entry.addEventListener('focus', () => {
      area.classList.add('focused');
      ResetEntry();
      KeepInView();
    });
    entry.addEventListener('blur', () => area.classList.remove('focused'));
    // A click or a tap selects the square and keeps (or brings) the focus on
    // the entry, which on a phone brings up the keyboard.
    grid.addEventListener('mousedown', (event) => event.preventDefault());
    grid.addEventListener('click', (event) => {
      const square = event.target.closest('.square');
      if (!square || square.classList.contains('black') || square.classList.contains('given')) return;
      Go([Number(square.dataset.row) - 1, Number(square.dataset.column) - 1]);
      entry.focus({ preventScroll: true });
    });
    area.append(clues, Element('div', { class: 'gap' }), grid, entry);
    frame.append(area);
    // The selected column's clue letters, large, just above the grid.
    const strip = Element('div', { class: 'strip', id: 'strip', 'aria-hidden': 'true' });
    board = { frame, area, clues, grid, clueCells, squares, depth, strip };
    return [strip, frame];
  }

  // The buttons: the helps in groups of what they act on, the pencil, undo
  // and redo, the clock and the prints.
  function Tools() {
    const tools = Element('div', { class: 'tools' });
    const Button = (id, text, action, attributes) => {
      const button = Element('button', Object.assign({ type: 'button', id: id }, attributes || {}), text);
      button.addEventListener('click', action);
      return button;
    };
    const Group = (id, name, buttons) => {
      const group = Element('div', { class: 'group', role: 'group', 'aria-labelledby': id });
      group.append(Element('span', { class: 'group-name', id: id }, name));
      for (const [bid, text, action] of buttons) group.append(Button(bid, text, action));
      return group;
    };
    const first = Element('div', { class: 'row' });
    const clock = Element('span', { class: 'clock' });
    clock.append(
      Element('span', { class: 'hidden-label' }, 'Time '),
      Element('span', { id: 'timer', role: 'timer' }, '0:00')
    );
    first.append(
      Button('pencil', 'Pencil', TogglePencil, { 'aria-pressed': String(pencilMode) }),
      Button('undo', 'Undo', Undo, { 'aria-keyshortcuts': 'Control+Z' }),
      Button('redo', 'Redo', Redo, { 'aria-keyshortcuts': 'Control+Y' }),
      Button('read-word', 'Read word', ReadWord, { 'aria-keyshortcuts': 'Control+Alt+W' }),
      clock
    );
    const helps = Element('div', { class: 'row' });
    helps.append(
      Group('check-name', 'Check', [
        ['check-square', 'Square', () => Check('square')],
        ['check-word', 'Word', () => Check('word')],
        ['check', 'Puzzle', () => Check('puzzle')],
      ]),
      Group('reveal-name', 'Reveal', [
        ['reveal', 'Square', () => RevealSquares('square')],
        ['reveal-word', 'Word', () => RevealSquares('word')],
        ['reveal-all', 'Puzzle', () => RevealSquares('puzzle')],
      ]),
      Group('clear-name', 'Clear', [
        ['clear-word', 'Word', ClearWord],
        ['clear-wrong', 'Wrong letters', ClearWrong],
        ['clear', 'Puzzle', ClearAll],
      ])
    );
    const prints = Element('div', { class: 'row' });
    prints.append(
      Group('print-name', 'Print', [
        ['print', 'Puzzle and key', PrintSheets],
        ['print-state', 'My grid as it is', PrintState],
      ])
    );
    tools.append(first, helps, prints);
    return tools;
  }

  // The player of the current puzzle, made anew.
  function Build() {
    const state = current;
    const n = states.indexOf(state);
    player.textContent = '';
    player.append(Element('h1', { id: 'heading' }, Heading(state, n)));
    if (state.puzzle.instructions)
      player.append(Element('p', { class: 'instructions' }, state.puzzle.instructions));
    if (states.length > 1) player.append(PuzzleList(n));
    player.append(...Board(state));
    message = Element('p', { id: 'message', class: 'message', role: 'status', 'aria-live': 'polite' });
    announce = Element('p', { id: 'announce', class: 'hidden-label', 'aria-live': 'polite' });
    player.append(message, announce, Tools());
    player.append(
      Element(
        'p',
        { class: 'keys' },
        'Click or tap a square and type; an accent may be left out. Arrow keys move, Tab and ' +
          'Shift+Tab go to the next and previous word, Home and End to the ends of the row, ' +
          'Backspace and Delete clear, Ctrl+Z and Ctrl+Y undo and redo, Ctrl+Alt+W reads the ' +
          'word. Black squares are skipped; punctuation is filled in. A used clue letter is ' +
          'crossed out.'
      )
    );
    Draw();
    if (Solved(state)) SaySolved();
  }

  // Brings every square and clue letter up to date with the state.
  function Draw() {
    const state = current;
    const word = WordOf(state, state.row, state.column);
    for (let i = 0; i < state.rows; ++i) {
      for (let j = 0; j < state.columns; ++j) {
        const square = board.squares[i][j];
        if (state.black[i][j]) continue;
        square.textContent = state.fill[i][j];
        square.classList.toggle('selected', i === state.row && j === state.column);
        square.classList.toggle('word', i === state.row && j >= word[0] && j <= word[1]);
        square.classList.toggle('revealed', state.revealed[i][j]);
        square.classList.toggle('pencil', state.pencil[i][j]);
        square.classList.toggle('wrong', state.wrong[i][j]);
      }
    }
    for (let j = 0; j < state.columns; ++j) {
      const used = UsedClues(state, j);
      for (let k = 0; k < board.depth; ++k) {
        const cell = board.clueCells[k * state.columns + j];
        cell.classList.toggle('used', Boolean(used[k]));
        cell.classList.toggle('column', j === state.column);
      }
    }
    DrawStrip();
    const square = board.squares[state.row] && board.squares[state.row][state.column];
    if (square) {
      entry.style.left = square.offsetLeft + 'px';
      entry.style.top = square.offsetTop + 'px';
      entry.setAttribute('aria-label', Place(state) + '. Letters left in this column: ' + LettersLeft(state));
    }
    const undo = document.getElementById('undo');
    if (undo) {
      undo.disabled = state.undo.length === 0;
      document.getElementById('redo').disabled = state.redo.length === 0;
    }
  }

  // The selected column's clue letters, used ones crossed out.
  function DrawStrip() {
    const state = current;
    const strip = board.strip;
    strip.textContent = '';
    if (!IsLetter(state, state.row, state.column)) return;
    const used = UsedClues(state, state.column);
    strip.append(Element('span', { class: 'strip-name' }, 'Column ' + (state.column + 1)));
    state.clues[state.column].forEach((c, k) => strip.append(Element('span', { class: used[k] ? 'used' : '' }, c)));
  }

  function Place(state) {
    const held = state.fill[state.row][state.column];
    const how = state.revealed[state.row][state.column] ? ', revealed' : state.pencil[state.row][state.column] ? ', pencilled' : '';
    return 'Row ' + (state.row + 1) + ', column ' + (state.column + 1) + ': ' + (held ? Spoken(held) + how : 'empty');
  }

  function LettersLeft(state) {
    const used = UsedClues(state, state.column);
    const left = state.clues[state.column].filter((c, k) => !used[k]).map(Spoken);
    return left.join(' ') || 'none';
  }

  // Scrolls the window, and the frame sideways, so that the selected square
  // is in view, with its column's clue letters when they fit too.
  function KeepInView() {
    if (!board || !board.area.isConnected) return;
    const square = board.squares[current.row] && board.squares[current.row][current.column];
    if (!square) return;
    const margin = 8;
    const frame = board.frame;
    const box = square.getBoundingClientRect();
    const area = frame.getBoundingClientRect();
    if (box.left < area.left + margin) frame.scrollLeft -= area.left + margin - box.left;
    else if (box.right > area.right - margin) frame.scrollLeft += box.right - area.right + margin;
    // The part of the window that shows: on a phone the keyboard may cover
    // its lower part; the strip sticks to the top.
    const view = window.visualViewport;
    const shownTop = view ? view.offsetTop : 0;
    const shownBottom = view ? view.offsetTop + view.height : window.innerHeight;
    const top = shownTop + board.strip.getBoundingClientRect().height + margin;
    const bottom = shownBottom - margin;
    const high = square.getBoundingClientRect();
    const clues = board.clues.getBoundingClientRect();
    const from = high.bottom - clues.top <= bottom - top ? clues.top : high.top;
    if (from < top) window.scrollBy(0, from - top);
    else if (high.bottom > bottom) window.scrollBy(0, high.bottom - bottom);
  }

  // The first and last column of the word (run of letter squares) at i, j.
  function WordOf(state, i, j) {
    let first = j;
    let last = j;
    while (IsLetter(state, i, first - 1)) --first;
    while (IsLetter(state, i, last + 1)) ++last;
    return [first, last];
  }

  function Select(i, j) {
    if (!IsLetter(current, i, j) || current.given[i][j]) return;
    current.row = i;
    current.column = j;
    Draw();
    KeepInView();
  }

  // ---- Moving ------------------------------------------------------------

  function Step(state, delta) {
    const squares = Playable(state);
    const at = squares.findIndex(([i, j]) => i === state.row && j === state.column);
    return squares[at + delta] || null;
  }

  function MoveInColumn(state, delta) {
    for (let i = state.row + delta; i >= 0 && i < state.rows; i += delta)
      if (IsLetter(state, i, state.column) && !state.given[i][state.column]) return [i, state.column];
    return null;
  }

  // The first square of the next (or previous) word in reading order: the
  // first square of a word the solver fills (a word may begin with a given
  // apostrophe).
  function WordStart(state, forward) {
    const key = (i, j) => i * state.columns + WordOf(state, i, j)[0];
    const starts = [];
    for (const [i, j] of Playable(state)) {
      const last = starts[starts.length - 1];
      if (!last || key(last[0], last[1]) !== key(i, j)) starts.push([i, j]);
    }
    const here = key(state.row, state.column);
    if (forward) return starts.find(([i, j]) => key(i, j) > here) || null;
    const before = starts.filter(([i, j]) => key(i, j) < here);
    return before.length ? before[before.length - 1] : null;
  }

  function RowEnd(state, last) {
    const row = Playable(state).filter(([i]) => i === state.row);
    return row.length ? row[last ? row.length - 1 : 0] : null;
  }

  function GridEnd(state, last) {
    const squares = Playable(state);
    return squares.length ? squares[last ? squares.length - 1 : 0] : null;
  }

  function MoveTo(square) {
    if (square) Select(square[0], square[1]);
  }

  // A move of the solver's own: a screen reader is told where it went.
  function Go(square) {
    if (!square) return;
    Select(square[0], square[1]);
    Announce(Place(current) + '. Letters left in this column: ' + LettersLeft(current) + '.');
  }

  // ---- Typing ------------------------------------------------------------

  function OnKey(event) {
    const state = current;
    if (event.isComposing) return;
    const control = event.ctrlKey || event.metaKey;
    const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    let handled = true;
    if (event.ctrlKey && event.altKey && key === 'w') {
      ReadWord();
    } else if (control && !event.altKey && (key === 'z' || key === 'y')) {
      if (key === 'y' || event.shiftKey) Redo();
      else Undo();
    } else if (event.altKey || event.metaKey) {
      return;
    } else {
      switch (event.key) {
        case 'ArrowLeft': Go(Step(state, -1)); break;
        case 'ArrowRight': Go(Step(state, 1)); break;
        case 'ArrowUp': Go(MoveInColumn(state, -1)); break;
        case 'ArrowDown': Go(MoveInColumn(state, 1)); break;
        case 'Home': Go(control ? GridEnd(state, false) : RowEnd(state, false)); break;
        case 'End': Go(control ? GridEnd(state, true) : RowEnd(state, true)); break;
        case 'Tab': {
          // At the last (or first) word Tab leaves the grid as it would anywhere.
          const target = WordStart(state, !event.shiftKey);
          if (target) Go(target);
          else handled = false;
          break;
        }
        case 'Backspace': Erase(true); break;
        case 'Delete': Erase(false); break;
        case ' ': break; // the spaces of the quote are the black squares, skipped already
        default:
          if (!control && Letters(event.key).length === 1) Type(event.key);
          else handled = false;
      }
    }
    if (handled) {
      event.preventDefault();
      keyHandled = { key: event.key, time: event.timeStamp };
    }
  }

  // The entry holds one blank, so that a phone keyboard's Backspace has
  // something to delete and reports it as an input of its own.
  const Sentinel = ' ';
  let keyHandled = { key: '', time: -1 }; // the last key event handled here

  function ResetEntry() {
    entry.value = Sentinel;
    entry.setSelectionRange(1, 1);
  }

  // Typing that arrives without a key event of its own (phone keyboards,
  // composed and pasted characters), unless it is the input of the key event
  // just handled.
  function OnInput(event) {
    const typed = Letters(entry.value.replace(/\s+/g, ''));
    const deleting = String(event.inputType || '').startsWith('delete');
    ResetEntry();
    const same = deleting ? keyHandled.key === 'Backspace' : typed.join('') === keyHandled.key;
    if (same && event.timeStamp - keyHandled.time < 50) return;
    if (deleting) Erase(true);
    // A word put in at once (pasted, or a phone keyboard's suggestion) is
    // typed letter by letter.
    else for (const letter of typed) if (!Type(letter)) break;
  }

  function Refuse(text) {
    const square = board.squares[current.row][current.column];
    square.classList.remove('refused');
    void square.offsetWidth; // start the shake again
    square.classList.add('refused');
    setTimeout(() => square.classList.remove('refused'), 600);
    Say(text, 'refusal');
  }

  // The squares as they are, to go back to.
  function Snapshot(state) {
    const copy = (table) => table.map((row) => row.slice());
    return {
      fill: copy(state.fill),
      revealed: copy(state.revealed),
      pencil: copy(state.pencil),
      gaveUp: state.gaveUp,
      row: state.row,
      column: state.column,
    };
  }

  // Keeps the squares as they are before a change, for Undo.
  function Remember(state) {
    state.undo.push(Snapshot(state));
    if (state.undo.length > 500) state.undo.shift();
    state.redo = [];
  }

  function GoBack(from, to, none) {
    const state = current;
    if (from.length === 0) {
      Announce(none);
      return;
    }
    to.push(Snapshot(state));
    const back = from.pop();
    state.fill = back.fill;
    state.revealed = back.revealed;
    state.pencil = back.pencil;
    state.gaveUp = back.gaveUp;
    state.wrong = Table(state, false);
    state.row = back.row;
    state.column = back.column;
    Changed();
    KeepInView();
    Announce((from === state.undo ? 'Undone. ' : 'Redone. ') + Place(state));
  }

  function Undo() {
    GoBack(current.undo, current.redo, 'Nothing to undo.');
  }

  function Redo() {
    GoBack(current.redo, current.undo, 'Nothing to redo.');
  }

  // Puts a typed character into the selected square and moves on; false when
  // it was refused.
  function Type(typed) {
    const state = current;
    const i = state.row;
    const j = state.column;
    if (!IsLetter(state, i, j) || state.given[i][j]) return false;
    // The punctuation just filled in, typed out of habit, changes nothing.
    const before = LetterSquares(state).find((s, n, all) => all[n + 1] && all[n + 1][0] === i && all[n + 1][1] === j);
    if (IsGiven(typed) && before && state.given[before[0]][before[1]] && state.fill[before[0]][before[1]] === typed)
      return true;
    if (state.revealed[i][j]) {
      if (!SameLetter(state.fill[i][j], typed) && !SameBase(state.fill[i][j], typed)) {
        Refuse('This square was revealed: it stays as it is.');
        return false;
      }
      MoveTo(Step(state, 1));
      return true;
    }
    const clue = FreeClue(state, j, typed, i, true);
    const shown = typed.toUpperCase().length === 1 ? typed.toUpperCase() : typed;
    if (clue === undefined) {
      Refuse('This column has no \u201c' + shown + '\u201d among its letters.');
      return false;
    }
    if (clue === null) {
      Refuse('No \u201c' + shown + '\u201d is left in this column: its ' + shown + ' is used.');
      return false;
    }
    Remember(state);
    state.fill[i][j] = clue;
    state.pencil[i][j] = pencilMode;
    state.wrong[i][j] = false;
    Changed();
    Announce(
      Spoken(clue) + (pencilMode ? ' pencilled' : '') + ' in row ' + (i + 1) + ', column ' + (j + 1) +
        '. Letters left in this column: ' + LettersLeft(state) + '.'
    );
    MoveTo(Step(state, 1));
    return true;
  }

  function Erase(back) {
    const state = current;
    let i = state.row;
    let j = state.column;
    if (back && !state.fill[i][j]) {
      const previous = Step(state, -1);
      if (!previous) return;
      [i, j] = previous;
      Select(i, j);
    }
    if (state.revealed[i][j] || state.given[i][j] || !state.fill[i][j]) return;
    Remember(state);
    state.fill[i][j] = '';
    state.pencil[i][j] = false;
    state.wrong[i][j] = false;
    Changed();
    Announce('Cleared row ' + (i + 1) + ', column ' + (j + 1) + '. Letters left in this column: ' + LettersLeft(state) + '.');
  }

  // After any change of a square: save, redraw, and say when it is solved.
  function Changed() {
    const solved = Solved(current);
    if (solved) ClockStop();
    else ClockStart();
    Save(current);
    Draw();
    ShowClock();
    if (solved) SaySolved();
    else {
      board.area.classList.remove('done');
      if (message.classList.contains('refusal') || message.classList.contains('solved')) Say('');
      const option = document.querySelector('#pick option:checked');
      if (option) option.textContent = option.textContent.replace(/ \u2713$/, '');
    }
  }

  function SaySolved() {
    const state = current;
    const author = state.puzzle.author;
    const by = author ? 'The quotation is by ' + author + '.' : '';
    const revealed = Count(state, (i, j) => state.revealed[i][j]);
    const time = 'Solved in ' + TimeText(Elapsed(state));
    if (state.gaveUp) Say('Revealed: the answer is shown. ' + by, 'solved');
    else if (revealed)
      Say(time + ', with ' + (revealed === 1 ? 'one square' : revealed + ' squares') + ' revealed. ' + by, 'solved');
    else Say(time + '! ' + (by || 'Well done.'), 'solved');
    board.area.classList.add('done');
    const option = document.querySelector('#pick option:checked');
    if (option && !option.textContent.endsWith('\u2713')) option.textContent += ' \u2713';
  }

  // ---- Help --------------------------------------------------------------

  // The playable squares a help acts on: the selected one, its word, or all.
  function Scope(state, what) {
    if (what === 'square') return IsLetter(state, state.row, state.column) && !state.given[state.row][state.column] ? [[state.row, state.column]] : [];
    if (what === 'word') {
      const [first, last] = WordOf(state, state.row, state.column);
      return Playable(state).filter(([i, j]) => i === state.row && j >= first && j <= last);
    }
    return Playable(state);
  }

  const ScopeName = { square: 'This square', word: 'This word', puzzle: 'The puzzle' };

  // Marks the wrong inked letters of the square, word or puzzle; pencilled
  // letters are guesses and are not checked.
  function Check(what) {
    const state = current;
    let wrong = 0;
    let empty = 0;
    let pencilled = 0;
    for (const [i, j] of Scope(state, what)) {
      const held = state.fill[i][j];
      if (!held) ++empty;
      else if (state.pencil[i][j]) ++pencilled;
      state.wrong[i][j] = Boolean(held) && !state.pencil[i][j] && held !== state.solution[i][j];
      if (state.wrong[i][j]) ++wrong;
    }
    Draw();
    const unchecked = pencilled ? ' Pencilled letters are not checked.' : '';
    if (what === 'puzzle' && !wrong && !empty && !pencilled) SaySolved();
    else if (wrong)
      Say(
        (what === 'puzzle' ? '' : ScopeName[what] + ': ') +
          (wrong === 1 ? 'One square is wrong.' : wrong + ' squares are wrong.') + unchecked,
        'refusal'
      );
    else Say('No wrong squares so far.' + unchecked);
    entry.focus({ preventScroll: true });
  }

  // Puts the right letter into square i, j. When the column's clue letter for
  // it is already used, the square that holds it wrongly gives it up.
  function Reveal(state, i, j) {
    const right = state.solution[i][j];
    if (state.fill[i][j] === right && !state.pencil[i][j]) return false;
    if (state.fill[i][j] !== right && FreeClue(state, j, right, i) !== right) {
      for (let k = 0; k < state.rows; ++k) {
        if (k !== i && state.fill[k][j] === right && state.solution[k][j] !== right) {
          state.fill[k][j] = '';
          state.pencil[k][j] = false;
          state.wrong[k][j] = false;
          break;
        }
      }
    }
    state.fill[i][j] = right;
    state.revealed[i][j] = true;
    state.pencil[i][j] = false;
    state.wrong[i][j] = false;
    return true;
  }

  function RevealSquares(what) {
    const state = current;
    if (what === 'puzzle' && !window.confirm('Reveal every square of this puzzle?')) return;
    const before = Snapshot(state);
    let changed = false;
    for (const [i, j] of Scope(state, what)) changed = Reveal(state, i, j) || changed;
    if (what === 'puzzle') changed = !state.gaveUp || changed;
    if (changed) {
      state.undo.push(before);
      state.redo = [];
      if (what === 'puzzle') state.gaveUp = true;
      Changed();
      if (what !== 'puzzle') Announce('Revealed. ' + Place(state));
    }
    entry.focus({ preventScroll: true });
  }

  // Empties the given squares (the revealed ones stay) as one change.
  function Empty(state, squares, said) {
    const clear = squares.filter(([i, j]) => state.fill[i][j] && !state.revealed[i][j]);
    if (clear.length) {
      Remember(state);
      for (const [i, j] of clear) {
        state.fill[i][j] = '';
        state.pencil[i][j] = false;
        state.wrong[i][j] = false;
      }
      Changed();
    }
    Say(clear.length ? said(clear.length) : 'Nothing to clear.');
    entry.focus({ preventScroll: true });
  }

  function ClearWord() {
    Empty(current, Scope(current, 'word'), () => 'The word is cleared.');
  }

  // The wrong inked letters go; pencilled ones are left, as Check leaves them.
  function ClearWrong() {
    const state = current;
    const wrong = Playable(state).filter(
      ([i, j]) => state.fill[i][j] && !state.pencil[i][j] && state.fill[i][j] !== state.solution[i][j]
    );
    Empty(state, wrong, (n) => (n === 1 ? 'One wrong letter is cleared.' : n + ' wrong letters are cleared.'));
  }

  function ClearAll() {
    if (!window.confirm('Clear every square of this puzzle? What you have filled in is forgotten.'))
      return;
    const state = current;
    Remember(state);
    for (const [i, j] of Playable(state)) {
      state.fill[i][j] = '';
      state.revealed[i][j] = false;
      state.pencil[i][j] = false;
      state.wrong[i][j] = false;
    }
    state.gaveUp = false;
    state.elapsed = 0;
    if (clockFrom !== null) clockFrom = performance.now();
    Changed();
    Say('Cleared.');
    entry.focus({ preventScroll: true });
  }

  function TogglePencil() {
    pencilMode = !pencilMode;
    const button = document.getElementById('pencil');
    button.setAttribute('aria-pressed', String(pencilMode));
    Announce(pencilMode ? 'Pencil on: letters are guesses.' : 'Pencil off.');
    entry.focus({ preventScroll: true });
  }

  // Reads the selected word as typed so far, an empty square as "blank".
  function ReadWord() {
    const state = current;
    const [first, last] = WordOf(state, state.row, state.column);
    const letters = [];
    for (let j = first; j <= last; ++j) letters.push(state.fill[state.row][j] ? Spoken(state.fill[state.row][j]) : 'blank');
    Announce('Word of ' + letters.length + (letters.length === 1 ? ' letter: ' : ' letters: ') + letters.join(', ') + '.');
  }

  // ---- Printing ----------------------------------------------------------

  function PrintSheets() {
    ForgetStateSheet();
    window.print();
  }

  function ForgetStateSheet() {
    document.documentElement.classList.remove('print-state');
    const old = document.getElementById('state-sheet');
    if (old) old.remove();
  }

  // Prints the current puzzle's sheet with the squares as the solver has
  // filled them, instead of the blank puzzles and keys.
  function PrintState() {
    ForgetStateSheet();
    const n = states.indexOf(current);
    const blank = sheets.querySelectorAll('section.sheet.puzzle')[n];
    if (!blank) return;
    const sheet = blank.cloneNode(true);
    sheet.id = 'state-sheet';
    sheet.classList.add('state');
    const cells = sheet.querySelectorAll('td.cell');
    LetterSquares(current).forEach(([i, j], k) => {
      if (!cells[k]) return;
      cells[k].textContent = current.fill[i][j];
      if (current.pencil[i][j]) cells[k].classList.add('pencil');
    });
    sheets.append(sheet);
    document.documentElement.classList.add('print-state');
    window.addEventListener('afterprint', ForgetStateSheet, { once: true });
    window.print();
  }

  // ---- Puzzles -----------------------------------------------------------

  function Show(n, focus) {
    if (n < 0 || n >= states.length) return;
    if (current) {
      ClockStop();
      Save(current);
    }
    current = states[n];
    Build();
    ClockStart();
    ShowClock();
    if (states.length > 1) history.replaceState(null, '', '#puzzle-' + (n + 1));
    if (focus) {
      const button = document.getElementById(n === states.length - 1 ? 'previous' : 'next');
      if (button) button.focus();
    }
  }

  async function Start() {
    let data;
    try {
      data = await Unpack(packed.textContent);
    } catch (e) {
      player.hidden = false;
      player.textContent =
        'This browser cannot open the puzzle (it needs a current browser: ' + e.message + ').';
      return;
    }
    sheets.innerHTML = data.sheets;
    caseMap = data.caseMap || {};
    states = data.puzzles.map(NewState);
    player.hidden = false;
    const asked = /^#puzzle-(\d+)$/.exec(location.hash);
    const n = asked ? Number(asked[1]) - 1 : 0;
    Show(n >= 0 && n < states.length ? n : 0, false);
    window.addEventListener('resize', () => {
      Draw();
      KeepInView();
    });
    // A phone's keyboard coming up shrinks the part of the page shown.
    if (window.visualViewport) window.visualViewport.addEventListener('resize', KeepInView);
    // The clock stops while the page is hidden (another tab, a locked phone).
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) {
        ClockStop();
        Save(current, true);
      } else {
        ClockStart();
      }
      ShowClock();
    });
    window.addEventListener('pagehide', () => {
      ClockStop();
      Save(current, true);
    });
    setInterval(ShowClock, 1000);
    document.documentElement.dataset.ready = 'true';
  }

  Start();
})();
