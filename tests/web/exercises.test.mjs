// The exercises in Chromium: GL's own answer of each passes with not one
// pixel beyond a level; each classic wrong answer of tests/exercises/
// wrong_answers.txt fails its exercise with its count; a compile error is
// at the learner's line and the last good picture stays; the editor and
// the picture keep their own keys; a pixel of a learner's picture is
// explained twice, the first term that differs named; progress survives a
// reload; a link
// opens its exercise, and one to an exercise that does not exist is named
// in the lab's alert; axe-core finds nothing with the editor open. Prints
// the page's size and the time from a keystroke to the verdict.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { browserForTests, pageUrl, pagePath, repository, press } from './harness.mjs';
import { violationsOf } from './axe.mjs';

const withPage = browserForTests();

// The wrong answers, as the native tests read them.
function wrongAnswers() {
  const text = fs.readFileSync(path.join(repository, 'tests/exercises/wrong_answers.txt'), 'utf8');
  const answers = [];
  for (const line of text.split('\n')) {
    const heading = /^== (\S+) (\S+)$/.exec(line);
    if (heading) answers.push({ name: heading[1], exercise: heading[2], source: '' });
    else if (answers.length > 0) answers[answers.length - 1].source += line + '\n';
  }
  return answers;
}

const verdict = '#exercise-verdict';
// The editor's own element that takes the keys: the code editor's content.
const editor = '#exercise-editor .cm-content';

async function textOf(page) {
  return page.$$eval(`${editor} > .cm-line`, (lines) => lines.map((l) => l.textContent).join('\n'));
}

// The whole text replaced as a learner would paste it: one change.
async function setText(page, text) {
  await page.focus(editor);
  await page.keyboard.press('Control+A');
  await page.keyboard.insertText(text);
}

async function verdictOf(page) {
  return page.$eval(verdict, (v) => ({
    state: v.dataset.state,
    beyond: v.dataset.pixelsBeyond === undefined ? null : Number(v.dataset.pixelsBeyond),
    words: v.textContent,
  }));
}

// Waits for the check after the last change: compiling, then its verdict.
async function checked(page, state = 'checked') {
  await page.waitForSelector(`${verdict}[data-state="${state}"]`);
  return verdictOf(page);
}

// The exercise's own link, as the page's list gives it.
async function openExercise(page, name) {
  const href = await page.$eval(`#exercise-list li[data-exercise="${name}"] a`,
    (a) => a.getAttribute('href'));
  await page.evaluate((h) => { location.hash = h; }, href);
  await page.waitForFunction((n) => document.getElementById('exercise-title').textContent !== '' &&
    location.hash.startsWith('#exercise=' + n), name);
  return checked(page);
}

async function typeAnswer(page, source) {
  await setText(page, source);
  return checked(page);
}

// Clicks a pixel of the learner's picture where the difference view marks
// it, inside a patch of such pixels, in the view that differs most; returns
// the first differing term the page names, and the marked lines.
async function explainADifferingPixel(page) {
  const views = await page.$$eval('#exercise-pictures figure', (figures) =>
    figures.map((f) => Number(f.dataset.pixelsBeyond)));
  const view = views.indexOf(Math.max(...views));
  const figure = page.locator('#exercise-pictures figure').nth(view);
  const at = await figure.locator('canvas.difference').evaluate((c) => {
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const marked = (x, y) => {
      const k = 4 * (y * c.width + x);
      return d[k] === 255 && d[k + 1] === 0 && d[k + 2] === 255;
    };
    for (const margin of [3, 1, 0]) {
      for (let y = margin; y < c.height - margin; ++y) {
        for (let x = margin; x < c.width - margin; ++x) {
          let all = true;
          for (let dy = -margin; dy <= margin && all; ++dy) {
            for (let dx = -margin; dx <= margin && all; ++dx) all = marked(x + dx, y + dy);
          }
          if (all) return { x: (x + 0.5) * c.clientWidth / c.width, y: (y + 0.5) * c.clientHeight / c.height };
        }
      }
    }
    return null;
  });
  assert.notEqual(at, null);
  await figure.locator('canvas.learner').click({ position: at });
  await page.waitForSelector('#exercise-explain:not([hidden])');
  return page.$eval('#exercise-explain', (e) => ({
    term: e.dataset.firstDiffering,
    words: document.getElementById('exercise-explain-first').textContent,
    marked: [...e.querySelectorAll('mark')].map((m) => m.textContent.trim()),
  }));
}

