// Printing: the puzzles and keys as the html page prints them, or the shown
// puzzle's sheet with its squares as the solver has filled them.

// Each puzzle's sheet of its own, when the printed sheets hold several
// puzzles a page: the filled-in puzzle prints on a sheet of its own.
let ownSheets = null;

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
  let source = sheets;
  if (ownSheets) {
    source = document.createElement('div');
    source.innerHTML = ownSheets;
  }
  const blank = source.querySelectorAll('section.sheet.puzzle')[n];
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
