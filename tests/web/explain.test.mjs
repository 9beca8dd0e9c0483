// A pixel explained from anything that points: a tap on a touch screen, a
// click, and the keyboard's cross-hair reached by Tab alone; a drag
// explains nothing. The point explained is marked on the picture and
// explained again, at the same place, after a key changes the state. And
// from deep in the panel, a button gives the picture its keys.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, pageUrl, press, settle } from './harness.mjs';
import { canvasPicture } from './pictures.mjs';

const withPage = browserForTests();

const explained = (page) =>
  page.$eval('#explain', (e) => ({ object: e.dataset.object, rgb: e.dataset.rgb, text: e.textContent }));

// The canvas's pixel at (x, y) of its CSS pixels. The mark around a point
// explained leaves the pixel itself in view.
async function shownAt(page, x, y) {
  const picture = await canvasPicture(page);
  const i = (y * picture.width + x) * 4;
  return [0, 1, 2].map((k) => picture.data[i + k]);
}

function assertExplainsShown(what, rgb, shown) {
  const levels = rgb.split(',').map(Number);
  for (let k = 0; k < 3; ++k) {
    assert.ok(Math.abs(levels[k] - shown[k]) <= 1, `${what}: explained ${levels}, shown ${shown}`);
  }
}

// Where the mark stands, in CSS pixels from the canvas's top left.
const markAt = (page) =>
  page.evaluate(() => {
    const mark = document.getElementById('explain-mark');
    const box = document.getElementById('vantrel').getBoundingClientRect();
    const at = mark.getBoundingClientRect();
    return mark.hidden ? null
      : { x: at.left + at.width / 2 - box.left, y: at.top + at.height / 2 - box.top };
  });

// Waits until the explanation was worked out again after a change.
const explainedAgain = (page, before) =>
  page.waitForFunction((rgb) => document.getElementById('explain').dataset.rgb !== rgb, before);

const url = `${pageUrl}#wireframeMode=0&perPixel=1`;
const cap = { x: 420, y: 222 };  // in CSS pixels of the 640 by 360 canvas

describe('explain from anything that points', () => {
  test('a tap explains the pixel under it, as a click does, and marks it', async () => {
    let clicked = null;
    await withPage({ url }, async ({ page }) => {
      await page.click('#vantrel', { position: cap });
      clicked = await explained(page);
    });
    await withPage({ url, hasTouch: true }, async ({ page, problems }) => {
      const box = await page.locator('#vantrel').boundingBox();
      await page.touchscreen.tap(box.x + cap.x, box.y + cap.y);
      const tapped = await explained(page);
      assert.equal(tapped.object, 'cap');
      assert.deepEqual(tapped, clicked);
      const at = await markAt(page);
      assert.ok(at && Math.abs(at.x - cap.x) <= 1 && Math.abs(at.y - cap.y) <= 1,
                `the mark at ${JSON.stringify(at)}`);
      assert.deepEqual(problems, []);
    });
  });

  test('a drag explains nothing', async () => {
    await withPage({ url }, async ({ page }) => {
      const before = await explained(page);
      const box = await page.locator('#vantrel').boundingBox();
      await page.mouse.move(box.x + cap.x, box.y + cap.y);
      await page.mouse.down();
      await page.mouse.move(box.x + cap.x + 60, box.y + cap.y + 20, { steps: 5 });
      await page.mouse.up();
      await settle(page);
      assert.deepEqual(await explained(page), before);
      assert.equal(await markAt(page), null);
    });
  });

  test('from Tab alone: the cross-hair moved by the arrows, Enter explains, Escape gives the arrows back', async () => {
    await withPage({ url }, async ({ page, problems }) => {
      await page.focus('#vantrel');
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'explain-point');
      await page.keyboard.press('Enter');
      assert.equal(await page.getAttribute('#explain-point', 'aria-pressed'), 'true');
      assert.deepEqual(await markAt(page), { x: 320, y: 180 });
      // From the middle to the cap: 100 right, 42 down, in steps of 8 and 1.
      const link = await page.evaluate(() => location.hash);
      for (let k = 0; k < 12; ++k) await page.keyboard.press('ArrowRight');
      for (let k = 0; k < 4; ++k) await page.keyboard.press('Shift+ArrowRight');
      for (let k = 0; k < 5; ++k) await page.keyboard.press('ArrowDown');
      for (let k = 0; k < 2; ++k) await page.keyboard.press('Shift+ArrowDown');
      await settle(page);
      assert.equal(await page.evaluate(() => location.hash), link, 'the arrows turned the view');
      assert.deepEqual(await markAt(page), cap);
      await page.keyboard.press('Enter');
      const byKeys = await explained(page);
      assert.equal(byKeys.object, 'cap');
      assertExplainsShown('by the keys', byKeys.rgb, await shownAt(page, cap.x, cap.y));
      assert.equal(await page.getAttribute('#explain-point', 'aria-pressed'), 'true');

      await page.keyboard.press('Escape');
      assert.equal(await page.getAttribute('#explain-point', 'aria-pressed'), 'false');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'vantrel');
      assert.equal(await page.evaluate(() => document.body.dataset.state), 'running',
                   'Escape on the cross-hair ended the program');
      await press(page, ['ArrowLeft']);
      assert.match(await page.evaluate(() => location.hash), /azimuth=/);
      assert.deepEqual(problems, []);
    });
  });

  test('Tab leaves the cross-hair for the next control', async () => {
    await withPage({ url }, async ({ page }) => {
      await page.focus('#explain-point');
      await page.keyboard.press('Enter');
      await page.keyboard.press('Tab');
      assert.equal(await page.getAttribute('#explain-point', 'aria-pressed'), 'false');
      assert.notEqual(await page.evaluate(() => document.activeElement.id), 'explain-point');
    });
  });

  test('after a key, the same point is explained again for the new state', async () => {
    await withPage({ url }, async ({ page, problems }) => {
      await page.click('#vantrel', { position: cap });
      const before = await explained(page);
      await page.focus('#vantrel');
      await press(page, ['2']);  // the white light off: the cap darker
      await explainedAgain(page, before.rgb);
      const after = await explained(page);
      assert.equal(after.object, 'cap');
      assert.notEqual(after.text, before.text);
      assertExplainsShown('after 2', after.rgb, await shownAt(page, cap.x, cap.y));
      // Resized, the point stays where it is on the scene.
      await page.selectOption('#size', '1.5');
      await explainedAgain(page, after.rgb).catch(() => {});
      await settle(page);
      const at = await markAt(page);
      assert.ok(Math.abs(at.x - 1.5 * cap.x) <= 2 && Math.abs(at.y - 1.5 * cap.y) <= 2,
                `the mark at ${JSON.stringify(at)} once half as large again`);
      assert.equal((await explained(page)).object, 'cap');
      assert.deepEqual(problems, []);
    });
  });
});

describe('back to the picture', () => {
  test('from deep in the panel by its button: the picture has the keys again', async () => {
    await withPage({}, async ({ page, problems }) => {
      await page.focus('#lab [data-name="GL_LIGHT2.GL_SPOT_CUTOFF"]');
      await page.keyboard.press('Shift+Tab');
      await page.click('#lab-to-picture');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'vantrel');
      await press(page, ['w']);
      assert.equal(await page.evaluate(() => location.hash), '#wireframeMode=0');
      assert.deepEqual(problems, []);
    });
  });
});
