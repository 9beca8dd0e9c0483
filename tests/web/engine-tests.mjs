// The page in every engine learners use: engine-chromium.test.mjs,
// engine-firefox.test.mjs and engine-webkit.test.mjs each run these in
// their engine (engines.mjs): the page opened from disk with WebGL 2, real
// keys, the link read and written, a click and a tap explained, Escape's
// end, and, in Firefox and WebKit, the named states' pictures (Chromium's
// are pictures.test.mjs's). No page may say anything in its console but
// the usage lines: no error, no warning, nothing uncaught.
//
// Where the engines differ, and why:
// - Pixels: Chromium draws WebGL 2 with SwiftShader; Firefox and WebKit
//   draw it here with Mesa's llvmpipe, the desktop program's renderer.
//   Their pictures of the named states agree with the desktop's within the
//   browser rule's allowances (pictures.mjs) with room to spare: at most 56
//   failing pixels, from below where the cone's base and the floor share a
//   plane, 6 in flat wireframe, 0 in most. Each engine's own frames come
//   out the same every run and are compared exactly with its goldens
//   (tests/web/golden/ for Chromium, golden/firefox/ and golden/webkit/),
//   which VANTREL_UPDATE_GOLDEN=1 writes; Firefox's and WebKit's are the
//   same pictures.
// - A tap: Chromium (a touch screen given to its context) and Firefox give
//   the page a touch pointer's events; WebKitGTK's WebDriver takes a touch
//   pointer's tap but gives the page a mouse's (pointerType "mouse"): it
//   has no touch screen to simulate. The page explains either the same way.
// - The address: WebKit lets a page replace it at most 100 times in 10
//   seconds and throws after that; the page writes a refused link again
//   until WebKit takes it (web/page/link.js).
// - The console: WebKitGTK's WebDriver reads none. Its pages keep their
//   console errors and warnings from just after they load (engines.mjs);
//   what comes before is read from a MiniBrowser of its own, not driven,
//   which writes its console out.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { launchEngine, webkitConsoleAtStart } from './engines.mjs';
import { pageUrl } from './harness.mjs';
import { usageLines, keys } from './keys.mjs';
import { markAt } from './explain-mark.mjs';
import {
  readPng,
  writePng,
  neighbourDifference,
  exactDifference,
  browserGoldenFolder,
  allowanceOf,
} from './pictures.mjs';
import { readStates, picturesFolder } from './states.mjs';

const updating = process.env.VANTREL_UPDATE_GOLDEN === '1';

// What each engine does its own way.
const engineFacts = {
  chromium: { goldenFolder: browserGoldenFolder, tapPointer: 'touch' },
  firefox: { goldenFolder: path.join(browserGoldenFolder, 'firefox'), tapPointer: 'touch' },
  webkit: { goldenFolder: path.join(browserGoldenFolder, 'webkit'), tapPointer: 'mouse' },
};

const cap = { x: 420, y: 222 };  // in CSS pixels of the 640 by 360 canvas, lit filled

// Compares a picture with a golden of the engine's, or writes the golden.
function assertGolden(folder, name, picture) {
  const goldenFile = path.join(folder, `${name}.png`);
  if (updating) {
    fs.mkdirSync(folder, { recursive: true });
    writePng(goldenFile, picture);
    return;
  }
  assert.ok(fs.existsSync(goldenFile), `no ${goldenFile}: VANTREL_UPDATE_GOLDEN=1 writes it`);
  const differing = exactDifference(picture, readPng(goldenFile));
  if (differing > 0) writePng(path.join(folder, `${name}.actual.png`), picture);
  assert.equal(differing, 0, `pixels that differ from ${goldenFile}`);
}

const explained = (page) =>
  page.evaluate(() => {
    const e = document.getElementById('explain');
    return { object: e.dataset.object, rgb: e.dataset.rgb, text: e.textContent };
  });

const framesDrawn = (page) =>
  page.evaluate(() => Number(document.getElementById('vantrel').dataset.frames ?? 0));

const focused = (page) => page.evaluate(() => document.activeElement?.id ?? null);

