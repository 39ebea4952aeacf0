// One puzzle's state in the player: its squares, what the solver has filled
// in, and which of each column's clue letters are used.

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
  // Starters are printed in the grid and their letters taken out of the
  // clues: filled and fixed, they use no clue letter.
  state.starter = Table(state, false);
  for (const [i, j] of puzzle.starters || []) {
    if (!IsLetter(state, i, j)) continue;
    state.starter[i][j] = state.given[i][j] = true;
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
    if (!letter || state.starter[i][j]) continue;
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
