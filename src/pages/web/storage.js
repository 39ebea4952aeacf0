// Keeping a puzzle's progress in the browser's local storage, and taking it
// back only when it has the shape this page writes.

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
        // The given squares are stored blank: the page fills them in itself.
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