async function exerciseNames(page) {
  return page.$$eval('#exercise-list li', (items) => items.map((item) => item.dataset.exercise));
}

describe('exercises', () => {
  test("GL's own answer of every exercise matches GL within one level everywhere", async () => {
    await withPage({}, async ({ page, problems }) => {
      const names = await exerciseNames(page);
      assert.deepEqual(names, ['diffuse', 'specular', 'local_viewer', 'attenuation', 'spot',
        'two_sided', 'per_pixel_normal', 'ambient']);
      for (const name of names) {
        const start = await openExercise(page, name);
        assert.ok(start.beyond > 0, `${name}: the starting text already matches`);
        await page.click('#exercise-answer');
        await page.waitForFunction(() =>
          document.getElementById('exercise-verdict').dataset.pixelsBeyond === '0');
        const answered = await verdictOf(page);
        assert.deepEqual(answered, { state: 'checked', beyond: 0,
          words: 'matches GL within one level everywhere' }, name);
        const views = await page.$$eval('#exercise-pictures figure', (figures) =>
          figures.map((f) => [f.dataset.view, f.dataset.pixelsBeyond]));
        assert.ok(views.length >= 2, name);
        for (const [view, beyond] of views) assert.equal(beyond, '0', `${name}, ${view}`);
        await page.locator('#exercise-pictures canvas.learner').first().click({ position: { x: 150, y: 120 } });
        await page.waitForSelector('#exercise-explain:not([hidden])');
        assert.match(await page.textContent('#exercise-explain-first'), /every term is the same as GL's\.$/);
        assert.equal(await page.textContent('#exercise-explain-learner'),
          await page.textContent('#exercise-explain-gl'));
        assert.match(await page.textContent('#exercise-views'),
          new RegExp(`in ${views.length} views .*: ${views.map((v) => v[0]).join(', ')}\\.`));
        // The answer is undone as it was given: one change.
        await page.focus(editor);
        await page.keyboard.press('Control+Z');
        const undone = await checked(page);
        assert.equal(undone.beyond, start.beyond, `${name}: undo gives the start again`);
      }
      assert.deepEqual(problems, []);
    });
  });

  test('every classic wrong answer fails its exercise, by its count of pixels', async () => {
    await withPage({}, async ({ page, problems }) => {
      const answers = wrongAnswers();
      assert.equal(answers.length, 10);
      for (const answer of answers) {
        await openExercise(page, answer.exercise);
        const result = await typeAnswer(page, answer.source);
        console.log(`${answer.name} (${answer.exercise}): ${result.beyond} pixels beyond a level`);
        assert.ok(result.beyond > 500, `${answer.name}: ${result.words}`);
        assert.equal(result.words, `${result.beyond} pixels differ from GL's by more than one level`);
        const failing = await page.$$eval('#exercise-pictures figure', (figures) =>
          figures.reduce((sum, f) => sum + Number(f.dataset.pixelsBeyond), 0));
        assert.equal(failing, result.beyond);
        // Explained twice, the learner's terms beside GL's: the first that
        // differs is named, and marked on both sides.
        const explained = await explainADifferingPixel(page);
        console.log(`  first differing term: ${explained.term}`);
        assert.notEqual(explained.term, '', `${answer.name}: ${explained.words}`);
        assert.match(explained.words, new RegExp(`the first term that differs from GL's: ${explained.term}\\.$`));
        assert.equal(explained.marked.length, 2, answer.name);
        assert.notEqual(explained.marked[0], explained.marked[1]);
      }
      assert.deepEqual(problems, []);
    });
  });

  test("a compile error is at the learner's line and column, and the last good picture stays",
    async () => {
      await withPage({ url: pageUrl + '#exercise=diffuse' }, async ({ page, problems }) => {
        await checked(page);
        const good = 'float diffuse(vec3 normal, vec3 toLight) {\n    return 0.5;\n}\n';
        const before = await typeAnswer(page, good);
        const picture = () => page.$eval('#exercise-pictures canvas.learner',
          (canvas) => canvas.toDataURL());
        const shown = await picture();
        await setText(page,
          'float diffuse(vec3 normal, vec3 toLight) {\n    float c = 1.0;\n' +
          '    return max(dot(normal, towardLight), 0.0);\n}\n');
        const failed = await checked(page, 'error');
        assert.equal(failed.words, 'It does not compile: the last good picture stays.');
        assert.equal(failed.beyond, before.beyond);
        const errors = await page.$$eval('#exercise-errors li', (items) =>
          items.map((i) => [i.dataset.line, i.dataset.column, i.textContent]));
        assert.deepEqual(errors[0].slice(0, 2), ['3', '28']);
        assert.match(errors[0][2], /^Line 3, column 28: .*towardLight.*undeclared/);
        assert.equal(await picture(), shown);
        // Marked in the editor too, at its line, in the compiler's words.
        const marks = await page.$$eval('#exercise-editor .cm-vantrel-error-mark',
          (found) => found.map((m) => m.textContent));
        assert.ok(marks.some((mark) => mark.startsWith('towardLight')), marks.join(', '));
        assert.match(await page.textContent('#exercise-editor'), /towardLight' : undeclared/);
        // The last good picture is still explained, from the keyboard too.
        await page.focus('#exercise-explain-differing');
        await page.keyboard.press('Enter');
        await page.waitForSelector('#exercise-explain:not([hidden])');
        assert.match(await page.getAttribute('#exercise-explain', 'data-first-differing'),
          /^GL_LIGHT\d diffuse$/);
        // Mended, it is checked again.
        await setText(page, good);
        assert.equal((await checked(page)).beyond, before.beyond);
        assert.equal(await page.$$eval('#exercise-errors li', (items) => items.length), 0);
        assert.equal(await page.$$eval('#exercise-editor .cm-vantrel-error-mark', (m) => m.length), 0);
        assert.deepEqual(problems, []);
      });
    });

  test('the editor keeps its keys, and the picture its own', async () => {
    await withPage({ url: pageUrl + '#exercise=diffuse&wireframeMode=0' }, async ({ page }) => {
      await checked(page);
      const text = () => textOf(page);
      const before = await text();
      await page.focus(editor);
      await page.keyboard.press('Control+End');
      await press(page, ['w', 'ArrowLeft', '1']);
      assert.equal(await text(), before + '1w');
      assert.match(page.url(), /#exercise=diffuse&wireframeMode=0$/);
      await page.click('#vantrel');
      await press(page, ['w', 'ArrowLeft']);
      assert.equal(await text(), before + '1w');
      assert.match(page.url(), /#exercise=diffuse&azimuth=-?\d/);
    });
  });

  test('progress survives a reload, and start over begins again', async () => {
    await withPage({ url: pageUrl + '#exercise=two_sided' }, async ({ page, problems }) => {
      const start = await textOf(page);
      await checked(page);
      const answer = 'vec3 two_sided(vec3 normal) {\n    return -normal;\n}\n';
      assert.equal((await typeAnswer(page, answer)).beyond, 0);
      const passedMark = () => page.textContent('#exercise-list li[data-exercise="two_sided"]');
      assert.match(await passedMark(), /\(passed\)$/);
      await page.click('#exercise-list li[data-exercise="diffuse"] a');
      await checked(page);
      await setText(page, 'float diffuse(vec3 normal, vec3 toLight) {\n    return 1.0;\n}\n');
      await checked(page);

      await page.reload();
      await page.waitForSelector('body[data-state="running"]');
      assert.match(page.url(), /#exercise=diffuse/);
      assert.match(await textOf(page), /return 1\.0;/);
      assert.match(await passedMark(), /\(passed\)$/);
      await page.click('#exercise-list li[data-exercise="two_sided"] a');
      await page.waitForFunction(() => location.hash.startsWith('#exercise=two_sided'));
      assert.equal(await textOf(page), answer);
      assert.equal((await checked(page)).beyond, 0);

      await page.click('#exercise-start-over');
      assert.equal(await textOf(page), start);
      assert.ok((await checked(page)).beyond > 0);
      assert.doesNotMatch(await passedMark(), /passed/);
      assert.deepEqual(problems, []);
    });
  });

  test('progress kept in another form is forgotten, not trusted', async () => {
    for (const kept of ['not json', '5', 'null', '[1]', '{"diffuse": 7}', '{"diffuse": {"text": 3}}']) {
      await withPage({ url: pageUrl + '#exercise=diffuse',
        beforeLoad: `localStorage.setItem('vantrel.exercises', ${JSON.stringify(kept)})` },
      async ({ page, problems }) => {
        await checked(page);
        assert.match(await textOf(page), /^float diffuse\(vec3 normal, vec3 toLight\) \{/, kept);
        await page.click('#exercise-answer');
        await page.waitForFunction(() =>
          document.getElementById('exercise-verdict').dataset.pixelsBeyond === '0');
        assert.match(await page.textContent('#exercise-list li[data-exercise="diffuse"]'),
          /\(passed\)$/, kept);
        assert.deepEqual(problems, [], kept);
      });
    }
  });

  test('a link opens its exercise in its state; an unknown one is named in the alert',
    async () => {
      await withPage({ url: pageUrl + '#exercise=spot&wireframeMode=0&perPixel=1' },
        async ({ page }) => {
          await checked(page);
          assert.equal(await page.textContent('#exercise-title'), 'Spot: cutoff and exponent');
          assert.ok(await page.isHidden('#lab-alert'));
          assert.ok(await page.isChecked('#lab input[data-name="perPixel"]'));
        });
      await withPage({ url: pageUrl + '#exercise=glow&wireframeMode=0' }, async ({ page }) => {
        const alert = await page.textContent('#lab-alert');
        assert.match(alert, /exercise=glow \(no such exercise: the exercises are diffuse, specular,/);
        assert.ok(await page.isHidden('#exercise'));
        assert.ok(!(await page.isChecked('#lab input[data-name="wireframeMode"]')));
      });
    });

  test('axe-core finds no violation with the editor open, and a pixel explained twice', async () => {
    await withPage({ url: pageUrl + '#exercise=specular' }, async ({ page }) => {
      await checked(page);
      await page.click('#exercise-hints summary');
      assert.deepEqual(await violationsOf(page), []);
      // And with a pixel explained twice beside it.
      await page.click('#exercise-explain-differing');
      await page.waitForSelector('#exercise-explain:not([hidden])');
      assert.deepEqual(await violationsOf(page), []);
    });
  });

  // Measured, not asserted: the machine is shared.
  test('the page size, and the time from a keystroke to the verdict', async () => {
    console.log(`page: ${fs.statSync(pagePath).size} bytes`);
    assert.ok(fs.statSync(pagePath).size < 1e6);
    for (const resolution of [6, 64]) {
      await withPage({ url: pageUrl + `#exercise=diffuse&wireframeMode=0&capResolution=${resolution}` },
        async ({ page }) => {
          await checked(page);
          const times = [];
          for (let k = 0; k < 5; ++k) {
            await page.focus(editor);
            await page.keyboard.press('Control+End');
            const started = Date.now();
            await page.keyboard.type(k % 2 === 0 ? ' ' : '\n');
            await page.waitForSelector(`${verdict}[data-state="compiling"]`);
            await checked(page);
            times.push(Date.now() - started);
          }
          times.sort((a, b) => a - b);
          console.log(`cap resolution ${resolution}: keystroke to verdict ${times[2]} ms ` +
            `(median of 5, the 300 ms pause after the last change included)`);
        });
    }
  });
});
