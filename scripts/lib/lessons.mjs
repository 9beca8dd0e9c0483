// The lessons, one copy: docs/lessons.md holds the lighting tour's words
// with each lesson's name and the controls it is about, and this module
// makes both what reads them: docs/tour.md (scripts/make-tour) and the
// page's Lessons list (web/CMakeLists.txt makes lessons-data.js with it).
// A lesson's states are its pictures, looked up in the picture lists,
// which hold them already.
//
//   node scripts/lib/lessons.mjs tour        docs/tour.md, to standard output
//   node scripts/lib/lessons.mjs page FILE   the page's lessons, as a script
//
// In docs/lessons.md a heading (## or ###) followed at once by
//   Lesson: NAME
//   Marks: FIELD...      the link's names of the controls it is about
//   State: STATE         only for a lesson without pictures: a state of
//                        docs/states.txt
// starts a lesson, which runs to the next heading. Its paragraphs are its
// words; a paragraph of pictures gives its states; "Try: " starts what to
// try, and "Predict, then see: " the question to answer before looking,
// its lines "- " the answers to pick from; "Seen with `KEYS`: " (or with
// `ITEMS` of the link) then presses the keys from the lesson's first state,
// or sets the items, and says the right answer, as it stands among them,
// and why. The
// tour shows every paragraph as it stands, and in place of the lines
// above a link that opens the lesson in the page.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { readStateList, readListLines, readLabLessonList } from './states.mjs';

const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const docs = path.join(repository, 'docs');
export const lessonsFile = path.join(docs, 'lessons.md');
export const tourFile = path.join(docs, 'tour.md');

// Where scripts/build-web writes the page, from docs/.
export const pageFromDocs = '../build-web/vantrel.html';
export const lessonLink = (name) => `${pageFromDocs}#lesson=${name}`;

const tourHeader = '<!-- Made by scripts/make-tour from docs/lessons.md: edit that file, not this one. -->';
const lessonName = /^[a-z][a-z0-9_]*$/;

// The pictures the lists name: pictures/NAME.png as { keys, items }, the
// keys from the start and then the link's items (a list's --per-pixel is
// perPixel=1); lab/NAME.png as the lab's link.
function pictureStates() {
  const byName = new Map(readStateList(path.join(docs, 'states.txt')).map((s) => [s.name, s]));
  const pictures = new Map();
  const itemOf = { '--per-pixel': 'perPixel=1' };
  for (const list of ['tour', 'glsl', 'core']) {
    for (const [state, ...options] of readListLines(path.join(docs, `${list}-pictures.txt`))) {
      const named = byName.get(state);
      if (!named) throw new Error(`docs/${list}-pictures.txt: no state ${state}`);
      const name = [state, ...options.map((o) => o.slice(2))].join('_').replaceAll('-', '_');
      const items = options.map((option) => {
        if (!(option in itemOf)) throw new Error(`docs/${list}-pictures.txt: no link for ${option}`);
        return itemOf[option];
      });
      pictures.set(`pictures/${name}.png`, { name, keys: named.keys, items: items.join('&') });
    }
  }
  for (const { name, link } of readLabLessonList(path.join(docs, 'lab-pictures.txt'))) {
    pictures.set(`lab/${name}.png`, { name, keys: [], items: link });
  }
  return { pictures, byName };
}

const directive = /^(Lesson|Marks|State): *(.*)$/;
const picture = /^!\[([^\]]*)\]\(([^)]+)\)$/;

