// The player's page: unpacks the puzzles the page carries compressed (zlib,
// Base64) in #puzzle-data, puts the printable sheets into #sheets, and shows
// a puzzle, the one the address names. It comes last of the player's
// scripts, which WebPage puts inside one function, and starts the player.

const player = document.getElementById('player');
const sheets = document.getElementById('sheets');
const packed = document.getElementById('puzzle-data');

async function Unpack(base64) {
  const binary = atob(base64.replace(/\s+/g, ''));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate'));
  return JSON.parse(await new Response(stream).text());
}

function Show(n, focus) {
  if (n < 0 || n >= states.length) return;
  if (current) {
    ClockStop();
    Save(current);
  }
  current = states[n];
  Build();
  ClockStart();
  ShowClock();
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
  ownSheets = data.ownSheets || null;
  caseMap = data.caseMap || {};
  states = data.puzzles.map(NewState);
  player.hidden = false;
  const asked = /^#puzzle-(\d+)$/.exec(location.hash);
  const n = asked ? Number(asked[1]) - 1 : 0;
  Show(n >= 0 && n < states.length ? n : 0, false);
  window.addEventListener('resize', () => {
    Draw();
    KeepInView();
  });
  // A phone's keyboard coming up shrinks the part of the page shown.
  if (window.visualViewport) window.visualViewport.addEventListener('resize', KeepInView);
  // The clock stops while the page is hidden (another tab, a locked phone).
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      ClockStop();
      Save(current, true);
    } else {
      ClockStart();
    }
    ShowClock();
  });
  window.addEventListener('pagehide', () => {
    ClockStop();
    Save(current, true);
  });
  setInterval(ShowClock, 1000);
  document.documentElement.dataset.ready = 'true';
}

Start();
