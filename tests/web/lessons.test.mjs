// The page's Lessons list (web/page/lessons.js), whose words and states
// come from docs/lessons.md, the source docs/tour.md is made from too.
// Each lesson opened from the list as a learner goes through them, one
// after another in one page: every state's picture against fixed-function
// GL's picture of it under the browser rule, the controls it is about
// marked, the address its link; then its link typed in, a bad lesson in
// it, every link of docs/tour.md opened in the page, a folded panel, the
// lessons remembered across a reload, and axe-core on it all.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { launchBrowser, openPage, pageUrl, settle, browserForTests } from './harness.mjs';
import {
  canvasPicture, readPng, neighbourDifference, allowedFailures, allowedFromBelowUnculled,
  allowedPerPixelFilled,
} from './pictures.mjs';
import { kindOf, picturesFolder, labPicturesFolder } from './states.mjs';
import { violationsOf } from './axe.mjs';
import { pageLessons, tourFile } from '../../scripts/lib/lessons.mjs';

const lessons = pageLessons();

const linkOf = (page) => page.evaluate(() => location.hash.slice(1));
const alertText = (page) =>
  page.$eval('#lab-alert', (alert) => (alert.hidden ? '' : alert.textContent));
// The names of the controls marked, one for each row marked.
const markedNames = (page) =>
  page.$$eval('#lab [data-lesson-mark]', (rows) => rows.map((row) => row.dataset.lessonMark));

// The fixed-function picture of a state (the twin's per pixel), and how
// far the browser's may differ from it: by how it is drawn, more from
// below unculled, where the cone's base and the floor fight for their
// pixels, and in the highlights of the cap's lesson lit per pixel. The
// lab's lessons are its links, filled.
function nativeOf(state) {
  const lab = state.keys.length === 0 && state.items !== '';
  const file = path.join(lab ? labPicturesFolder : picturesFolder, `${state.name}.png`);
  const fromBelow = ['from_below', 'two_sided_from_below'].includes(state.name);
  const perPixel = !lab && state.items.includes('perPixel=1');
  const allowance = fromBelow ? allowedFromBelowUnculled
    : perPixel ? allowedPerPixelFilled
      : allowedFailures[lab ? 'filled' : kindOf(state.keys)];
  return { file, allowance };
}

// The state a prediction leads to, where a picture shows it: the lesson's
// first state and the keys its question asks for.
const stateByName = new Map(lessons.flatMap((lesson) => lesson.states).map((state) => [state.name, state]));
const seenPictures = { filled: 'flat', one_light: 'red_and_white', pairs_of_lights: 'red_only',
  directional: 'filled', cap_resolution: 'cap_6', per_pixel: 'cap_6_per_pixel' };

// What the page says of an answer picked: "Right." or "Not so.", then the
// lesson's right answer and why, in docs/lessons.md's words.
const verdictOf = (page, right, answerHtml) => page.evaluate(([isRight, html]) => {
  const words = document.createElement('div');
  words.innerHTML = html;
  return (isRight ? 'Right. ' : 'Not so. ') + words.textContent;
}, [right, answerHtml]);

async function openFromList(page, lesson) {
  await page.evaluate(() => { document.getElementById('lessons').open = true; });
  await page.click(`#lessons-list li[data-lesson="${lesson.name}"] a`);
  await page.waitForSelector(`#lesson[data-lesson="${lesson.name}"]:not([hidden])`);
  await settle(page);
}

