// The lab's panel as a learner works it: its groups fold from the keyboard
// and leave Tab's way with their fields; a slider dragged sets its field,
// the link and the picture as it goes, its events coalesced so that the
// program is not called for each; each row says its range and what its GL name does; and what
// differs from the start is marked, in each row and each group's legend,
// through a learner's sequence of slider, key, reload and Reset.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, pageUrl, press, settle } from './harness.mjs';
import { canvasPicture, exactDifference } from './pictures.mjs';

const withPage = browserForTests();

const linkOf = (page) => page.evaluate(() => location.hash.slice(1));
const field = (page, name, index = 0) =>
  page.locator(`#lab [data-name="${name}"][data-index="${index}"]`);
const slider = (page, name, index = 0) =>
  page.locator(`#lab input[data-slider-name="${name}"][data-slider-index="${index}"]`);

// Drags a slider with the mouse from one share of its width to another, in
// steps, as a hand would.
async function drag(page, name, index, from, to, steps = 8) {
  const handle = slider(page, name, index);
  await handle.scrollIntoViewIfNeeded();
  const box = await handle.boundingBox();
  const y = box.y + box.height / 2;
  const at = (share) => box.x + 8 + share * (box.width - 16);
  await page.mouse.move(at(from), y);
  await page.mouse.down();
  for (let k = 1; k <= steps; ++k) await page.mouse.move(at(from + ((to - from) * k) / steps), y);
  await page.mouse.up();
  await settle(page);
}

// What the panel marks: each changed row as "group name" (its field's
// name, and the index for one value of a few), and each group's count.
const marksOf = (page) => page.evaluate(() => ({
  rows: [...document.querySelectorAll('#lab .row[data-changed]')].map((row) => {
    const mark = row.querySelector('mark');
    const input = row.querySelector('input[data-name]');
    return `${row.closest('fieldset').dataset.group} ${input.dataset.name} ${mark.textContent}`;
  }),
  groups: Object.fromEntries([...document.querySelectorAll('#lab fieldset[data-changed]')]
    .map((group) => [group.dataset.group, group.querySelector('legend').textContent.trim()])),
}));

// Panel, link and program agree: every field and slider shows the
// program's value, the address holds the program's link, and that link,
// opened in a page of its own, draws the same picture.
async function expectAgreement(page, what) {
  const disagreements = await page.evaluate(() => {
    const fields = JSON.parse(Module.UTF8ToString(Module._vantrelLabFields()));
    const byName = new Map(fields.map((f) => [f.name, f]));
    const wrong = [];
    for (const input of document.querySelectorAll('#lab input[type="number"]')) {
      const value = byName.get(input.dataset.name).values[Number(input.dataset.index)];
      if (Number(input.value) !== value) wrong.push(`${input.dataset.name} field ${input.value}`);
      const slide = document.querySelector(`#lab input[data-slider-name="${input.dataset.name}"]` +
                                           `[data-slider-index="${input.dataset.index}"]`);
      const clamped = Math.min(Math.max(value, Number(slide.min)), Number(slide.max));
      if (Math.abs(Number(slide.value) - clamped) > Number(slide.step) / 2) {
        wrong.push(`${input.dataset.name} slider ${slide.value}, not ${value}`);
      }
    }
    for (const input of document.querySelectorAll('#lab input[type="checkbox"]')) {
      const value = byName.get(input.dataset.name).values[Number(input.dataset.index)];
      if (input.checked !== (value !== 0)) wrong.push(`${input.dataset.name} box`);
    }
    const link = Module.UTF8ToString(Module._vantrelLabLink());
    if (location.hash.slice(1) !== link) wrong.push(`address ${location.hash}, program ${link}`);
    return wrong;
  });
  assert.deepEqual(disagreements, [], what);
  const link = await linkOf(page);
  const shown = await canvasPicture(page);
  await withPage({ url: `${pageUrl}#${link}` }, async ({ page: fresh }) => {
    assert.equal(exactDifference(await canvasPicture(fresh), shown), 0, `${what}: ${link}`);
  });
}

