// Moving the cursor over the squares the solver fills.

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
