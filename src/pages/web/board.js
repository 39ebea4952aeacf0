// The board on screen: the clue letters, the grid, the entry that takes the
// typing, the buttons, and the selected square kept in view.

// The puzzles of the page, the one shown, and the elements of its board.
let states = [];
let current = null;
let board = null;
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
    Element('span', { class: 'clock-name' }, 'Time '),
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
  if (state.puzzle.difficulty)
    player.append(Element('p', { class: 'difficulty' }, state.puzzle.difficulty));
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
  if (IsLetter(state, state.row, state.column)) {
    const square = board.squares[state.row][state.column];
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
  state.clues[state.column].forEach((c, k) =>
    strip.append(Element('span', { class: used[k] ? 'used' : '' }, c))
  );
}

function Place(state) {
  const held = state.fill[state.row][state.column];
  const revealed = state.revealed[state.row][state.column];
  const how = revealed ? ', revealed' : state.pencil[state.row][state.column] ? ', pencilled' : '';
  const where = 'Row ' + (state.row + 1) + ', column ' + (state.column + 1) + ': ';
  return where + (held ? Spoken(held) + how : 'empty');
}

function LettersLeft(state) {
  const used = UsedClues(state, state.column);
  const left = state.clues[state.column].filter((c, k) => !used[k]).map(Spoken);
  return left.join(' ') || 'none';
}

// Scrolls the window, and the frame sideways, so that the selected square
// is in view, with its column's clue letters when they fit too.
function KeepInView() {
  if (!board || !board.area.isConnected || !IsLetter(current, current.row, current.column)) return;
  const square = board.squares[current.row][current.column];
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
