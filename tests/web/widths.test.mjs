// The page at the widths learners read it at, a phone's to a wide desktop's:
// no sideways scroll, with the panel open and a pixel explained; the
// picture at 640 by 360 where that fits, as the golden pictures and course
// pages have it, and at the page's width where it does not; the size
// control offers only the sizes that fit; the explanation beside the
// picture where there is room, its first line in view at 1366 by 768, and
// nothing on the page moves as it fills.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, press, settle } from './harness.mjs';

const withPage = browserForTests();

// [width, the picture's CSS width, the sizes offered, the layout]
const widths = [
  [320, 288, ['fit'], 'one'],
  [390, 358, ['fit'], 'one'],
  [768, 640, ['1', 'fit'], 'one'],
  [1000, 640, ['1', '1.5', 'fit'], 'two'],
  [1366, 640, ['1', '1.5', '2', 'fit'], 'three'],
  [1920, 640, ['1', '1.5', '2', 'fit'], 'three'],
];

// Where the page's parts are, in the page's own coordinates.
const boxesOf = (page) => page.evaluate(() => Object.fromEntries(
  ['#vantrel', '#view', '#explain-section', '#lab', '#keys', '#lab-fold-figure', 'main > h2']
    .map((selector) => {
      const box = document.querySelector(selector).getBoundingClientRect();
      return [selector, [box.left + scrollX, box.top + scrollY, box.width, box.height]];
    })));

// A click on the picture, explained (explain.js answers on the pointer's
// release).
async function explainAt(page, x, y) {
  await page.click('#vantrel', { position: { x, y } });
  await page.waitForFunction(() => document.getElementById('explain').dataset.rgb !== undefined);
}

describe('every width', () => {
  for (const [width, pictureWidth, offered, layout] of widths) {
    test(`at ${width} px: no sideways scroll, the picture ${pictureWidth} wide, laid out in ${layout}`,
         async () => {
      await withPage({ viewport: { width, height: 800 } }, async ({ page, problems }) => {
        const seen = await page.evaluate(() => ({
          scrollWidth: document.documentElement.scrollWidth,
          innerWidth: window.innerWidth,
          picture: document.getElementById('vantrel').getBoundingClientRect().toJSON(),
          offered: [...document.getElementById('size').options]
            .filter((option) => !option.disabled).map((option) => option.value),
        }));
        assert.ok(seen.scrollWidth <= seen.innerWidth,
                  `scrolls sideways: ${seen.scrollWidth} wide in ${seen.innerWidth}`);
        assert.equal(seen.picture.width, pictureWidth);
        assert.equal(seen.picture.height, Math.round((pictureWidth * 360) / 640));
        assert.ok(seen.picture.right <= width, `the picture ends at ${seen.picture.right}`);
        assert.deepEqual(seen.offered, offered);
        assert.equal(await page.$eval('#lab-layout', (box) => box.dataset.layout), layout);

        // The panel open, a pixel explained: still no sideways scroll, and
        // nothing moved.
        assert.equal(await page.$$eval('#lab .fold[aria-expanded="false"]', (all) => all.length), 0);
        const before = await boxesOf(page);
        await explainAt(page, (pictureWidth * 420) / 640, (pictureWidth * 222) / 640);  // the cap, or the cone's top
        const after = await page.evaluate(() => ({
          scrollWidth: document.documentElement.scrollWidth,
          object: document.getElementById('explain').dataset.object,
          filled: document.getElementById('explain').textContent.length,
        }));
        assert.match(after.object, /^(cap|cone)$/);
        assert.ok(after.filled > 500, `the explanation is ${after.filled} characters`);
        assert.ok(after.scrollWidth <= width, `scrolls sideways explained: ${after.scrollWidth}`);
        assert.deepEqual(await boxesOf(page), before, 'the explanation moved the page');
        assert.deepEqual(problems, []);
      });
    });
  }

  test('at 1366 by 768, a click: the picture and the explanation\'s first line in view, beside it',
       async () => {
    await withPage({ viewport: { width: 1366, height: 768 } }, async ({ page, problems }) => {
      const before = await boxesOf(page);
      await explainAt(page, 420, 222);
      const inView = () => page.evaluate(() => {
        const within = (box) => box.top >= 0 && box.left >= 0 && box.bottom <= innerHeight &&
          box.right <= innerWidth;
        const lines = document.createRange();
        lines.selectNodeContents(document.getElementById('explain'));
        const first = lines.getClientRects()[0];
        const picture = document.getElementById('vantrel').getBoundingClientRect();
        return {
          picture: within(picture),
          firstLine: first !== undefined && first.height > 0 && within(first),
          beside: first.left >= picture.right,
        };
      });
      assert.deepEqual(await inView(), { picture: true, firstLine: true, beside: true });
      assert.deepEqual(await boxesOf(page), before);
      // A key changes the state: explained again, where it was.
      const said = await page.$eval('#explain', (explain) => explain.textContent);
      await page.focus('#vantrel');
      await press(page, ['2']);
      await page.waitForFunction((old) => document.getElementById('explain').textContent !== old, said);
      await settle(page);
      assert.deepEqual(await inView(), { picture: true, firstLine: true, beside: true });
      // The key's change is marked in the panel, whose rows may move; the
      // page's parts stay.
      const parts = (boxes) => ({ ...boxes, '#lab-fold-figure': null });
      assert.deepEqual(parts(await boxesOf(page)), parts(before));
      assert.deepEqual(problems, []);
    });
  });

  test('a window that narrows takes the sizes that no longer fit off the list', async () => {
    await withPage({ viewport: { width: 1366, height: 800 } }, async ({ page }) => {
      await page.setViewportSize({ width: 700, height: 800 });
      await page.waitForFunction(() => document.querySelector('#size option[value="1.5"]').disabled);
      assert.equal(await page.inputValue('#size'), '1');
    });
  });
});
