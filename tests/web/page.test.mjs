// The page in a real headless Chromium: what it shows at start, what the
// keys and the buttons do, Escape's end, the size control, and the
// messages where WebGL 2 is missing or lost; and that the page file is
// built from its sources as they are. Pictures: pictures.test.mjs.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  browserForTests,
  launchBrowser,
  openPage,
  framesDrawn,
  press,
  settle,
  serveFolder,
  pagePath,
  repository,
} from './harness.mjs';
import { usageLines, keys } from './keys.mjs';

const withPage = browserForTests();

describe('at start', () => {
  let server;
  before(async () => {
    server = await serveFolder(path.dirname(pagePath));
  });
  after(async () => {
    await server?.close();
  });

  for (const from of ['disk', 'a web server']) {
    test(`from ${from}: the usage lines, a focused 640 by 360 canvas, no complaint`, async () => {
      const url = from === 'disk' ? undefined : server.url + path.basename(pagePath);
      await withPage({ url }, async ({ page, problems, console }) => {
        assert.equal(await page.textContent('#usage'), usageLines.join('\n') + '\n');
        assert.deepEqual(console.slice(0, usageLines.length), usageLines);
        const canvas = await page.$eval('#vantrel', (element) => ({
          focused: document.activeElement === element,
          box: [element.clientWidth, element.clientHeight],
          buffer: [element.width, element.height],
        }));
        assert.deepEqual(canvas, { focused: true, box: [640, 360], buffer: [640, 360] });
        assert.deepEqual(problems, []);
      });
    });
  }
});

describe('keys', () => {
  test('each key redraws exactly when the desktop program does', async () => {
    await withPage({}, async ({ page, problems }) => {
      for (const [key, redraws] of keys) {
        // Shift is held first: its own redraw is not the key's.
        const shifted = key.startsWith('Shift+');
        if (shifted) {
          await page.keyboard.down('Shift');
          await settle(page);
        }
        const before = await framesDrawn(page);
        await press(page, [shifted ? key.slice(6) : key]);
        assert.equal(await framesDrawn(page) - before, redraws ? 1 : 0, key);
        if (shifted) await page.keyboard.up('Shift');
      }
      assert.deepEqual(problems, []);
    });
  });

  test('each button presses its key: the same redraws', async () => {
    await withPage({}, async ({ page, problems }) => {
      const buttons = await page.$$eval('#keys button', (all) =>
        all.map((button) => button.dataset.key ?? 'special ' + button.dataset.special));
      assert.equal(buttons.length, 16);  // the arrows and the twelve keys of the table
      for (const [index, name] of buttons.entries()) {
        if (name === 'Escape') continue;  // ends the program: its own test
        const before = await framesDrawn(page);
        await page.locator('#keys button').nth(index).click();
        await settle(page);
        const redraws = !['R', 'r'].includes(name);
        assert.equal(await framesDrawn(page) - before, redraws ? 1 : 0, name);
        // A click leaves the keys with the canvas.
        assert.equal(await page.evaluate(() => document.activeElement.id), 'vantrel', name);
      }
      assert.deepEqual(problems, []);
    });
  });

  test('the arrows and Space do not scroll the page', async () => {
    await withPage({ viewport: { width: 700, height: 300 } }, async ({ page }) => {
      assert.ok(await page.evaluate(() => document.body.scrollHeight > innerHeight));
      await press(page, ['ArrowDown', 'ArrowDown', 'Space', 'PageDown', 'End']);
      assert.equal(await page.evaluate(() => scrollY), 0);
    });
  });

  test("Tab leaves the canvas, and keys on the page's controls stay theirs", async () => {
    await withPage({}, async ({ page }) => {
      // From the canvas, Tab reaches the control beside it that explains a
      // point with the keys, then the keys' buttons.
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'explain-point');
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.textContent), '←turn');
      const before = await framesDrawn(page);
      await press(page, ['w', 'x']);  // typed on a button: not for the program
      assert.equal(await framesDrawn(page), before);
      await press(page, ['Enter']);  // the button's own key: it presses Left
      assert.equal(await framesDrawn(page), before + 1);
    });
  });

  test('a storm of keys: every frame drawn, no complaint', async () => {
    await withPage({}, async ({ page, problems }) => {
      const storm = keys.map(([key]) => key).filter((key) => key !== 'Enter');
      for (let round = 0; round < 20; ++round) {
        for (const key of storm) await page.keyboard.press(key);
      }
      await settle(page);
      assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
      assert.deepEqual(problems, []);
    });
  });
});

describe('Escape', () => {
  for (const how of ['the key', 'its button']) {
    test(`by ${how}: the page says it ended with exit status 1 and answers no more`, async () => {
      await withPage({}, async ({ page, problems }) => {
        if (how === 'the key') await press(page, ['Escape']);
        else await page.click('#keys button[data-key="Escape"]');
        await page.waitForSelector('body[data-state="ended"]');
        assert.match(await page.textContent('#message'), /ended with exit status 1\b/);
        const frames = await framesDrawn(page);
        await page.focus('#vantrel');
        await press(page, ['w', 'ArrowLeft', 'Home']);
        assert.equal(await framesDrawn(page), frames);
        assert.ok(await page.$$eval('#keys button, #size', (all) =>
          all.every((control) => control.disabled)));

        await page.click('#start-again');
        await page.waitForSelector('body[data-state="running"]');
        await page.waitForFunction(() => document.getElementById('vantrel').dataset.frames >= 1);
        assert.equal(await page.textContent('#usage'), usageLines.join('\n') + '\n');
        assert.deepEqual(problems, []);
      });
    });
  }
});

