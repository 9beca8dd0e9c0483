// The program's named states (docs/states.txt) and the lab's lessons'
// links (docs/lab-pictures.txt), as plain data: read by the tour's and the
// page's lessons (scripts/lib/lessons.mjs) and the browser tests
// (tests/web/states.mjs). Node's own modules only.
import fs from 'node:fs';

// [{ name, keys, fields }], in the list's order: keys as X key names, each
// pressed once (`Up*5` is five), fields the list's FIELD=VALUE words.
export function readStateList(file) {
  const states = [];
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const words = [];
    for (const word of line.trim().split(/\s+/)) {
      if (word === '' || word.startsWith('#')) break;
      words.push(word);
    }
    if (words.length === 0) continue;
    const [name, ...rest] = words;
    const keys = [];
    const fields = {};
    for (const word of rest) {
      if (word.includes('=')) {
        const [field, ...value] = word.split('=');
        fields[field] = value.join('=');
        continue;
      }
      const [key, times = '1'] = word.split('*');
      for (let i = 0; i < Number(times); ++i) keys.push(key);
    }
    states.push({ name, keys, fields });
  }
  return states;
}

// The lines of a picture list (docs/NAME-pictures.txt) as their words,
// comments and blank lines left out.
export function readListLines(file) {
  const lines = [];
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const words = line.trim().split(/\s+/);
    if (words[0] === '' || words[0].startsWith('#')) continue;
    lines.push(words);
  }
  return lines;
}

// The lab's lessons (docs/lab-pictures.txt): [{ name, link }], in the
// list's order, the link as the page's address fragment holds it.
export function readLabLessonList(file) {
  return readListLines(file).map(([name, link = '']) => ({ name, link }));
}