export function engineTests(name) {
  const facts = engineFacts[name];
  let engine;
  before(async () => {
    engine = await launchEngine(name);
  });
  after(async () => {
    await engine?.close();
  });

  // Runs body with a page opened in the engine, closes it, and checks that
  // its console had no error, warning or uncaught error.
  async function withPage(options, body) {
    const page = await engine.open(options);
    try {
      await body(page);
    } finally {
      await page.close();
    }
    assert.deepEqual(page.problems, []);
  }

  describe(`${name}: the page`, () => {
    test('from disk: WebGL 2, the usage lines, a focused 640 by 360 canvas', async () => {
      await withPage({}, async (page) => {
        assert.equal(await page.attribute('body', 'data-state'), 'running');
        const gl = await page.evaluate(() => {
          const context = document.createElement('canvas').getContext('webgl2');
          return context && {
            renderer: context.getParameter(context.RENDERER),
            // The explanation draws into float targets.
            floatTargets: context.getExtension('EXT_color_buffer_float') !== null,
            maxTextureSize: context.getParameter(context.MAX_TEXTURE_SIZE),
          };
        });
        console.log(`${name}: WebGL 2 by ${JSON.stringify(gl)}`);
        assert.ok(gl?.floatTargets, `WebGL 2 with float targets: ${JSON.stringify(gl)}`);
        assert.equal(await page.evaluate(() => document.getElementById('usage').textContent),
                     usageLines.join('\n') + '\n');
        const canvas = await page.evaluate(() => {
          const element = document.getElementById('vantrel');
          return {
            focused: document.activeElement === element,
            box: [element.clientWidth, element.clientHeight],
            buffer: [element.width, element.height],
          };
        });
        assert.deepEqual(canvas, { focused: true, box: [640, 360], buffer: [640, 360] });
        assert.equal(await page.fragment(), '', 'an address at the start has no fragment');
      });
    });

    if (name === 'webkit') {
      test('from its first moment, its console has the usage lines and nothing else', async () => {
        const lines = await webkitConsoleAtStart();
        assert.deepEqual(lines.map((line) => line.replace(/^.*? CONSOLE /, '')),
                         usageLines.map((line) => `LOG ${line}`));
      });
    }

    test('real keys: each redraws exactly when the desktop program does', async () => {
      await withPage({}, async (page) => {
        for (const [key, redraws] of keys) {
          // Shift is held first: its own redraw is not the key's.
          const shifted = key.startsWith('Shift+');
          if (shifted) {
            await page.keyDown('Shift');
            await page.settle();
          }
          const before = await framesDrawn(page);
          await page.press([shifted ? key.slice(6) : key]);
          assert.equal(await framesDrawn(page) - before, redraws ? 1 : 0, key);
          if (shifted) await page.keyUp('Shift');
        }
      });
    });

    test("real keys: a learner's sequence, written in the link; Tab leaves the picture", async () => {
      await withPage({}, async (page) => {
        await page.press(['w', 'c', 'Shift+KeyM', 'Shift+KeyM', 'm', 'ArrowLeft', 'ArrowLeft',
                          'ArrowUp', 'Shift+KeyR', 'ArrowRight', 'h', '2', 's']);
        assert.equal(await page.fragment(),
                     '#wireframeMode=0&cullBackFaces=1&smoothShading=0&directionalLights=1' +
                     '&capResolution=7&azimuth=1.5&elevation=3&moveRate=4.5&lightOn=1,0,1');
        // Tab: "Explain a point" beside the picture, then the first key's
        // button; keys typed on a control are its own, not the program's.
        await page.press(['Tab']);
        assert.equal(await focused(page), 'explain-point');
        await page.press(['Tab']);
        assert.equal(await page.evaluate(() => document.activeElement.textContent), '←turn');
        const before = await framesDrawn(page);
        await page.press(['w', 'x']);
        assert.equal(await framesDrawn(page), before);
        await page.press(['Enter']);  // the button's own key: it presses Left
        assert.equal(await framesDrawn(page), before + 1);
        assert.match(await page.fragment(), /&azimuth=6&/);  // 1.5 and Left's 4.5
      });
    });

    test('the link: read at load, written after a key, read again when it changes, kept by a reload', async () => {
      const url = `${pageUrl}#wireframeMode=0&GL_LIGHT1.GL_DIFFUSE=0.1,0.2,1,1` +
                  '&GL_LIGHT7.GL_DIFFUSE=1,1,1,1&GL_LIGHT_MODEL_TWO_SIDE=1';
      await withPage({ url }, async (page) => {
        // The bad item is named and left out; the rest is taken.
        assert.match(await page.evaluate(() => document.getElementById('lab-alert').textContent),
                     /GL_LIGHT7\.GL_DIFFUSE/);
        assert.equal(await page.fragment(),
                     '#wireframeMode=0&GL_LIGHT1.GL_DIFFUSE=0.1,0.2,1,1&GL_LIGHT_MODEL_TWO_SIDE=1');
        const diffuse = await page.evaluate(() => [...document.querySelectorAll(
          '#lab input[data-name="GL_LIGHT1.GL_DIFFUSE"]:not([type=color])')].map((e) => e.value));
        assert.deepEqual(diffuse, ['0.1', '0.2', '1', '1']);

        await page.press(['c']);
        assert.equal(await page.fragment(), '#wireframeMode=0&cullBackFaces=1' +
                     '&GL_LIGHT1.GL_DIFFUSE=0.1,0.2,1,1&GL_LIGHT_MODEL_TWO_SIDE=1');

        // A new link in the address: its state, and its picture, which is
        // the keys' picture of the same state.
        await page.evaluate(() => { location.hash = '#wireframeMode=0'; });
        await page.waitFor(() => !document.getElementById('lab-alert').textContent &&
                                 document.querySelector('#lab input[data-name="cullBackFaces"]')
                                   ?.checked === false, null, { what: 'the new link taken' });
        await page.settle();
        assert.equal(await page.fragment(), '#wireframeMode=0');
        assertGolden(facts.goldenFolder, 'filled', await page.canvasPicture());

        await page.press(['ArrowLeft']);
        const picture = await page.canvasPicture();
        await page.reload();
        assert.equal(await page.fragment(), '#wireframeMode=0&azimuth=3');
        assert.equal(exactDifference(await page.canvasPicture(), picture), 0,
                     'the reloaded page draws another picture');
      });
    });

    // Safari's engine throws after 100 replacements of the address in 10
    // seconds, and takes them again once they are over; an arrow held down
    // asks for 30 a second.
    test('an arrow held: 150 turns in a few seconds, and the link catches up with the last', async () => {
      await withPage({}, async (page) => {
        await page.press(Array(150).fill('ArrowLeft'));
        // 150 turns of 3 degrees: 450, which is 90.
        await page.waitFor(() => location.hash === '#azimuth=90', null,
                           { what: 'the link of the last turn', timeout: 15000 });
        assert.equal(await page.attribute('body', 'data-state'), 'running');
      });
    });

    test('a click and a tap explain the pixel under them, and mark it', async () => {
      const url = `${pageUrl}#wireframeMode=0&perPixel=1`;
      let clicked;
      await withPage({ url }, async (page) => {
        await page.click(cap.x, cap.y);
        await page.settle();
        clicked = await explained(page);
        assert.equal(clicked.object, 'cap');
        assert.match(clicked.text, /\S/);
        const picture = await page.canvasPicture();
        const i = (cap.y * picture.width + cap.x) * 4;
        const shown = [0, 1, 2].map((k) => picture.data[i + k]);
        clicked.rgb.split(',').map(Number).forEach((level, k) =>
          assert.ok(Math.abs(level - shown[k]) <= 1, `explained ${clicked.rgb}, shown ${shown}`));
      });
      await withPage({ url, touch: true }, async (page) => {
        await page.evaluate(() => {
          window.pointerTypes = [];
          document.getElementById('vantrel').addEventListener('pointerup', (event) =>
            window.pointerTypes.push(event.pointerType));
        });
        await page.tap(cap.x, cap.y);
        await page.settle();
        assert.deepEqual(await page.evaluate(() => window.pointerTypes), [facts.tapPointer]);
        assert.deepEqual(await explained(page), clicked);
        const at = await markAt(page);
        assert.ok(at && Math.abs(at.x - cap.x) <= 1 && Math.abs(at.y - cap.y) <= 1,
                  `the mark at ${JSON.stringify(at)}`);
      });
    });

    test('Escape ends the program: the page says so and answers no more', async () => {
      await withPage({}, async (page) => {
        await page.press(['Escape']);
        await page.waitForState('ended');
        assert.match(await page.evaluate(() => document.getElementById('message').textContent),
                     /ended with exit status 1\b/);
        const frames = await framesDrawn(page);
        await page.evaluate(() => document.getElementById('vantrel').focus());
        await page.press(['w', 'ArrowLeft', 'Home']);
        assert.equal(await framesDrawn(page), frames);
        assert.equal(await page.fragment(), '');
      });
    });
  });

  // Chromium's pictures are pictures.test.mjs's, against the goldens these
  // tests also use.
  if (name === 'chromium') return;
  describe(`${name}: the named states' pictures`, () => {
    const states = readStates().filter((state) => Object.keys(state.fields).length === 0);
    for (const state of states) {
      const nativeFile = path.join(picturesFolder, `${state.name}.png`);
      const native = fs.existsSync(nativeFile) ? readPng(nativeFile) : null;
      const against = native ? `the native picture within ${allowanceOf(state)} pixels, `
        : '(no native picture) ';
      test(`${state.name}: ${against}the ${name} golden exactly`, async () => {
        await withPage({}, async (page) => {
          await page.press(state.keys);
          const picture = await page.canvasPicture();
          if (native) {
            const { count } = neighbourDifference(picture, native);
            console.log(`${name} ${state.name} (${state.kind}): ${count} pixels fail against the native picture`);
            if (count > allowanceOf(state)) {
              writePng(path.join(facts.goldenFolder, `${state.name}.actual.png`), picture);
            }
            assert.ok(count <= allowanceOf(state),
                      `${count} pixels fail against docs/pictures/${state.name}.png`);
          }
          assertGolden(facts.goldenFolder, state.name, picture);
        });
      });
    }
  });
}