// The source as its lines, and the lessons in it: [{ name, title, level,
// heading (its line), directives (their lines), end (the line after its
// last), marks, state, part (the heading of the stop a ### lesson is part
// of, '' for a stop's own) }].
export function readSource(text = fs.readFileSync(lessonsFile, 'utf8')) {
  let lines = text.split('\n');
  // A comment at the start is the source's own.
  if (lines[0].startsWith('<!--')) {
    const end = lines.findIndex((line) => line.includes('-->'));
    lines = lines.slice(end + 1);
    while (lines[0] === '') lines.shift();
  }
  const lessons = [];
  let open = null;
  let stop = '';
  lines.forEach((line, at) => {
    const heading = /^(#{2,3}) (.*)$/.exec(line);
    if (heading) {
      if (open) open.end = at;
      open = null;
      if (heading[1] === '##') stop = heading[2];
      const given = {};
      let next = at + 1;
      for (let m; next < lines.length && (m = directive.exec(lines[next])); ++next) {
        given[m[1]] = m[2].trim();
      }
      if (!('Lesson' in given)) return;
      if (!lessonName.test(given.Lesson)) throw new Error(`lesson name ${given.Lesson}: a-z, 0-9, _`);
      open = {
        name: given.Lesson, title: heading[2], level: heading[1].length, heading: at,
        directives: next - at - 1, end: lines.length,
        marks: (given.Marks ?? '').split(/\s+/).filter((m) => m !== ''),
        state: given.State ?? null,
        part: heading[1] === '###' ? stop : '',
      };
      lessons.push(open);
    }
  });
  if (open) open.end = lines.length;
  const names = new Set();
  for (const lesson of lessons) {
    if (names.has(lesson.name)) throw new Error(`lesson ${lesson.name} twice`);
    names.add(lesson.name);
  }
  return { lines, lessons };
}

// docs/tour.md as the source makes it.
export function tourMarkdown(source = readSource()) {
  const out = [tourHeader, ''];
  const byHeading = new Map(source.lessons.map((lesson) => [lesson.heading, lesson]));
  for (let at = 0; at < source.lines.length; ++at) {
    out.push(source.lines[at]);
    const lesson = byHeading.get(at);
    if (!lesson) continue;
    at += lesson.directives;
    out.push('', `[Open this lesson in the page](${lessonLink(lesson.name)}), the page ` +
             '`scripts/build-web` builds (build it first).');
  }
  return out.join('\n');
}

// Paragraphs: runs of lines between blank lines.
function paragraphsOf(lines) {
  const paragraphs = [];
  let current = [];
  for (const line of lines) {
    if (line.trim() === '') {
      if (current.length > 0) paragraphs.push(current);
      current = [];
    } else {
      current.push(line);
    }
  }
  if (current.length > 0) paragraphs.push(current);
  return paragraphs;
}

const escapeHtml = (text) => text.replaceAll('&', '&amp;').replaceAll('<', '&lt;')
  .replaceAll('>', '&gt;').replaceAll('"', '&quot;');

// Markdown's inline forms the tour uses, as HTML: `code`, **strong**,
// *emphasis* and [links]. A link to the page opens its fragment in the
// page itself; a link to the repository's code is shown as its words,
// since the page has no copy of the code.
export function inlineHtml(text) {
  const pieces = text.split(/(`[^`]*`)/);
  return pieces.map((piece) => {
    if (piece.startsWith('`') && piece.endsWith('`') && piece.length > 1) {
      return `<code>${escapeHtml(piece.slice(1, -1))}</code>`;
    }
    return escapeHtml(piece)
      .replace(/\*\*([^*]+)\*\*/g, '<strong>$1</strong>')
      .replace(/\*([^*]+)\*/g, '<em>$1</em>');
  }).join('').replace(/\[([^\]]+)\]\(([^)]+)\)/g, (all, words, target) => {
    const page = target.startsWith(`${pageFromDocs}#`);
    return page ? `<a href="${target.slice(pageFromDocs.length)}">${words}</a>` : words;
  });
}

function tableHtml(rows) {
  const cells = (row) => row.trim().replace(/^\||\|$/g, '').split('|').map((c) => inlineHtml(c.trim()));
  const [head, , ...body] = rows;
  return '<table><thead><tr>' + cells(head).map((c) => `<th scope="col">${c}</th>`).join('') +
    '</tr></thead><tbody>' +
    body.map((row) => '<tr>' + cells(row).map((c) => `<td>${c}</td>`).join('') + '</tr>').join('') +
    '</tbody></table>';
}

