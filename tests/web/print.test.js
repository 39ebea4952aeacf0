// Printing the web page gives the pages of --format html: the same puzzle and
// key sections, and the same printed pages pixel for pixel, for one puzzle and
// for every quote; on screen the player shows and the printable part does not.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness.js');

const quotes =
  '* Café talk\nCrème brûlée? Oui, s\'il vous plaît, mon cher ami.\n% Anon\n\n' +
  'Go confidently in the direction of your dreams.\n% Henry David Thoreau\n\n';
const session = h.Session();

// The page's printed sheets as markup, under print media (Firefox, which
// cannot be switched to print media from here, gives every sheet).
async function PrintedSections(file, plain) {
  const page = await h.Open(session.browser, file, null, plain);
  const print = process.env.SKELVN_BROWSER !== 'firefox';
  if (print) await page.emulateMediaType('print');
  const sections = await page.$$eval(
    'section.sheet',
    (all, print) => all.filter((s) => !print || getComputedStyle(s).display !== 'none').map((s) => s.outerHTML),
    print
  );
  const player = !print
    ? 'none'
    : await page.$eval('#player', (p) => getComputedStyle(p).display).catch(() => 'absent');
  await page.close();
  return { sections, player };
}

// The page printed to PDF and each page rendered as a grey image.
async function PrintedPages(file, name, plain) {
  const page = await h.Open(session.browser, file, null, plain);
  const pdf = path.join(session.dir, name + '.pdf');
  await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });
  await page.close();
  execFileSync('pdftoppm', ['-r', '40', '-gray', pdf, path.join(session.dir, name)]);
  return fs
    .readdirSync(session.dir)
    .filter((f) => f.startsWith(name + '-') && f.endsWith('.pgm'))
    .sort()
    .map((f) => fs.readFileSync(path.join(session.dir, f)));
}

const cases = [
  ['one puzzle with its key', ['-q', '2', '-w', '16', '--seed', '4']],
  ['every quote, a notice, no key', ['-q', 'all', '-w', '18', '--seed', '9', '--copyright', '(c) Tests', '--no-key']],
  ['every quote with keys', ['-q', 'all', '-w', '18', '--seed', '9']],
  ['the keys at the end, on Letter paper', ['-q', 'all', '-w', '18', '--seed', '9', '--keys', 'end', '--paper', 'letter']],
];

for (const [name, args] of cases) {
  test(`printed as the html page: ${name}`, async () => {
    const tag = name.replace(/\W+/g, '');
    const html = h.MakePage(session.dir, tag + 'h', quotes, [...args, '--format', 'html']);
    const web = h.MakePage(session.dir, tag + 'w', quotes, [...args, '--format', 'web']);
    const printedHtml = await PrintedSections(html, true);
    const printedWeb = await PrintedSections(web);
    assert.ok(printedHtml.sections.length >= 1);
    assert.deepEqual(printedWeb.sections, printedHtml.sections, 'the same sheets');
    assert.equal(printedWeb.player, 'none', 'the player is not printed');

    const htmlPages = await PrintedPages(html, tag + 'h', true);
    const webPages = await PrintedPages(web, tag + 'w');
    assert.equal(webPages.length, htmlPages.length, 'as many printed pages');
    webPages.forEach((p, n) => assert.ok(p.equals(htmlPages[n]), `printed page ${n + 1} is the same`));
  });
}

test('on screen the player shows and the printable sheets do not', async () => {
  const web = h.MakePage(session.dir, 'screen', quotes, ['-q', '1', '-w', '16', '--seed', '4', '--format', 'web']);
  const page = await h.Open(session.browser, web);
  const shown = await page.evaluate(() => ({
    player: getComputedStyle(document.getElementById('player')).display,
    sheets: getComputedStyle(document.getElementById('sheets')).display,
    key: document.querySelector('section.key') !== null,
  }));
  assert.notEqual(shown.player, 'none');
  assert.equal(shown.sheets, 'none');
  assert.ok(shown.key, 'the key is in the page for printing');
  assert.match(await page.$eval('#heading', (e) => e.textContent), /Café talk/);
  // Not one word of the quote can be read in the page's source.
  const source = fs.readFileSync(web, 'utf8').toLowerCase();
  for (const word of ['crème', 'brûlée', 'vous', 'plaît', 'cher'])
    assert.ok(!source.includes(word), `the source shows "${word}"`);
  assert.deepEqual(page.faults, []);
  await page.close();
});