describe('the panel', () => {
  test('a group folds and unfolds from the keyboard, its fields out of Tab\'s way while folded',
       async () => {
    await withPage({}, async ({ page, problems }) => {
      const fold = page.locator('#lab-fold-GL_LIGHT1');
      assert.equal(await fold.getAttribute('aria-expanded'), 'true');
      const fieldsId = await fold.getAttribute('aria-controls');
      assert.equal(await page.locator(`#${fieldsId}`).evaluate((box) =>
        box.closest('fieldset').dataset.group), 'GL_LIGHT1');

      // From the light before it, Tab reaches the button; Enter folds.
      await page.focus('#lab-fold-GL_LIGHT0');
      await page.keyboard.press('Enter');
      assert.equal(await page.locator('#lab-fold-GL_LIGHT0').getAttribute('aria-expanded'), 'false');
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'lab-fold-GL_LIGHT1',
                   'Tab went into the folded group');
      await page.keyboard.press('Space');
      assert.equal(await fold.getAttribute('aria-expanded'), 'false');
      assert.equal(await field(page, 'GL_LIGHT1.GL_DIFFUSE').isVisible(), false);
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'lab-fold-GL_LIGHT2');
      // Back, and unfolded: Tab goes into its fields again, and the keys
      // typed on the button pressed nothing of the program's.
      await page.keyboard.press('Shift+Tab');
      await page.keyboard.press('Enter');
      assert.equal(await fold.getAttribute('aria-expanded'), 'true');
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'lightOn');
      assert.equal(await linkOf(page), '');
      assert.deepEqual(problems, []);
    });
  });

  test('a slider dragged sets its field, the link and the picture; a value it may not take is refused',
       async () => {
    await withPage({ viewport: { width: 1366, height: 768 } }, async ({ page, problems }) => {
      const before = await canvasPicture(page);
      await drag(page, 'cap.GL_SHININESS', 0, 0.5, 0.05);
      const shininess = Number(await field(page, 'cap.GL_SHININESS').inputValue());
      assert.ok(shininess < 20, `the shininess is ${shininess}`);
      assert.equal(await linkOf(page), `cap.GL_SHININESS=${shininess}`);
      assert.ok(exactDifference(await canvasPicture(page), before) > 0, 'the picture did not change');
      await expectAgreement(page, 'after a drag');

      // A cutoff slides through the values over 90 that GL refuses: the
      // field's note says so, and the value stays at its last good one.
      await drag(page, 'GL_LIGHT1.GL_SPOT_CUTOFF', 0, 0.1, 0.6);
      assert.match(await page.locator('#lab .refused:not([hidden])').innerText(),
                   /is not taken: it must be 0 to 90, or 180\. It stays at \d+\./);
      const cutoff = await field(page, 'GL_LIGHT1.GL_SPOT_CUTOFF').inputValue();
      assert.ok(Number(cutoff) <= 90, cutoff);
      await expectAgreement(page, 'after a refused drag');
      assert.deepEqual(problems, []);
    });
  });

  test('a fast drag reaches the program once, with its last value', async () => {
    await withPage({}, async ({ page }) => {
      const seen = await page.evaluate(async () => {
        Module._vantrelSetLabItems(0, 0);  // its first call puts the program's own function in place
        const set = Module._vantrelSetLabItems;
        const sent = [];
        Module._vantrelSetLabItems = (at, length) => {
          sent.push(Module.UTF8ToString(at, length));
          return set(at, length);
        };
        const slide = document.querySelector('#lab input[data-slider-name="GL_LIGHT0.GL_SPOT_EXPONENT"]');
        for (let value = 0; value <= 100; ++value) {
          slide.value = String(value);
          slide.dispatchEvent(new Event('input', { bubbles: true }));
        }
        const field = document.querySelector('#lab input[data-name="GL_LIGHT0.GL_SPOT_EXPONENT"]');
        const shownAtOnce = field.value;
        await new Promise((done) => setTimeout(done, 200));
        Module._vantrelSetLabItems = set;
        return { sent, shownAtOnce };
      });
      assert.equal(seen.shownAtOnce, '100', 'the field follows the slider at once');
      // The events came in one go: the program hears the last value alone.
      assert.deepEqual(seen.sent.slice(0, 4), ['GL_LIGHT0.GL_SPOT_EXPONENT=100']);
      assert.equal(await linkOf(page), 'GL_LIGHT0.GL_SPOT_EXPONENT=100');
    });
  });

  test('each number says its range and has a slider within it; each GL name its one hint',
       async () => {
    await withPage({}, async ({ page }) => {
      const rows = await page.evaluate(() => {
        const fields = JSON.parse(Module.UTF8ToString(Module._vantrelLabFields()));
        const byName = new Map(fields.map((f) => [f.name, f]));
        return [...document.querySelectorAll('#lab input[type="number"]')].map((input) => {
          const f = byName.get(input.dataset.name);
          const row = input.closest('.row');
          const slide = row.querySelector(`input[data-slider-index="${input.dataset.index}"]`);
          const described = input.getAttribute('aria-describedby').split(' ')
            .map((id) => document.getElementById(id).textContent);
          return {
            name: f.name,
            range: row.querySelector('.range')?.textContent,
            words: f.range,
            slider: slide && [Number(slide.min), Number(slide.max), Number(slide.step)],
            span: f.slider,
            hint: row.querySelector('.hint')?.textContent ?? '',
            described,
          };
        });
      });
      assert.ok(rows.length > 100, `${rows.length} number fields`);
      const hintOf = new Map();
      for (const row of rows) {
        assert.equal(row.range, row.words, row.name);
        assert.deepEqual(row.slider, row.span, row.name);
        assert.ok(row.described.includes(row.words), `${row.name}: its range is not read with it`);
        const glName = row.name.slice(row.name.indexOf('.') + 1);
        if (!glName.startsWith('GL_')) continue;
        assert.ok(row.hint.length > 20, `${row.name} has no hint`);
        assert.ok(row.described.includes(row.hint), `${row.name}: its hint is not read with it`);
        // One hint per GL name, whichever light or object it is for.
        if (hintOf.has(glName)) assert.equal(row.hint, hintOf.get(glName), row.name);
        hintOf.set(glName, row.hint);
      }
      assert.match(hintOf.get('GL_SPOT_CUTOFF'), /180/);
      assert.match(hintOf.get('GL_SHININESS'), /highlight/);
    });
  });

  test("a learner's sequence keeps panel, link, picture and marks agreeing: slider, key, reload, Reset",
       async () => {
    await withPage({ viewport: { width: 1366, height: 768 } }, async ({ page, problems }) => {
      assert.deepEqual(await marksOf(page), { rows: [], groups: {} });

      await drag(page, 'GL_LIGHT1.GL_DIFFUSE', 2, 0.9, 0.2);
      const blue = await field(page, 'GL_LIGHT1.GL_DIFFUSE', 2).inputValue();
      assert.ok(Number(blue) < 0.5, blue);
      assert.equal(await linkOf(page), `GL_LIGHT1.GL_DIFFUSE=1,1,${blue},1`);
      await expectAgreement(page, 'a slider');

      await page.focus('#vantrel');
      await press(page, ['2', 'w']);
      const link = `wireframeMode=0&lightOn=1,0,1&GL_LIGHT1.GL_DIFFUSE=1,1,${blue},1`;
      assert.equal(await linkOf(page), link);
      const marked = {
        rows: ['scene wireframeMode changed', 'GL_LIGHT1 lightOn changed',
               'GL_LIGHT1 GL_LIGHT1.GL_DIFFUSE changed'],
        groups: { scene: 'The program 1 changed', GL_LIGHT1: 'GL_LIGHT1, white (2) 2 changed' },
      };
      assert.deepEqual(await marksOf(page), marked);
      await expectAgreement(page, 'a slider, then keys');

      await page.reload();
      await page.waitForSelector('body[data-state="running"]');
      await settle(page);
      assert.equal(await linkOf(page), link);
      assert.deepEqual(await marksOf(page), marked, 'the marks after a reload');
      await expectAgreement(page, 'reloaded');

      await page.click('#lab-reset');
      await settle(page);
      assert.equal(await linkOf(page), '');
      assert.deepEqual(await marksOf(page), { rows: [], groups: {} }, 'the marks after Reset');
      await expectAgreement(page, 'Reset');
      assert.deepEqual(problems, []);
    });
  });
});