describe('each lesson from the list, one after another', () => {
  let browser;
  let opened;
  before(async () => {
    browser = await launchBrowser();
    opened = await openPage(browser);
  });
  after(async () => {
    await opened?.context.close();
    await browser?.close();
  });

  for (const lesson of lessons) {
    test(`${lesson.name}: ${lesson.states.map((s) => s.name).join(', ')}`, async () => {
      const { page, problems } = opened;
      await openFromList(page, lesson);
      assert.equal(await linkOf(page), `lesson=${lesson.name}`);
      assert.equal(await page.textContent('#lesson-title'),
                   await page.textContent(`#lessons-list li[data-lesson="${lesson.name}"] a`));
      assert.match(await page.textContent('#lesson-try'), /^Try: \S/);
      assert.ok((await page.textContent('#lesson-words')).length > 100, 'its words');

      // Every control it names is marked, and only those; the panel shows
      // the first of them.
      const marked = await markedNames(page);
      assert.deepEqual([...new Set(marked)].sort(), [...lesson.marks].sort());
      const inView = await page.$eval('#lab [data-lesson-mark]', (row) => {
        const box = document.getElementById('lab').getBoundingClientRect();
        const at = row.getBoundingClientRect();
        return at.top >= box.top && at.bottom <= box.bottom;
      });
      assert.ok(inView, "the first marked control in the panel's view");

      for (const [i, state] of lesson.states.entries()) {
        if (i > 0) {
          await page.click(`#lesson-states button[data-state="${state.name}"]`);
          await settle(page);
          assert.equal(await page.getAttribute(`#lesson-states button[data-state="${state.name}"]`,
                                               'aria-pressed'), 'true');
        }
        assert.equal(await alertText(page), '');
        const { file, allowance } = nativeOf(state);
        const { count } = neighbourDifference(await canvasPicture(page), readPng(file));
        console.log(`lesson ${lesson.name}, ${state.name}: ${count} pixels fail against ${file}`);
        assert.ok(count <= allowance, `${state.name}: ${count} pixels fail against ${file}`);
      }
      assert.equal(await page.getAttribute(`#lessons-list li[data-lesson="${lesson.name}"]`,
                                           'data-visited'), 'true');

      // Predict, then see: a wrong answer, then the right one. Each shows
      // the state the question leads to and says so, in the lesson's words.
      const { choices, right, answer } = lesson.predict;
      const wrong = choices.findIndex((choice, i) => i !== right);
      for (const picked of [wrong, right]) {
        await page.click(`#lesson-choices button[data-choice="${picked}"]`);
        await settle(page);
        assert.equal(await page.textContent('#lesson-verdict'),
                     await verdictOf(page, picked === right, answer));
        assert.deepEqual(await page.$$eval('#lesson-choices button', (all) =>
          all.map((button) => button.getAttribute('aria-pressed'))),
        choices.map((choice, i) => String(i === picked)));
        assert.equal(await page.$$eval('#lesson-states button[aria-pressed="true"]', (all) => all.length), 0);
        assert.equal(await alertText(page), '');
        assert.notEqual(await linkOf(page), `lesson=${lesson.name}`, 'the state is the lesson\'s first');
      }
      if (lesson.name in seenPictures) {
        const { file, allowance } = nativeOf(stateByName.get(seenPictures[lesson.name]));
        const { count } = neighbourDifference(await canvasPicture(page), readPng(file));
        assert.ok(count <= allowance, `predicted: ${count} pixels fail against ${file}`);
      }
      assert.deepEqual(problems, []);
    });
  }
});

const withPage = browserForTests();

