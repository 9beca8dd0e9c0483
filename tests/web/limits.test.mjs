// The page at its edges in a real headless Chromium: the cap's largest
// resolution under M and in the link, a light as far as a link may put it,
// a stop that says why, a context lost and given back, and the frame-time
// line while frames are slow.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, pageUrl, framesDrawn, press, settle } from './harness.mjs';
import { canvasPicture, exactDifference, neighbourDifference, allowedFailures } from './pictures.mjs';

const withPage = browserForTests();

const linkOf = (page) => page.evaluate(() => location.hash.slice(1));
const stateOf = (page) => page.evaluate(() => document.body.dataset.state);
const shown = (page, selector) =>
  page.$eval(selector, (element) => (element.hidden ? '' : element.textContent));

// The largest resolution the page draws, as the program tells the panel.
const capLimitOf = (page) => page.$eval('#lab [data-name="capResolution"]', (input) => Number(input.max));

describe("the cap's largest resolution", () => {
  test('M stops there and says so once; the link holds it and reads it back', async () => {
    await withPage({ url: `${pageUrl}#wireframeMode=0` }, async ({ page, problems }) => {
      const limit = await capLimitOf(page);
      assert.ok(limit >= 256 && limit < 1000, `a limit the page draws: ${limit}`);
      assert.equal(await shown(page, '#cap-limit'), '', 'said before the limit');

      await page.evaluate((below) => { location.hash = `wireframeMode=0&capResolution=${below}`; },
                          limit - 2);
      await settle(page);
      await press(page, ['Shift+M', 'Shift+M']);
      assert.equal(await linkOf(page), `wireframeMode=0&capResolution=${limit}`);
      assert.equal(await shown(page, '#cap-limit'), '', 'said on reaching the limit, not past it');
      const atLimit = await canvasPicture(page);

      const before = await framesDrawn(page);
      // 'M' as typed with Caps Lock: Shift alone is a special key, and
      // redraws as on the desktop.
      await press(page, Array(25).fill('M'));
      await page.click('#keys button[data-key="M"]');
      await settle(page);
      assert.equal(await stateOf(page), 'running');
      assert.equal(await linkOf(page), `wireframeMode=0&capResolution=${limit}`);
      assert.equal(await framesDrawn(page), before, 'M past the limit draws nothing new');
      assert.equal(exactDifference(await canvasPicture(page), atLimit), 0);
      const said = await shown(page, '#cap-limit');
      assert.match(said, new RegExp(`^The cap's resolution stops at ${limit} in the page: ` +
                                    'M makes it no finer.*desktop program has no limit'));
      assert.equal(await page.locator('#cap-limit').count(), 1);
      assert.equal(said.split('stops at').length, 2, 'said once, however often M is pressed');

      // m still goes down from the limit, and M back up to it.
      await press(page, ['m']);
      assert.equal(await linkOf(page), `wireframeMode=0&capResolution=${limit - 1}`);
      await press(page, ['Shift+M']);
      assert.equal(await linkOf(page), `wireframeMode=0&capResolution=${limit}`);

      // The link of the limit opens in another page, to the same picture;
      // one past it is refused by name.
      await withPage({ url: `${pageUrl}#wireframeMode=0&capResolution=${limit}` },
                     async ({ page: other }) => {
        assert.equal(await linkOf(other), `wireframeMode=0&capResolution=${limit}`);
        assert.equal(await shown(other, '#lab-alert'), '');
        assert.equal(exactDifference(await canvasPicture(other), atLimit), 0);
      });
      await withPage({ url: `${pageUrl}#capResolution=${limit + 1}` }, async ({ page: other }) => {
        assert.match(await shown(other, '#lab-alert'),
                     new RegExp(`capResolution=${limit + 1} .*from 3 to ${limit}`));
      });
      assert.deepEqual(problems, []);
    });
  });
});

// A positional light at 1e20: its distance squared overflows a float, and
// the page drew nothing lit once. It lights the scene as a light a hundred
// times nearer does (natively, that one is proved against fixed function:
// Mesa's own fixed function loses the far light's direction), the pixels of
// its explanation are three levels, and its words have no "nan" or "inf".
describe('a light as far as a link may put it', () => {
  const far = 'wireframeMode=0&elevation=30&GL_LIGHT1.GL_POSITION=1e20,0,0,1';
  const near = 'wireframeMode=0&elevation=30&GL_LIGHT1.GL_POSITION=1e18,0,0,1';
  const lit = (picture) => {
    let count = 0;
    for (let i = 0; i < picture.data.length; i += 4) {
      if (picture.data[i] + picture.data[i + 1] + picture.data[i + 2] > 0) ++count;
    }
    return count;
  };
  for (const perPixel of [0, 1]) {
    test(`lights the scene as a nearer one does, ${perPixel ? 'per pixel' : 'per vertex'}`, async () => {
      let nearer = null;
      await withPage({ url: `${pageUrl}#${near}&perPixel=${perPixel}` }, async ({ page }) => {
        nearer = await canvasPicture(page);
      });
      await withPage({ url: `${pageUrl}#${far}&perPixel=${perPixel}` }, async ({ page, problems }) => {
        assert.match(await linkOf(page), /GL_LIGHT1\.GL_POSITION=1e20,0,0,1/, 'the link keeps the light');
        const picture = await canvasPicture(page);
        assert.ok(lit(picture) > 60000, `${lit(picture)} lit pixels of ${picture.width * picture.height}`);
        const { count } = neighbourDifference(picture, nearer);
        assert.ok(count <= allowedFailures.filled, `${count} pixels differ from the nearer light's`);
        await page.click('#vantrel', { position: { x: 320, y: 305 } });  // the floor
        const explained = await page.$eval('#explain', (e) => ({ rgb: e.dataset.rgb, text: e.textContent }));
        assert.match(explained.rgb, /^\d{1,3},\d{1,3},\d{1,3}$/);
        assert.ok(explained.rgb.split(',').every((level) => Number(level) <= 255), explained.rgb);
        assert.doesNotMatch(explained.text, /nan|inf/i);
        assert.deepEqual(problems, []);
      });
    });
  }
});

