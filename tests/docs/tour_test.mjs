// docs/tour.md against docs/lessons.md, the one copy of the lessons' words
// that the page's Lessons list is built from too: the tour is what the
// source makes, word for word, so the two cannot differ; its links to the
// page open the page scripts/build-web builds, each lesson's once, and say
// so where they stand. Node's own modules only.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  readSource, tourMarkdown, pageLessons, tourFile, pageFromDocs,
} from '../../scripts/lib/lessons.mjs';

const repository = path.resolve(path.dirname(tourFile), '..');
const tour = fs.readFileSync(tourFile, 'utf8');

test('docs/tour.md is what docs/lessons.md makes, word for word', () => {
  const made = tourMarkdown();
  if (made === tour) return;
  const madeLines = made.split('\n');
  const tourLines = tour.split('\n');
  const at = madeLines.findIndex((line, i) => line !== tourLines[i]);
  const line = at < 0 ? Math.min(madeLines.length, tourLines.length) : at;
  assert.fail(`docs/tour.md is not what docs/lessons.md makes (edit docs/lessons.md, then run ` +
              `scripts/make-tour): line ${line + 1} is\n  ${tourLines[line]}\nwhere the source ` +
              `makes\n  ${madeLines[line]}`);
});

// Every link of the tour to the page, as [section's heading, target].
function pageLinks() {
  const links = [];
  let heading = '';
  for (const line of tour.split('\n')) {
    if (/^#{2,3} /.test(line)) heading = line;
    for (const [, target] of line.matchAll(/\]\(([^)]*vantrel\.html[^)]*)\)/g)) {
      links.push([heading, target]);
    }
  }
  return links;
}

test('the links open the page scripts/build-web builds, each lesson once', () => {
  // The folder scripts/build-web writes vantrel.html into when given none.
  const buildWeb = fs.readFileSync(path.join(repository, 'scripts/build-web'), 'utf8');
  const folder = /^dir=\$\{1:-\$root\/([^}]+)\}$/m.exec(buildWeb);
  assert.ok(folder, 'scripts/build-web names its folder');
  assert.equal(pageFromDocs, `../${folder[1]}/vantrel.html`);

  const links = pageLinks();
  assert.ok(links.length > 0);
  const lessonsLinked = [];
  for (const [heading, target] of links) {
    assert.ok(target.startsWith(`${pageFromDocs}#`), `${heading}: ${target}`);
    const lesson = /#lesson=(.*)$/.exec(target);
    if (lesson) lessonsLinked.push(lesson[1]);
  }
  assert.deepEqual(lessonsLinked, readSource().lessons.map((lesson) => lesson.name));
});

test('where a link to the page stands, its section says that scripts/build-web builds it', () => {
  const sections = tour.split(/\n(?=#{2,3} )/);
  for (const section of sections) {
    if (!section.includes(`](${pageFromDocs}`)) continue;
    assert.ok(section.includes('`scripts/build-web`'), section.split('\n')[0]);
  }
  // And before the first stop, for whoever starts reading there.
  const intro = sections[0];
  assert.match(intro, /`build-web\/vantrel\.html`, the page that\s+`scripts\/build-web` builds/);
});

test("every lesson has a state, words, what to try and controls to mark", () => {
  const lessons = pageLessons();
  assert.ok(lessons.length >= 16, `${lessons.length} lessons`);
  for (const lesson of lessons) {
    assert.ok(lesson.states.length > 0, lesson.name);
    assert.ok(lesson.words.length > 100, lesson.name);
    assert.ok(lesson.try !== '', lesson.name);
    assert.ok(lesson.marks.length > 0, lesson.name);
    // Each asks a question, answered among a few, and shows what follows.
    assert.ok(lesson.predict !== null && lesson.predict.choices.length >= 2, lesson.name);
    assert.ok(lesson.predict.seen.keys.length > 0 || lesson.predict.seen.items !== '', lesson.name);
    // The page has no copy of the code: no link of its words points there.
    assert.doesNotMatch(lesson.words, /href="\.\.\//, lesson.name);
  }
});

// What the source refuses: [what, the text, the words of the error].
const aLesson = '## A\nLesson: a\nMarks: x\n\n![b](pictures/start.png)\n\nTry: it.\n';
const predicting = `${aLesson}\nPredict, then see: will it?`;
const badSources = [
  ['a lesson with no picture and no state', '## A\nLesson: a\nMarks: x\n\nTry: it.\n', /no state/],
  ['a picture no list names', '## A\nLesson: a\nMarks: x\n\n![b](pictures/nowhere.png)\n\nTry: it.\n',
    /no list names pictures\/nowhere\.png/],
  ['a lesson that marks nothing', '## A\nLesson: a\n\n![b](pictures/start.png)\n\nTry: it.\n',
    /marks nothing/],
  ['nothing to try', '## A\nLesson: a\nMarks: x\n\n![b](pictures/start.png)\n', /nothing to try/],
  ['a name twice', '## A\nLesson: a\n\n## B\nLesson: a\n', /lesson a twice/],
  ['a name no link can hold', '## A\nLesson: A&b\n', /lesson name/],
  ['a state that is none', '## A\nLesson: a\nMarks: x\nState: nowhere\n\nTry: it.\n', /no state nowhere/],
  ['a prediction with one answer', `${predicting}\n- Yes\n\nSeen with \`w\`: Yes. It is.\n`,
    /two answers or more/],
  ['a prediction and nothing seen', `${predicting}\n- Yes\n- No\n`, /nothing seen/],
  ['a seen answer that is none of them', `${predicting}\n- Yes\n- No\n\nSeen with \`w\`: Maybe. It is.\n`,
    /names none of the answers/],
  ['something seen and no prediction', `${aLesson}\nSeen with \`w\`: Yes. It is.\n`, /no prediction/],
];
for (const [what, text, error] of badSources) {
  test(`the source refuses ${what}`, () => {
    assert.throws(() => pageLessons(readSource(text)), error);
  });
}
