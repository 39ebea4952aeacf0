// The player's letters: how a typed character is matched with a clue letter
// (its case, its accents), which answers are filled in from the start, and
// how a character is spoken to a screen reader.

// Letters of a string, one code point each.
function Letters(text) {
  return Array.from(text);
}

// The clue form of letters CP437 upper-cases in its own way ("è" is "E"),
// from the payload.
let caseMap = {};

// A typed character is a clue letter when equal to it, or to it in upper
// case (a typed "e" is the clue "E", "è" is "E" too, "é" is "É").
function SameLetter(clue, typed) {
  const form = caseMap[typed] || caseMap[typed.toLowerCase()] || typed.toUpperCase();
  return clue === typed || clue === form || clue.toUpperCase() === typed.toUpperCase();
}

// Letters that have no accent to take off but stand for a plain letter a
// keyboard without them types.
const PlainOf = { ß: 'S', æ: 'A', Æ: 'A', ƒ: 'F', ª: 'A', º: 'O' };

// A letter without its accents, in upper case: "é", "É" and "e" are "E".
function BaseLetter(c) {
  if (PlainOf[c]) return PlainOf[c];
  const bare = c.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
  const upper = bare.toUpperCase();
  return Letters(upper).length === 1 ? upper : bare;
}

function SameBase(clue, typed) {
  return BaseLetter(clue) === BaseLetter(typed);
}

// A square whose answer is neither a letter nor a digit (an apostrophe, a
// guillemet, a section sign) is filled in from the start: most keyboards
// cannot type them, and the solver has nothing to find there.
function IsGiven(letter) {
  return !/^[\p{L}\p{Nd}]$/u.test(letter);
}

// A character as a screen reader should hear it.
function Spoken(c) {
  const names = { "'": 'apostrophe', '\u2019': 'apostrophe', '-': 'hyphen', '.': 'full stop' };
  return names[c] || c;
}