const tryOpening = 'Try: ';
const predictOpening = 'Predict, then see: ';
const seenOpening = /^Seen with `([^`]*)`: (.*)$/;
const choiceLine = /^- (.*)$/;

// The page's lessons: [{ name, title (HTML), part (HTML: the stop it is
// part of, '' for a stop's own), words (HTML), try, predict (null where
// there is none, or { question, choices: [...], right: the index of the
// right one, answer: the right one and why, all HTML; seen: { keys,
// items }, from the first state }), states: [{ name, label, keys, items }],
// marks }], in the tour's order.
export function pageLessons(source = readSource()) {
  const { pictures, byName } = pictureStates();
  return source.lessons.map((lesson) => {
    const body = source.lines.slice(lesson.heading + 1 + lesson.directives, lesson.end);
    const words = [];
    const states = [];
    let tried = '';
    let predicted = null;
    let seen = null;
    for (const paragraph of paragraphsOf(body)) {
      const text = paragraph.join(' ');
      const shown = paragraph.map((line) => picture.exec(line));
      if (shown.every((m) => m)) {
        for (const [, label, file] of shown) {
          const state = pictures.get(file);
          if (!state) throw new Error(`lesson ${lesson.name}: no list names ${file}`);
          states.push({ ...state, label });
        }
      } else if (text.startsWith(tryOpening)) {
        tried = inlineHtml(text.slice(tryOpening.length));
      } else if (text.startsWith(predictOpening)) {
        const choices = paragraph.filter((line) => choiceLine.test(line));
        const question = paragraph.filter((line) => !choiceLine.test(line)).join(' ');
        predicted = { question: inlineHtml(question.slice(predictOpening.length)), choices };
      } else if (seenOpening.test(text)) {
        const [, what, answer] = seenOpening.exec(text);
        seen = what.includes('=') ? { keys: [], items: what } : { keys: what.split(/\s+/), items: '' };
        seen.answer = answer;
      } else if (paragraph[0].startsWith('|')) {
        words.push(tableHtml(paragraph));
      } else {
        words.push(`<p>${inlineHtml(text)}</p>`);
      }
    }
    if (lesson.state) {
      const named = byName.get(lesson.state);
      if (!named) throw new Error(`lesson ${lesson.name}: no state ${lesson.state}`);
      states.push({ name: named.name, keys: named.keys, items: '', label: lesson.title });
    }
    if (states.length === 0) throw new Error(`lesson ${lesson.name} has no state`);
    if (lesson.marks.length === 0) throw new Error(`lesson ${lesson.name} marks nothing`);
    if (tried === '') throw new Error(`lesson ${lesson.name} says nothing to try`);
    let predict = null;
    if (predicted) {
      const choices = predicted.choices.map((line) => choiceLine.exec(line)[1]);
      if (choices.length < 2) throw new Error(`lesson ${lesson.name}: a prediction needs two answers or more`);
      if (!seen) throw new Error(`lesson ${lesson.name}: a prediction and nothing seen`);
      const right = choices.findIndex((choice) => seen.answer.startsWith(`${choice}. `) ||
                                      seen.answer.startsWith(`${choice}: `));
      if (right < 0) throw new Error(`lesson ${lesson.name}: what is seen names none of the answers`);
      predict = {
        question: predicted.question, choices: choices.map(inlineHtml), right,
        answer: inlineHtml(seen.answer), seen: { keys: seen.keys, items: seen.items },
      };
    } else if (seen) {
      throw new Error(`lesson ${lesson.name}: something seen and no prediction`);
    }
    return {
      name: lesson.name, title: inlineHtml(lesson.title), part: inlineHtml(lesson.part),
      words: words.join(''),
      try: tried, predict, states, marks: lesson.marks,
    };
  });
}

export function pageScript(lessons = pageLessons()) {
  return '// Made from docs/lessons.md by scripts/lib/lessons.mjs: the page\'s lessons\n' +
    '// (web/page/lessons.js shows them).\n' +
    `'use strict';\nconst vantrelLessons = ${JSON.stringify(lessons, null, 1)};\n`;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [what, file] = process.argv.slice(2);
  if (what === 'tour') {
    process.stdout.write(tourMarkdown());
  } else if (what === 'page' && file) {
    fs.writeFileSync(file, pageScript());
  } else {
    process.stderr.write('usage: lessons.mjs tour | lessons.mjs page FILE\n');
    process.exit(2);
  }
}