describe('size', () => {
  // [choice, CSS width and height]
  const sizes = [['1.5', 960, 540], ['2', 1280, 720], ['1', 640, 360]];
  for (const scale of [1, 2]) {
    test(`at devicePixelRatio ${scale} the drawing buffer is ${scale} times the CSS size`, async () => {
      const viewport = { width: 1400, height: 900 };
      await withPage({ deviceScaleFactor: scale, viewport }, async ({ page, problems }) => {
        const measure = () => page.$eval('#vantrel', (element) => ({
          box: [element.clientWidth, element.clientHeight],
          buffer: [element.width, element.height],
        }));
        assert.deepEqual(await measure(), { box: [640, 360], buffer: [640 * scale, 360 * scale] });
        for (const [choice, width, height] of sizes) {
          const before = await framesDrawn(page);
          await page.selectOption('#size', choice);
          await settle(page);
          assert.deepEqual(await measure(), {
            box: [width, height],
            buffer: [width * scale, height * scale],
          }, `size ${choice}`);
          assert.equal(await framesDrawn(page), before + 1, `size ${choice} is drawn`);
        }
        assert.deepEqual(problems, []);
      });
    });
  }

  test('in a window narrower than 640 the canvas starts at its width, and keeps to it', async () => {
    await withPage({ viewport: { width: 400, height: 800 } }, async ({ page }) => {
      assert.equal(await page.inputValue('#size'), 'fit');
      const fitted = await page.$eval('#vantrel', (element) => ({
        box: [element.clientWidth, element.clientHeight],
        buffer: [element.width, element.height],
        right: element.getBoundingClientRect().right,
      }));
      // The page's width less the body's margins, at 16 by 9.
      assert.deepEqual(fitted.box, [368, 207]);
      assert.deepEqual(fitted.buffer, [368, 207]);
      assert.ok(fitted.right <= 400);
      // A window that turns (a phone) fits again.
      await page.setViewportSize({ width: 800, height: 400 });
      await page.waitForFunction(() => document.getElementById('vantrel').width === 768);
    });
  });
});

describe('without WebGL 2', () => {
  test('a browser without it shows why, not a blank canvas', async () => {
    const withoutWebGL2 = await launchBrowser(['--disable-webgl2']);
    try {
      const opened = await openPage(withoutWebGL2, { waitForState: 'no-webgl2' });
      const { page } = opened;
      assert.match(await page.textContent('#message'), /no WebGL 2/);
      assert.ok(await page.isVisible('#message'));
      assert.ok(!(await page.isVisible('#vantrel')));
      assert.ok(!(await page.isVisible('#start-again')));
      assert.ok(await page.$$eval('#keys button', (all) => all.every((b) => b.disabled)));
    } finally {
      await withoutWebGL2.close();
    }
  });

  test('a lost context shows why, and starting again brings the picture back', async () => {
    await withPage({}, async ({ page }) => {
      await page.evaluate(() => {
        const canvas = document.getElementById('vantrel');
        canvas.getContext('webgl2').getExtension('WEBGL_lose_context').loseContext();
      });
      await page.waitForSelector('body[data-state="context-lost"]');
      assert.match(await page.textContent('#message'), /taken the picture away/);
      assert.ok(!(await page.isVisible('#vantrel')));
      await page.click('#start-again');
      await page.waitForSelector('body[data-state="running"]');
      await page.waitForFunction(() => document.getElementById('vantrel').dataset.frames >= 1);
    });
  });
});

// CMake links the page again when its shell or a part of its script
// changes (web/CMakeLists.txt's LINK_DEPENDS); a part it does not know of
// would leave the page older than the part, and without what it holds.
describe('the page file', () => {
  const elsewhere = process.env.VANTREL_WEB_PAGE ? 'the page is built elsewhere' : false;
  test('is no older than web/shell.html, any part in web/page/ and the editor', { skip: elsewhere }, () => {
    const web = path.join(repository, 'web');
    const sources = ['shell.html', ...fs.readdirSync(path.join(web, 'page')).map((name) => 'page/' + name),
      'editor/editor.js', 'editor/bundle.mjs', 'editor/package-lock.json'];
    const built = fs.statSync(pagePath).mtimeMs;
    const newer = sources.filter((name) => fs.statSync(path.join(web, name)).mtimeMs > built);
    assert.deepEqual(newer, [], 'changed since the page was built: run scripts/build-web');
  });

  // Everything in it, the editor's bundle too, and no file beside it.
  test('is one file under 1 MB that loads nothing else', () => {
    const bytes = fs.statSync(pagePath).size;
    assert.ok(bytes < 1024 * 1024, `${bytes} bytes`);
    const page = fs.readFileSync(pagePath, 'utf8');
    assert.deepEqual(page.match(/<script[^>]*\bsrc=|<link[^>]*\bhref="(?!data:)|\.wasm["']/g), null);
  });
});
