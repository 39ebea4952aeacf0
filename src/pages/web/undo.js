// Undo and redo of the player: the squares as they were before each change.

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
