// Two pictures compared, in Chromium: the lab's current state against a
// pinned one and per vertex against per pixel, followed through a learner's
// sequence of changes, its count in words and as data, and the pictures
// (side by side, or split at a slider moved with the keys) checked pixel by
// pixel against what the program drew; on an exercise, the split view and
// the keys' cross-hair on a view's picture, reached by Tab alone.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, pageUrl, press } from './harness.mjs';

const withPage = browserForTests();

// Waits for the comparison of the state now (the link in the address),
// then gives its verdict.
async function comparedNow(page, kind) {
  await page.waitForFunction((k) => {
    const v = document.getElementById('compare-verdict');
    return v.dataset.state === 'checked' && v.dataset.compared === k &&
      v.dataset.link === location.hash.replace(/^#/, '');
  }, kind);
  return page.$eval('#compare-verdict', (v) => ({
    beyond: Number(v.dataset.pixelsBeyond), words: v.textContent,
  }));
}

// The lab's two pictures, as the program keeps them.
async function labPicturesShown(page) {
  return page.evaluate(() => {
    const box = document.getElementById('compare-pictures');
    const difference = box.querySelector('canvas.difference');
    const size = difference.width * difference.height * 4;
    const a = new Uint8Array(HEAPU8.buffer, Module._vantrelComparedPixels(0), size);
    const b = new Uint8Array(HEAPU8.buffer, Module._vantrelComparedPixels(1), size);
    return checkShown(box, a, b);
  });
}

// What the pictures on the page show, against the program's two pictures
// `a` and `b` (RGBA rows from the top): the side-by-side pictures are the
// two, the split one the first left of the slider's column and the second
// from it on, and the difference view marks exactly the pixels the count
// counts. Gives the pixels shown wrong (the first few), those marked and
// the split's column (null side by side). Put into the page before it loads.
function installCheckShown() {
  window.checkShown = function (box, a, b) {
    // Read through a copy of the test's own, made to be read.
    const pixelsOf = (canvas) => {
      const copy = document.createElement('canvas');
      copy.width = canvas.width;
      copy.height = canvas.height;
      const context = copy.getContext('2d', { willReadFrequently: true });
      context.drawImage(canvas, 0, 0);
      return context.getImageData(0, 0, canvas.width, canvas.height).data;
    };
    const same = (shown, from, k) => shown[k] === from[k] && shown[k + 1] === from[k + 1] &&
      shown[k + 2] === from[k + 2];
    const difference = box.querySelector('canvas.difference');
    const width = difference.width;
    const wrong = [];
    const split = box.querySelector('canvas.split');
    const at = split === null ? null : Number(box.querySelector('input.split-slider').value);
    if (split === null) {
      const one = pixelsOf(box.querySelector('canvas.first'));
      const two = pixelsOf(box.querySelector('canvas.second'));
      for (let k = 0; k < a.length; k += 4) {
        if (!same(one, a, k) || !same(two, b, k)) wrong.push(k / 4);
      }
    } else {
      const joined = pixelsOf(split);
      for (let k = 0; k < a.length; k += 4) {
        if (!same(joined, (k / 4) % width < at ? a : b, k)) wrong.push(k / 4);
      }
    }
    const marks = pixelsOf(difference);
    let marked = 0;
    for (let k = 0; k < a.length; k += 4) {
      const isMarked = marks[k] === 255 && marks[k + 1] === 0 && marks[k + 2] === 255;
      const beyond = [0, 1, 2].some((c) => Math.abs(a[k + c] - b[k + c]) > 1);
      if (isMarked) ++marked;
      if (isMarked !== beyond) wrong.push('mark ' + k / 4);
    }
    return { wrong: wrong.slice(0, 5), marked, at };
  };
}

describe('compare', () => {
  test("a learner's sequence: pin, change a light, split, change again, per vertex against per pixel",
    async () => {
      await withPage({ url: pageUrl + '#wireframeMode=0', beforeLoad: installCheckShown },
        async ({ page, problems }) => {
          assert.equal(await page.textContent('#compare-verdict'), '');
          assert.equal(await page.isDisabled('#compare-what input[value="pinned"]'), true);
          await page.click('#compare-pin');
          assert.match(await page.textContent('#compare-pinned'), /^Pinned: wireframeMode=0$/);
          assert.deepEqual(await comparedNow(page, 'pinned'), { beyond: 0,
            words: 'The pinned state and this one match within one level everywhere.' });

          // The white light off, by its key on the picture.
          await page.focus('#vantrel');
          await press(page, ['2']);
          const off = await comparedNow(page, 'pinned');
          assert.ok(off.beyond > 1000, `only ${off.beyond} pixels differ`);
          assert.equal(off.words, 'The pinned state and this one: ' + off.beyond +
            ' of 57600 pixels differ by more than one level.');
          let shown = await labPicturesShown(page);
          assert.deepEqual(shown.wrong, []);
          assert.equal(shown.marked, off.beyond);

          // Split, the slider moved with the keys.
          await page.check('#compare-way input[value="split"]');
          const slider = '#compare-pictures input.split-slider';
          assert.equal(await page.inputValue(slider), '160');
          await page.focus(slider);
          for (let k = 0; k < 40; ++k) await page.keyboard.press('ArrowLeft');
          assert.equal(await page.inputValue(slider), '120');
          shown = await labPicturesShown(page);
          assert.deepEqual(shown.wrong, []);
          assert.equal(shown.at, 120);
          assert.equal(await page.getAttribute(slider, 'aria-valuetext'),
            'The pinned state in 120 of 320 columns');

          // Changed again, in the panel: the comparison follows, the split stays.
          const field = page.locator('#lab [data-name="GL_LIGHT0.GL_DIFFUSE"][data-index="1"]');
          await field.fill('1');
          await field.press('Enter');
          const green = await comparedNow(page, 'pinned');
          assert.notEqual(green.beyond, off.beyond);
          assert.equal(await page.inputValue(slider), '120');
          shown = await labPicturesShown(page);
          assert.deepEqual(shown.wrong, []);
          assert.equal(shown.marked, green.beyond);
          await page.keyboard.press('End');  // the keys still in the field: nothing moves
          await page.focus(slider);
          await page.keyboard.press('End');
          assert.equal((await labPicturesShown(page)).at, 320);

          // Per vertex against per pixel, where they differ, at cap 6 and finer.
          await page.check('#compare-what input[value="shading"]');
          const coarse = await comparedNow(page, 'shading');
          assert.match(coarse.words, /^Per vertex and per pixel: \d+ of 57600 pixels differ by more than one level\.$/);
          assert.ok(coarse.beyond > 0);
          await page.focus('#vantrel');
          await press(page, ['Shift+KeyM', 'Shift+KeyM', 'Shift+KeyM', 'Shift+KeyM']);
          const fine = await comparedNow(page, 'shading');
          console.log(`per vertex against per pixel: ${coarse.beyond} pixels at cap 6, ` +
            `${fine.beyond} at cap 10`);
          assert.ok(fine.beyond < coarse.beyond, `${fine.beyond} at cap 10, ${coarse.beyond} at 6`);
          shown = await labPicturesShown(page);
          assert.deepEqual(shown.wrong, []);

          // The pinned state again, at its own cap of 6: pinned anew, nothing differs.
          await page.check('#compare-what input[value="pinned"]');
          assert.ok((await comparedNow(page, 'pinned')).beyond > 0);
          await page.click('#compare-pin');
          assert.equal((await comparedNow(page, 'pinned')).beyond, 0);

          // A spotlight on the floor, the tour's state for per vertex against
          // per pixel; the state pinned per vertex against itself made per
          // pixel differs by the very same pixels.
          const spot = 'wireframeMode=0&lightOn=0,1,0&GL_LIGHT1.GL_SPOT_DIRECTION=0,-1,0&' +
            'GL_LIGHT1.GL_SPOT_EXPONENT=2&GL_LIGHT1.GL_SPOT_CUTOFF=30';
          await page.evaluate((h) => { location.hash = h; }, spot);
          await page.check('#compare-what input[value="shading"]');
          const spotShading = await comparedNow(page, 'shading');
          console.log(`per vertex against per pixel under the spotlight: ${spotShading.beyond} pixels`);
          assert.ok(spotShading.beyond > 500, `${spotShading.beyond} under the spotlight`);
          await page.click('#compare-pin');
          await page.locator('#lab [data-name="perPixel"]').check();
          const pinnedPerVertex = await comparedNow(page, 'pinned');
          assert.equal(pinnedPerVertex.beyond, spotShading.beyond);
          const pinnedPictures = await labPicturesShown(page);
          assert.deepEqual(pinnedPictures.wrong, []);

          await page.check('#compare-what input[value="off"]');
          assert.equal(await page.$('#compare-pictures canvas'), null);
          assert.deepEqual(problems, []);
        });
    });

  test("the split's slider follows the mouse dragged and a finger's tap", async () => {
    await withPage({ url: pageUrl + '#wireframeMode=0', beforeLoad: installCheckShown, hasTouch: true },
      async ({ page, problems }) => {
        await page.check('#compare-what input[value="shading"]');
        await page.check('#compare-way input[value="split"]');
        await comparedNow(page, 'shading');
        const slider = page.locator('#compare-pictures input.split-slider');
        const track = await slider.boundingBox();
        const middle = track.y + track.height / 2;
        // Dragged from its thumb, at the middle, to a quarter of the way.
        await page.mouse.move(track.x + track.width / 2, middle);
        await page.mouse.down();
        await page.mouse.move(track.x + track.width / 3, middle, { steps: 5 });
        await page.mouse.move(track.x + track.width / 4, middle, { steps: 5 });
        await page.mouse.up();
        let shown = await labPicturesShown(page);
        assert.ok(Math.abs(shown.at - 80) <= 4, `at ${shown.at} after the drag`);
        assert.deepEqual(shown.wrong, []);
        await slider.tap({ position: { x: track.width * 0.75, y: track.height / 2 } });
        shown = await labPicturesShown(page);
        assert.ok(Math.abs(shown.at - 240) <= 4, `at ${shown.at} after the tap`);
        assert.deepEqual(shown.wrong, []);
        assert.deepEqual(problems, []);
      });
  });

  test("an exercise's pictures split at a slider, and the keys' cross-hair on a view, from Tab alone",
    async () => {
      await withPage({ beforeLoad: installCheckShown }, async ({ page, problems }) => {
        const href = await page.$eval('#exercise-list li[data-exercise="diffuse"] a',
          (a) => a.getAttribute('href'));
        await page.evaluate((h) => { location.hash = h; }, href);
        await page.waitForSelector('#exercise-verdict[data-state="checked"]');
        await page.check('#exercise-way input[value="split"]');
        // Every view split, each the learner's picture left of its slider
        // and GL's from it on, its difference view marking what it counts.
        const figures = page.locator('#exercise-pictures figure');
        const shownIn = (index) => page.evaluate((k) => {
          const figure = document.querySelectorAll('#exercise-pictures figure')[k];
          const size = 320 * 180 * 4;
          const learner = new Uint8Array(HEAPU8.buffer, Module._vantrelExercisePixels(k, 1), size);
          const gl = new Uint8Array(HEAPU8.buffer, Module._vantrelExercisePixels(k, 0), size);
          return Object.assign(checkShown(figure, learner, gl),
            { beyond: Number(figure.dataset.pixelsBeyond) });
        }, index);
        const views = await figures.count();
        assert.ok(views >= 2);
        let differing = 0;
        for (let k = 0; k < views; ++k) {
          const shown = await shownIn(k);
          assert.deepEqual(shown.wrong, [], `view ${k}`);
          assert.equal(shown.at, 160);
          assert.equal(shown.marked, shown.beyond);
          differing += shown.beyond;
        }
        assert.ok(differing > 0, 'the starting text matches GL');
        const slider = figures.nth(0).locator('input.split-slider');
        await slider.focus();
        for (let k = 0; k < 20; ++k) await page.keyboard.press('ArrowRight');
        assert.equal((await shownIn(0)).at, 180);
        assert.deepEqual((await shownIn(0)).wrong, []);
        assert.equal((await shownIn(1)).at, 160, "another view's slider moved too");

        // From the words above the pictures, Tab alone reaches the first
        // view's "Explain a point": Enter presses it, the arrows move
        // its cross-hair, Enter explains the point under it twice.
        await page.click('#exercise-views');
        const point = figures.nth(0).locator('button.exercise-point');
        const view = await figures.nth(0).getAttribute('data-view');
        assert.equal(await point.textContent(), 'Explain a point: ' + view);
        let tabs = 0;
        while (!(await point.evaluate((b) => b === document.activeElement))) {
          await page.keyboard.press('Tab');
          assert.ok(++tabs <= 6, 'Tab does not reach the cross-hair');
        }
        await page.keyboard.press('Enter');
        assert.equal(await point.getAttribute('aria-pressed'), 'true');
        const mark = figures.nth(0).locator('.point-mark');
        assert.equal(await mark.isVisible(), true);
        // Aimed, as a learner aims, at a pixel the difference view marks
        // (inside a patch of them) nearest the middle: steps of 8 CSS pixels,
        // then of 1 with Shift.
        const box = await figures.nth(0).locator('.picture-box').first().boundingBox();
        const target = await figures.nth(0).locator('canvas.difference').evaluate((c) => {
          const copy = document.createElement('canvas');
          copy.width = c.width;
          copy.height = c.height;
          const context = copy.getContext('2d', { willReadFrequently: true });
          context.drawImage(c, 0, 0);
          const d = context.getImageData(0, 0, c.width, c.height).data;
          const marked = (x, y) => d[4 * (y * c.width + x)] === 255 && d[4 * (y * c.width + x) + 1] === 0;
          let best = null;
          for (let y = 2; y < c.height - 2; ++y) {
            for (let x = 2; x < c.width - 2; ++x) {
              let all = true;
              for (let dy = -2; dy <= 2 && all; ++dy) {
                for (let dx = -2; dx <= 2 && all; ++dx) all = marked(x + dx, y + dy);
              }
              const far = Math.hypot(x - c.width / 2, y - c.height / 2);
              if (all && (best === null || far < best.far)) best = { x, y, far };
            }
          }
          return best;
        });
        assert.notEqual(target, null, 'no patch of differing pixels');
        const moved = { x: 0, y: 0 };
        const keys = [];
        for (const [axis, size, more, less] of [['x', box.width, 'ArrowRight', 'ArrowLeft'],
          ['y', box.height, 'ArrowDown', 'ArrowUp']]) {
          const wanted = (target[axis] + 0.5) * size / (axis === 'x' ? 320 : 180) - size / 2;
          const steps = Math.trunc(wanted / 8);
          for (let k = 0; k < Math.abs(steps); ++k) keys.push(steps > 0 ? more : less);
          const ones = Math.round(wanted - 8 * steps);
          for (let k = 0; k < Math.abs(ones); ++k) keys.push('Shift+' + (ones > 0 ? more : less));
          moved[axis] = 8 * steps + ones;
        }
        for (const key of keys) await page.keyboard.press(key);
        const x = Math.floor((0.5 + moved.x / box.width) * 320);
        const y = Math.floor((0.5 + moved.y / box.height) * 180);
        assert.ok(Math.abs(x - target.x) <= 1 && Math.abs(y - target.y) <= 1, `${x},${y}`);
        const markAt = await mark.boundingBox();
        assert.ok(Math.abs(markAt.x + markAt.width / 2 - (box.x + box.width / 2 + moved.x)) < 1);
        assert.ok(Math.abs(markAt.y + markAt.height / 2 - (box.y + box.height / 2 + moved.y)) < 1);
        await page.keyboard.press('Enter');
        await page.waitForSelector('#exercise-explain:not([hidden])');
        assert.equal(await point.getAttribute('aria-pressed'), 'true');
        assert.deepEqual(await page.$eval('#exercise-explain', (e) => [e.dataset.view, e.dataset.x, e.dataset.y]),
          [view, String(x), String(y)]);
        assert.equal(await page.textContent('#exercise-explain-first'),
          'At (' + x + ', ' + y + ') of ' + view + ", the first term that differs from GL's: " +
          (await page.getAttribute('#exercise-explain', 'data-first-differing')) + '.');
        assert.notEqual(await page.getAttribute('#exercise-explain', 'data-first-differing'), '');
        const byKeys = await page.textContent('#exercise-explain-learner');
        assert.match(byKeys, /GL_LIGHT/);
        // A click on that pixel explains the same.
        await page.evaluate(() => { document.getElementById('exercise-explain-learner').textContent = ''; });
        // (The browser gives a click whole CSS pixels: one inside the pixel.)
        const inside = (start, at, size, count) => Math.ceil(start + at * size / count - 1e-9) - start;
        await figures.nth(0).locator('canvas.split').click({
          position: { x: inside(box.x, x, box.width, 320), y: inside(box.y, y, box.height, 180) } });
        assert.deepEqual(await page.$eval('#exercise-explain', (e) => [e.dataset.x, e.dataset.y]),
          [String(x), String(y)]);
        assert.equal(await page.textContent('#exercise-explain-learner'), byKeys);

        // Escape leaves the cross-hair, the keys staying on the button; Tab
        // leaves it too, for the slider, whose arrows move the split alone.
        await point.focus();
        await page.keyboard.press('Enter');
        assert.equal(await point.getAttribute('aria-pressed'), 'true');
        await page.keyboard.press('Escape');
        assert.equal(await point.getAttribute('aria-pressed'), 'false');
        assert.equal(await point.evaluate((b) => b === document.activeElement), true);
        await page.keyboard.press('Enter');
        await page.keyboard.press('Tab');
        assert.equal(await point.getAttribute('aria-pressed'), 'false');
        assert.equal(await slider.evaluate((s) => s === document.activeElement), true);
        const before = await mark.boundingBox();
        await page.keyboard.press('ArrowLeft');
        assert.equal((await shownIn(0)).at, 179);
        assert.deepEqual(await mark.boundingBox(), before);
        assert.deepEqual(problems, []);
      });
    });
});
