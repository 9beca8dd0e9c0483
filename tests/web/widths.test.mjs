// The page at the widths learners read it at, a phone's to a wide desktop's:
// no sideways scroll; the picture at 640 by 360 where that fits, as the
// golden pictures and course pages have it, and at the page's width where
// it does not; and the size control offers only the sizes that fit.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests } from './harness.mjs';

const withPage = browserForTests();

// [width, the picture's CSS width, the sizes offered]
const widths = [
  [320, 288, ['fit']],
  [390, 358, ['fit']],
  [768, 640, ['1', 'fit']],
  [1366, 640, ['1', '1.5', '2', 'fit']],
  [1920, 640, ['1', '1.5', '2', 'fit']],
];

describe('every width', () => {
  for (const [width, pictureWidth, offered] of widths) {
    test(`at ${width} px: no sideways scroll, the picture ${pictureWidth} wide`, async () => {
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
        assert.deepEqual(problems, []);
      });
    });
  }

  test('a window that narrows takes the sizes that no longer fit off the list', async () => {
    await withPage({ viewport: { width: 1366, height: 800 } }, async ({ page }) => {
      await page.setViewportSize({ width: 700, height: 800 });
      await page.waitForFunction(() => document.querySelector('#size option[value="1.5"]').disabled);
      assert.equal(await page.inputValue('#size'), '1');
    });
  });
});