describe("a lesson's link", () => {
  test('#lesson=NAME opens it, in the state its list entry opens', async () => {
    const lesson = lessons.find((candidate) => candidate.states.length > 1);
    let fromList;
    await withPage({}, async ({ page }) => {
      await openFromList(page, lesson);
      fromList = await canvasPicture(page);
    });
    await withPage({ url: `${pageUrl}#lesson=${lesson.name}` }, async ({ page, problems }) => {
      assert.equal(await page.getAttribute('#lesson', 'data-lesson'), lesson.name);
      assert.equal(await page.getAttribute('#lesson-link', 'href'), `#lesson=${lesson.name}`);
      assert.equal(await linkOf(page), `lesson=${lesson.name}`);
      assert.deepEqual([...new Set(await markedNames(page))].sort(), [...lesson.marks].sort());
      const { count } = neighbourDifference(await canvasPicture(page), fromList, { reach: 0, levels: 0 });
      assert.equal(count, 0);
      assert.deepEqual(problems, []);
    });
  });

  test("once anything changes, the address is the state's, and the lesson stays open", async () => {
    await withPage({ url: `${pageUrl}#lesson=directional` }, async ({ page, problems }) => {
      await page.keyboard.press('h');
      await settle(page);
      assert.equal(await linkOf(page), 'wireframeMode=0');
      assert.equal(await page.isHidden('#lesson'), false);
      await page.keyboard.press('h');  // back in the lesson's state
      await settle(page);
      assert.equal(await linkOf(page), 'lesson=directional');
      await page.click('#lesson-close');
      assert.equal(await page.isHidden('#lesson'), true);
      assert.deepEqual(await markedNames(page), []);
      assert.equal(await linkOf(page), 'wireframeMode=0&directionalLights=1');
      assert.deepEqual(problems, []);
    });
  });

  // Predict, then see: from the lesson's words to the picture, its key,
  // and the picture the key gives, against fixed function's.
  test('directional: "To the picture", then h, and the lights are positional again', async () => {
    await withPage({ url: `${pageUrl}#lesson=directional`, viewport: { width: 1366, height: 768 } },
                   async ({ page, problems }) => {
      const pictureInView = () => page.$eval('#vantrel', (canvas) => {
        const box = canvas.getBoundingClientRect();
        return box.top >= 0 && box.bottom <= innerHeight;
      });
      // Reading the words, below the picture.
      await page.$eval('#lesson-to-picture', (button) => button.scrollIntoView({ block: 'end' }));
      assert.equal(await pictureInView(), false);
      await page.click('#lesson-to-picture');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'vantrel');
      assert.ok(await pictureInView(), 'the picture in view');
      await page.keyboard.press('h');
      await settle(page);
      const { count } = neighbourDifference(await canvasPicture(page),
                                            readPng(path.join(picturesFolder, 'filled.png')));
      assert.ok(count <= allowedFailures.filled, `${count} pixels fail against filled.png`);
      assert.equal(await linkOf(page), 'wireframeMode=0');
      assert.deepEqual(problems, []);
    });
  });

  // Opened from the list, far down the page, at 1366 by 768: the lesson is
  // read beside the picture, both in view, its title and its first words
  // under the picture, which has not moved, nor has the explanation's box.
  test('at 1366 by 768, a lesson opened from the list: in view with the picture, which stays',
       async () => {
    await withPage({ viewport: { width: 1366, height: 768 } }, async ({ page, problems }) => {
      await page.click('#vantrel', { position: { x: 420, y: 222 } });
      await page.waitForFunction(() => document.getElementById('explain').dataset.rgb !== undefined);
      const boxes = () => page.evaluate(() => Object.fromEntries(['#vantrel', '#explain-section'].map((s) => {
        const box = document.querySelector(s).getBoundingClientRect();
        return [s, [box.left + scrollX, box.top + scrollY, box.width, box.height]];
      })));
      const before = await boxes();
      await page.evaluate(() => { document.getElementById('lessons').open = true; });
      await page.$eval('#lessons-list li[data-lesson="spotlight"] a', (a) => a.scrollIntoView());
      await openFromList(page, lessons.find((lesson) => lesson.name === 'spotlight'));
      const seen = await page.evaluate(() => {
        const within = (box) => box.top >= 0 && box.bottom <= innerHeight && box.right <= innerWidth;
        const picture = document.getElementById('vantrel').getBoundingClientRect();
        const title = document.getElementById('lesson-title').getBoundingClientRect();
        const words = document.querySelector('#lesson-words > p').getClientRects()[0];
        return {
          picture: within(picture), title: within(title), words: within(words),
          under: title.top >= picture.bottom && title.left < picture.right,
          focus: document.activeElement.id,
        };
      });
      assert.deepEqual(seen, { picture: true, title: true, words: true, under: true, focus: 'lesson' });
      assert.deepEqual(await boxes(), before);
      assert.deepEqual(problems, []);
    });
  });

  // [link, the alert, the state's link after it]
  const links = [
    ['lesson=no_such_lesson&GL_NORMALIZE=0',
      'Part of the link was not understood; these settings keep their start values: ' +
      "lesson=no_such_lesson (no such lesson: the page's Lessons list names them).",
      'GL_NORMALIZE=0'],
    ['lesson=', "lesson= (no such lesson: the page's Lessons list names them)", ''],
    ['lesson=Directional', 'lesson=Directional (no such lesson', ''],
    ['lesson=directional&GL_NORMALIZE=0', '', 'wireframeMode=0&directionalLights=1&GL_NORMALIZE=0'],
    ['lesson=directional&lesson=no_such_lesson', 'lesson=no_such_lesson (no such lesson',
      'lesson=directional'],
    ['lesson=%64irectional', '', 'lesson=directional'],
  ];
  for (const [link, alert, after] of links) {
    test(`#${link}: ${alert === '' ? 'no alert' : 'the alert names it'}`, async () => {
      await withPage({ url: `${pageUrl}#${link}` }, async ({ page, problems }) => {
        const said = await alertText(page);
        if (alert === '') assert.equal(said, '');
        else assert.ok(said.includes(alert), said);
        assert.equal(await linkOf(page), after);
        assert.deepEqual(problems, []);
      });
    });
  }
});

