// The helps: check, reveal and clear by square, word and puzzle, the pencil,
// and the word read to a screen reader.

// The playable squares a help acts on: the selected one, its word, or all.
function Scope(state, what) {
  const [row, column] = [state.row, state.column];
  if (what === 'square') return IsLetter(state, row, column) && !state.given[row][column] ? [[row, column]] : [];
  if (what === 'word') {
    const [first, last] = WordOf(state, row, column);
    return Playable(state).filter(([i, j]) => i === row && j >= first && j <= last);
  }
  return Playable(state);
}

const ScopeName = { square: 'This square', word: 'This word' };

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
  const squares = Scope(state, what).length;
  if (what === 'puzzle' && !wrong && !empty && !pencilled) SaySolved();
  else if (empty === squares)
    Say(what === 'square' ? 'This square is empty.' : 'Nothing is filled in here yet.');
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
  for (let j = first; j <= last; ++j) {
    const held = state.fill[state.row][j];
    letters.push(held ? Spoken(held) : 'blank');
  }
  const count = letters.length === 1 ? '1 letter: ' : letters.length + ' letters: ';
  Announce('Word of ' + count + letters.join(', ') + '.');
}
