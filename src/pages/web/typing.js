// The keys and typing of the player: a typed character into the selected
// square, Backspace and Delete, and what follows each change.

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

// Puts a typed character into the selected square and moves on; false when
// it was refused.
function Type(typed) {
  const state = current;
  const i = state.row;
  const j = state.column;
  if (!IsLetter(state, i, j) || state.given[i][j]) return false;
  // The punctuation just filled in, typed out of habit, changes nothing.
  const squares = LetterSquares(state);
  const at = squares.findIndex(([r, c]) => r === i && c === j);
  const before = at > 0 ? squares[at - 1] : null;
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
  Announce(
    'Cleared row ' + (i + 1) + ', column ' + (j + 1) + '. Letters left in this column: ' + LettersLeft(state) + '.'
  );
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