describe("docs/tour.md's links", () => {
  // Each link of the tour to the page (its lessons' and the lab's states)
  // opened in the page scripts/build-web builds: every item taken, and a
  // lesson's link opens that lesson.
  const tour = fs.readFileSync(tourFile, 'utf8');
  const fragments = [...tour.matchAll(/\]\(\.\.\/build-web\/vantrel\.html#([^)]*)\)/g)].map((m) => m[1]);
  test(`all ${fragments.length} open in the page with nothing refused`, async () => {
    assert.ok(fragments.length > lessons.length);
    await withPage({}, async ({ page, problems }) => {
      for (const fragment of fragments) {
        await page.evaluate((hash) => { location.hash = hash; }, fragment);
        await page.waitForFunction(() => location.hash !== '');
        await settle(page);
        assert.equal(await alertText(page), '', fragment);
        const lesson = /^lesson=(.*)$/.exec(fragment);
        if (lesson) assert.equal(await page.getAttribute('#lesson', 'data-lesson'), lesson[1]);
      }
      assert.deepEqual(problems, []);
    });
  });
});

describe('the panel folded', () => {
  // Where the panel's groups fold (each legend's button), a lesson unfolds
  // the groups of the controls it is about, and those alone.
  test("a lesson unfolds its controls' groups", async () => {
    const lesson = lessons.find((candidate) => candidate.name === 'spotlight');
    await withPage({}, async ({ page, problems }) => {
      for (const fold of await page.$$('#lab legend button[aria-expanded="true"]')) await fold.click();
      await openFromList(page, lesson);
      const rows = await page.$$eval('#lab [data-lesson-mark]', (all) =>
        all.map((row) => [row.dataset.lessonMark, row.checkVisibility()]));
      assert.ok(rows.length >= lesson.marks.length);
      for (const [name, visible] of rows) assert.ok(visible, `${name} is folded away`);
      assert.deepEqual(problems, []);
    });
  });
});

describe('lessons visited', () => {
  test('are remembered on the device across a reload, and only those', async () => {
    // A stop's own lesson and one of the lab's, in a list of their own.
    const first = lessons[0];
    const third = lessons.find((lesson) => lesson.part !== '');
    await withPage({}, async ({ page, problems }) => {
      await openFromList(page, first);
      await openFromList(page, third);
      // Marked, and said in words: "(visited)" shows beside those alone.
      const visited = async () => {
        await page.evaluate(() => { document.getElementById('lessons').open = true; });
        const marked = await page.$$eval('#lessons-list li[data-visited]',
                                         (all) => all.map((entry) => entry.dataset.lesson));
        const said = await page.$$eval('#lessons-list li[data-lesson] > .visited', (all) =>
          all.filter((words) => words.checkVisibility()).map((words) => words.parentElement.dataset.lesson));
        assert.deepEqual(said, marked);
        return marked;
      };
      // Reloaded, the address still names the last lesson, which opens again.
      await page.reload();
      await page.waitForSelector('body[data-state="running"]');
      assert.deepEqual(await visited(), [first.name, third.name]);
      assert.equal(await page.getAttribute('#lesson', 'data-lesson'), third.name);
      // Opened afresh at the start, no lesson open, and still the two.
      await page.goto(pageUrl);
      await page.waitForSelector('body[data-state="running"]');
      assert.deepEqual(await visited(), [first.name, third.name]);
      assert.equal(await page.isHidden('#lesson'), true);
      assert.deepEqual(problems, []);
    });
  });

  test('where the browser keeps nothing, a lesson still opens', async () => {
    const refuse = () => {
      Object.defineProperty(window, 'localStorage', { get() { throw new Error('no storage'); } });
    };
    await withPage({ beforeLoad: refuse }, async ({ page, problems }) => {
      await openFromList(page, lessons[1]);
      assert.equal(await linkOf(page), `lesson=${lessons[1].name}`);
      assert.deepEqual(problems, []);
    });
  });
});

describe('axe-core', () => {
  test('finds no violation with the list open and a lab lesson open', async () => {
    const lesson = lessons.find((candidate) => candidate.name === 'spotlight');
    await withPage({ viewport: { width: 1366, height: 768 } }, async ({ page, problems }) => {
      await openFromList(page, lesson);
      assert.equal(await page.$eval('#lessons', (details) => details.open), true);
      assert.deepEqual(await violationsOf(page), []);
      // A prediction answered, its verdict shown.
      await page.click('#lesson-choices button[data-choice="1"]');
      await page.waitForSelector('#lesson-verdict[data-right]');
      assert.deepEqual(await violationsOf(page), []);
      assert.deepEqual(problems, []);
    });
  });
});

test('every lesson names a picture that is there', () => {
  for (const lesson of lessons) {
    for (const state of lesson.states) assert.ok(fs.existsSync(nativeOf(state).file), state.name);
  }
});