describe('a stop on an error', () => {
  // The program runs out of memory for real: the page's memory taken up to
  // what the browser gives, then a finer cap asked for. Emscripten's own
  // abort, with its reason and without, as it calls the page.
  const eatMemory = () => {
    for (const size of [64 * 2 ** 20, 2 ** 20]) while (Module._malloc(size) !== 0);
  };
  const stops = [
    ['out of memory', eatMemory, ['Shift+M', 'Shift+M'], /it ran out of memory/],
    ['an abort without a reason', () => Module.onAbort(''), [], /it aborted without giving a reason\./],
    ['an abort with one', () => Module.onAbort('Cannot enlarge memory'), [], /: Cannot enlarge memory\./],
  ];
  for (const [what, stop, keys, reason] of stops) {
    test(`${what}: the message says why`, async () => {
      await withPage({ url: `${pageUrl}#capResolution=300` }, async ({ page }) => {
        await page.evaluate(stop);
        for (const key of keys) await page.keyboard.press(key);
        await page.waitForSelector('body[data-state="failed"]');
        const text = await page.textContent('#message-text');
        assert.match(text, /^Vantrel stopped on an error: /);
        assert.match(text, reason);
        assert.match(text, /Start again to run it anew\.$/);
      });
    });
  }
});

describe('a lost context', () => {
  test('comes back by itself, with the same picture, and the keys work on', async () => {
    const link = 'wireframeMode=0&cullBackFaces=1&perPixel=1&GL_LIGHT2.GL_DIFFUSE=0.1,0.2,1,1';
    await withPage({ url: `${pageUrl}#${link}` }, async ({ page, problems }) => {
      await press(page, ['ArrowLeft', 'Shift+M']);
      const before = await canvasPicture(page);
      const linkBefore = await linkOf(page);

      await page.evaluate(() => {
        window.loseContext = document.getElementById('vantrel').getContext('webgl2')
          .getExtension('WEBGL_lose_context');
        window.loseContext.loseContext();
      });
      await page.waitForSelector('body[data-state="context-lost"]');
      assert.match(await page.textContent('#message-text'), /comes back when the browser gives it back/);

      const framesBefore = await framesDrawn(page);
      await page.evaluate(() => window.loseContext.restoreContext());
      await page.waitForSelector('body[data-state="running"]');
      await page.waitForFunction((n) => Number(document.getElementById('vantrel').dataset.frames) > n,
                                 framesBefore);
      await settle(page);
      assert.ok(await page.isHidden('#message'), 'the message goes with the loss');
      assert.equal(await page.evaluate(() => performance.getEntriesByType('navigation').length), 1);
      assert.equal(await linkOf(page), linkBefore);
      assert.equal(exactDifference(await canvasPicture(page), before), 0, 'the picture before');

      // Everything answers as before: a key, a control, the buttons.
      await press(page, ['w']);
      assert.equal(await linkOf(page), linkBefore.replace('wireframeMode=0&', ''));
      assert.ok(exactDifference(await canvasPicture(page), before) > 0, 'w draws wireframe');
      assert.ok(await page.$$eval('#keys button, #lab input', (all) => all.every((c) => !c.disabled)));
      assert.deepEqual(problems, []);
    });
  });
});

describe('the frame-time line', () => {
  // Slow frames: a fine cap turned by an arrow held down. The browser's
  // time between frames is the one a person sees; the GL calls return
  // long before the drawing is done.
  test('with an arrow held: the time between frames shown and the GL time, each named', async () => {
    await withPage({ url: `${pageUrl}#wireframeMode=0&capResolution=200` }, async ({ page, problems }) => {
      for (let i = 0; i < 15; ++i) await page.keyboard.down('ArrowLeft');  // repeats, as held
      await page.keyboard.up('ArrowLeft');
      await settle(page);
      await settle(page);
      const line = await page.textContent('#frame-time');
      const words = /^Frame (\d+): ([\d.]+) ms between frames shown; its GL calls took ([\d.]+) ms\.$/;
      assert.match(line, words);
      const [, frame, between, gl] = line.match(words).map(Number);
      assert.equal(frame, await framesDrawn(page));
      assert.ok(between > gl, `${line}: the frame shown takes longer than its calls`);
      const data = await page.$eval('#vantrel', (canvas) => ({ ...canvas.dataset }));
      assert.equal(Number(data.frameInterval).toFixed(1), between.toFixed(1));
      assert.equal(Number(data.frameMilliseconds).toFixed(1), gl.toFixed(1));
      assert.deepEqual(problems, []);
    });
  });
});
