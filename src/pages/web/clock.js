// The clock of the player: the time spent solving, counted only while the
// page is shown.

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
  const rest = two(seconds % 60);
  return hours ? hours + ':' + two(minutes % 60) + ':' + rest : minutes + ':' + rest;
}

function ShowClock() {
  const clock = document.getElementById('timer');
  if (clock && current) clock.textContent = TimeText(Elapsed(current));
}
