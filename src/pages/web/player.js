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

  // ---- One puzzle's state ------------------------------------------------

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

  function NewState(puzzle) {
    const state = {
      puzzle: puzzle,
      rows: puzzle.rows,
      columns: puzzle.columns,
      black: puzzle.shape.map((row) => Letters(row).map((c) => c === '#')),
      solution: puzzle.solution.map(Letters),
      clues: puzzle.clues.map(Letters),
      fill: [],
      revealed: [],
      wrong: [],
      row: 0,
      column: 0,
      storage: StorageName(puzzle),
    };
    for (let i = 0; i < state.rows; ++i) {
      state.fill.push(new Array(state.columns).fill(''));
      state.revealed.push(new Array(state.columns).fill(false));
      state.wrong.push(new Array(state.columns).fill(false));
    }
    Restore(state);
    const first = LetterSquares(state)[0];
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
  function FreeClue(state, j, typed, except) {
    const held = state.fill[except][j];
    state.fill[except][j] = '';
    const used = UsedClues(state, j);
    state.fill[except][j] = held;
    let known;
    for (let k = 0; k < state.clues[j].length; ++k) {
      if (!SameLetter(state.clues[j][k], typed)) continue;
      if (!used[k]) return state.clues[j][k];
      known = null;
    }
    return known;
  }

  function Solved(state) {
    return LetterSquares(state).every(([i, j]) => state.fill[i][j] === state.solution[i][j]);
  }

  // ---- Keeping progress --------------------------------------------------

  function Save(state) {
    const empty = LetterSquares(state).every(([i, j]) => !state.fill[i][j]);
    try {
      if (empty) {
        localStorage.removeItem(state.storage);
      } else {
        localStorage.setItem(
          state.storage,
          JSON.stringify({
            fill: state.fill.map((row) => row.map((c) => c || ' ').join('')),
            revealed: state.revealed.map((row) => row.map((r) => (r ? '1' : '0')).join('')),
          })
        );
      }
    } catch (e) {
      // Storage may be off (a private window); the puzzle still plays.
    }
  }

  // Takes back what was saved, square by square, only where it still fits
  // the puzzle (a letter of its column's clues on a letter square).
  function Restore(state) {
    let saved = null;
    try {
      saved = JSON.parse(localStorage.getItem(state.storage) || 'null');
    } catch (e) {
      saved = null;
    }
    if (!saved || !Array.isArray(saved.fill)) return;
    for (let i = 0; i < state.rows && i < saved.fill.length; ++i) {
      const row = Letters(String(saved.fill[i]));
      const shown = Array.isArray(saved.revealed) ? String(saved.revealed[i] || '') : '';
      for (let j = 0; j < state.columns && j < row.length; ++j) {
        if (!IsLetter(state, i, j) || row[j] === ' ') continue;
        const clue = FreeClue(state, j, row[j], i);
        if (clue !== row[j]) continue;
        state.fill[i][j] = clue;
        state.revealed[i][j] = shown[j] === '1';
      }
    }
  }

  // ---- The board on screen -----------------------------------------------

  let states = [];
  let current = null;
  let board = null; // the elements of the shown puzzle
  let message = null;
  let entry = null;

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

  // The clue letters, the grid and the entry that takes the typing; sets
  // board and entry.
  function Board(state) {
    const area = Element('div', { class: 'board' });
    area.style.setProperty('--columns', String(Math.max(state.columns, 1)));
    const depth = Math.max(0, ...state.clues.map((c) => c.length));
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
    // square, its letter and the letters left in its column.
    const grid = Element('div', { class: 'grid', 'aria-hidden': 'true' });
    const squares = [];
    for (let i = 0; i < state.rows; ++i) {
      const row = [];
      for (let j = 0; j < state.columns; ++j) {
        const square = Element('span', {
          class: state.black[i][j] ? 'square black' : 'square',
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
    });
    entry.addEventListener('blur', () => area.classList.remove('focused'));
    // A click or a tap selects the square and keeps (or brings) the focus on
    // the entry, which on a phone brings up the keyboard.
    grid.addEventListener('mousedown', (event) => event.preventDefault());
    grid.addEventListener('click', (event) => {
      const square = event.target.closest('.square');
      if (!square || square.classList.contains('black')) return;
      Select(Number(square.dataset.row) - 1, Number(square.dataset.column) - 1);
      entry.focus({ preventScroll: true });
    });
    area.append(clues, Element('div', { class: 'gap' }), grid, entry);
    board = { area, clueCells, squares, depth };
    return area;
  }

  function Tools() {
    const tools = Element('div', { class: 'tools' });
    const buttons = [
      ['check', 'Check', Check],
      ['reveal', 'Reveal square', RevealSquare],
      ['reveal-all', 'Reveal all', RevealAll],
      ['clear', 'Clear', ClearAll],
      ['print', 'Print', () => window.print()],
    ];
    for (const [id, text, action] of buttons) {
      const button = Element('button', { type: 'button', id: id }, text);
      button.addEventListener('click', action);
      tools.append(button);
    }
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
    player.append(Board(state));
    message = Element('p', { id: 'message', class: 'message', role: 'status', 'aria-live': 'polite' });
    player.append(message, Tools());
    player.append(
      Element(
        'p',
        { class: 'keys' },
        'Click or tap a square and type. Arrow keys move, Tab and Shift+Tab go to the next ' +
          'and previous word, Home and End to the ends of the row, Backspace and Delete ' +
          'clear. Black squares are skipped. A used clue letter is crossed out.'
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
    const square = board.squares[state.row] && board.squares[state.row][state.column];
    if (square) {
      entry.style.left = square.offsetLeft + 'px';
      entry.style.top = square.offsetTop + 'px';
      const left = state.clues[state.column].filter((c, k) => !UsedClues(state, state.column)[k]);
      entry.setAttribute(
        'aria-label',
        'Row ' + (state.row + 1) + ', column ' + (state.column + 1) + ': ' +
          (state.fill[state.row][state.column] || 'empty') +
          '. Letters left in this column: ' + (left.join(' ') || 'none')
      );
    }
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
    if (!IsLetter(current, i, j)) return;
    current.row = i;
    current.column = j;
    Draw();
  }

  // ---- Moving ------------------------------------------------------------

  function Step(state, delta) {
    const squares = LetterSquares(state);
    const at = squares.findIndex(([i, j]) => i === state.row && j === state.column);
    return squares[at + delta] || null;
  }

  function MoveInColumn(state, delta) {
    for (let i = state.row + delta; i >= 0 && i < state.rows; i += delta)
      if (IsLetter(state, i, state.column)) return [i, state.column];
    return null;
  }

  // The first square of the next (or previous) word in reading order.
  function WordStart(state, forward) {
    const starts = LetterSquares(state).filter(([i, j]) => !IsLetter(state, i, j - 1));
    const here = state.row * state.columns + WordOf(state, state.row, state.column)[0];
    const place = ([i, j]) => i * state.columns + j;
    if (forward) return starts.find((s) => place(s) > here) || null;
    const before = starts.filter((s) => place(s) < here);
    return before.length ? before[before.length - 1] : null;
  }

  function RowEnd(state, last) {
    const row = LetterSquares(state).filter(([i]) => i === state.row);
    return row.length ? row[last ? row.length - 1 : 0] : null;
  }

  function GridEnd(state, last) {
    const squares = LetterSquares(state);
    return squares.length ? squares[last ? squares.length - 1 : 0] : null;
  }

  function MoveTo(square) {
    if (square) Select(square[0], square[1]);
  }

  // ---- Typing ------------------------------------------------------------

  function OnKey(event) {
    const state = current;
    if (event.isComposing || event.altKey || event.metaKey) return;
    const control = event.ctrlKey;
    let handled = true;
    switch (event.key) {
      case 'ArrowLeft': MoveTo(Step(state, -1)); break;
      case 'ArrowRight': MoveTo(Step(state, 1)); break;
      case 'ArrowUp': MoveTo(MoveInColumn(state, -1)); break;
      case 'ArrowDown': MoveTo(MoveInColumn(state, 1)); break;
      case 'Home': MoveTo(control ? GridEnd(state, false) : RowEnd(state, false)); break;
      case 'End': MoveTo(control ? GridEnd(state, true) : RowEnd(state, true)); break;
      case 'Tab': {
        // At the last (or first) word Tab leaves the grid as it would anywhere.
        const target = WordStart(state, !event.shiftKey);
        if (target) MoveTo(target);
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

  // Puts a typed character into the selected square and moves on; false when
  // it was refused.
  function Type(typed) {
    const state = current;
    const i = state.row;
    const j = state.column;
    if (!IsLetter(state, i, j)) return false;
    if (state.revealed[i][j]) {
      if (!SameLetter(state.fill[i][j], typed)) {
        Refuse('This square was revealed: it stays as it is.');
        return false;
      }
      MoveTo(Step(state, 1));
      return true;
    }
    const clue = FreeClue(state, j, typed, i);
    const shown = typed.toUpperCase().length === 1 ? typed.toUpperCase() : typed;
    if (clue === undefined) {
      Refuse('This column has no \u201c' + shown + '\u201d among its letters.');
      return false;
    }
    if (clue === null) {
      Refuse('No \u201c' + shown + '\u201d is left in this column: its ' + shown + ' is used.');
      return false;
    }
    state.fill[i][j] = clue;
    state.wrong[i][j] = false;
    Changed();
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
    if (state.revealed[i][j] || !state.fill[i][j]) return;
    state.fill[i][j] = '';
    state.wrong[i][j] = false;
    Changed();
  }

  // After any change of a square: save, redraw, and say when it is solved.
  function Changed() {
    Save(current);
    Draw();
    if (Solved(current)) SaySolved();
    else if (message.classList.contains('refusal') || message.classList.contains('solved'))
      Say('');
  }

  function SaySolved() {
    const author = current.puzzle.author;
    Say('Solved! ' + (author ? 'The quotation is by ' + author + '.' : 'Well done.'), 'solved');
    board.area.classList.add('done');
    const option = document.querySelector('#pick option:checked');
    if (option && !option.textContent.endsWith('\u2713')) option.textContent += ' \u2713';
  }

  // ---- Help --------------------------------------------------------------

  function Check() {
    const state = current;
    let wrong = 0;
    let empty = 0;
    for (const [i, j] of LetterSquares(state)) {
      if (!state.fill[i][j]) ++empty;
      state.wrong[i][j] = Boolean(state.fill[i][j]) && state.fill[i][j] !== state.solution[i][j];
      if (state.wrong[i][j]) ++wrong;
    }
    Draw();
    if (wrong) Say(wrong === 1 ? 'One square is wrong.' : wrong + ' squares are wrong.', 'refusal');
    else if (empty) Say('No wrong squares so far.');
    else SaySolved();
    entry.focus({ preventScroll: true });
  }

  // Puts the right letter into square i, j. When the column's clue letter for
  // it is already used, the square that holds it wrongly gives it up.
  function Reveal(state, i, j) {
    const right = state.solution[i][j];
    if (state.fill[i][j] === right) return false;
    if (FreeClue(state, j, right, i) !== right) {
      for (let k = 0; k < state.rows; ++k) {
        if (k !== i && state.fill[k][j] === right && state.solution[k][j] !== right) {
          state.fill[k][j] = '';
          state.wrong[k][j] = false;
          break;
        }
      }
    }
    state.fill[i][j] = right;
    state.revealed[i][j] = true;
    state.wrong[i][j] = false;
    return true;
  }

  function RevealSquare() {
    if (Reveal(current, current.row, current.column)) Changed();
    entry.focus({ preventScroll: true });
  }

  function RevealAll() {
    if (!window.confirm('Reveal every square of this puzzle?')) return;
    let changed = false;
    for (const [i, j] of LetterSquares(current)) changed = Reveal(current, i, j) || changed;
    if (changed) Changed();
  }

  function ClearAll() {
    if (!window.confirm('Clear every square of this puzzle? What you have filled in is forgotten.'))
      return;
    const state = current;
    for (const [i, j] of LetterSquares(state)) {
      state.fill[i][j] = '';
      state.revealed[i][j] = false;
      state.wrong[i][j] = false;
    }
    Save(state);
    board.area.classList.remove('done');
    const option = document.querySelector('#pick option:checked');
    if (option) option.textContent = option.textContent.replace(/ \u2713$/, '');
    Draw();
    Say('Cleared.');
    entry.focus({ preventScroll: true });
  }

  // ---- Puzzles -----------------------------------------------------------

  function Show(n, focus) {
    if (n < 0 || n >= states.length) return;
    current = states[n];
    Build();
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
    window.addEventListener('resize', Draw);
    document.documentElement.dataset.ready = 'true';
  }

  Start();
})();
