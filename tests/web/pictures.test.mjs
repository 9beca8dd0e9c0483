// The page's pictures of the named states (docs/states.txt) against the
// native program's (docs/pictures/), and against the page's own browser
// goldens.
//
// Native and browser pictures come from two software rasterisers (Mesa's
// llvmpipe, Chromium's SwiftShader), which place the pixels along an edge
// differently: a pixel fails when no pixel within one pixel of it in the
// other picture is within 4 levels, from either side, and a state may have
// as many failing pixels as its kind allows. The browser's own frames come
// out the same every run, and are compared exactly; VANTREL_UPDATE_GOLDEN=1
// writes them instead.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { launchBrowser, openPage, press, settle, serveFolder, pagePath } from './harness.mjs';
import {
  canvasPicture,
  readPng,
  writePng,
  neighbourDifference,
  exactDifference,
  browserGoldenFolder,
  allowanceOf,
} from './pictures.mjs';
import { readStates, picturesFolder } from './states.mjs';

// A state the page can reach: by keys alone, not by a window size.
const states = readStates().filter((state) => Object.keys(state.fields).length === 0);

const updating = process.env.VANTREL_UPDATE_GOLDEN === '1';

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

// Marks the failing places red on a grey copy, beside the golden image.
function writeFailures(file, picture, failing) {
  const marked = { width: picture.width, height: picture.height, data: Buffer.from(picture.data) };
  for (let p = 0; p < failing.length; ++p) {
    const i = p * 4;
    const grey = (marked.data[i] + marked.data[i + 1] + marked.data[i + 2]) / 6;
    marked.data.set(failing[p] ? [255, 0, 0] : [grey, grey, grey], i);
  }
  writePng(file, marked);
}

describe('named states', () => {
  for (const state of states) {
    const nativeFile = path.join(picturesFolder, `${state.name}.png`);
    const native = fs.existsSync(nativeFile) ? readPng(nativeFile) : null;
    const against = native
      ? `the native picture within ${allowanceOf(state)} pixels, `
      : '(no native picture) ';
    test(`${state.name}: ${against}the browser golden exactly`, async () => {
      const { page, context, problems } = await openPage(browser);
      try {
        await press(page, state.keys);
        const picture = await canvasPicture(page);
        fs.mkdirSync(browserGoldenFolder, { recursive: true });

        if (native) {
          const { count, failing } = neighbourDifference(picture, native);
          console.log(`${state.name} (${state.kind}): ${count} pixels fail against the native picture`);
          if (count > allowanceOf(state)) {
            writePng(path.join(browserGoldenFolder, `${state.name}.actual.png`), picture);
            writeFailures(path.join(browserGoldenFolder, `${state.name}.failing.actual.png`),
                          picture, failing);
          }
          assert.ok(count <= allowanceOf(state),
                    `${count} pixels fail against docs/pictures/${state.name}.png`);
        }

        const goldenFile = path.join(browserGoldenFolder, `${state.name}.png`);
        if (updating) {
          writePng(goldenFile, picture);
        } else {
          assert.ok(fs.existsSync(goldenFile), `no ${goldenFile}: VANTREL_UPDATE_GOLDEN=1 writes it`);
          const differing = exactDifference(picture, readPng(goldenFile));
          if (differing > 0) {
            writePng(path.join(browserGoldenFolder, `${state.name}.actual.png`), picture);
          }
          assert.equal(differing, 0, `pixels that differ from ${goldenFile}`);
        }
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }
});

// Where the lit pixels are: their bounding box and their centre, in
// picture pixels.
function litExtent(picture) {
  let [left, top, right, bottom, count, sumX, sumY] = [Infinity, Infinity, -1, -1, 0, 0, 0];
  for (let y = 0; y < picture.height; ++y) {
    for (let x = 0; x < picture.width; ++x) {
      const i = (y * picture.width + x) * 4;
      if (Math.max(picture.data[i], picture.data[i + 1], picture.data[i + 2]) > 24) {
        left = Math.min(left, x);
        right = Math.max(right, x);
        top = Math.min(top, y);
        bottom = Math.max(bottom, y);
        sumX += x;
        sumY += y;
        ++count;
      }
    }
  }
  return { box: [left, top, right, bottom], centre: [sumX / count, sumY / count], count };
}

// The button that presses a key, by the key's Playwright name.
const specialCodes = { ArrowLeft: 100, ArrowUp: 101, ArrowRight: 102, ArrowDown: 103 };
function buttonFor(key) {
  if (key in specialCodes) return `#keys button[data-special="${specialCodes[key]}"]`;
  return `#keys button[data-key="${key.replace('Shift+', '')}"]`;
}

describe('the same pictures another way', () => {
  for (const name of ['turned_filled', 'cap_resolution_20', 'from_below_culled']) {
    test(`${name} by the buttons: the browser golden exactly`, async () => {
      const state = states.find((candidate) => candidate.name === name);
      const { page, context, problems } = await openPage(browser);
      try {
        for (const key of state.keys) await page.click(buttonFor(key));
        await settle(page);
        const golden = readPng(path.join(browserGoldenFolder, `${name}.png`));
        assert.equal(exactDifference(await canvasPicture(page), golden), 0);
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }

  test('from a web server: the start picture, exactly', async () => {
    const server = await serveFolder(path.dirname(pagePath));
    try {
      const url = server.url + path.basename(pagePath);
      const { page, context, problems } = await openPage(browser, { url });
      try {
        const golden = readPng(path.join(browserGoldenFolder, 'start.png'));
        assert.equal(exactDifference(await canvasPicture(page), golden), 0);
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    } finally {
      await server.close();
    }
  });
});

describe('pixel ratio', () => {
  test('at devicePixelRatio 2 the same picture, twice as fine', async () => {
    const extents = [];
    for (const deviceScaleFactor of [1, 2]) {
      const { page, context, problems } = await openPage(browser, { deviceScaleFactor });
      try {
        // Filled and without markers: lines stay one pixel wide at any ratio.
        await press(page, ['w', 'h']);
        const picture = await canvasPicture(page);
        assert.deepEqual([picture.width, picture.height], [640 * deviceScaleFactor,
                                                            360 * deviceScaleFactor]);
        extents.push(litExtent(picture));
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    }
    const [one, two] = extents;
    assert.ok(one.count > 10000, 'the scene is drawn');
    // Twice as many pixels each way: four times as many lit, the same box and
    // centre at half the coordinates. A lens with another aspect ratio, or a
    // picture drawn into a part of the buffer, moves them.
    assert.ok(Math.abs(two.count / one.count - 4) < 0.1, `${two.count} / ${one.count} lit`);
    for (let k = 0; k < 4; ++k) {
      assert.ok(Math.abs(two.box[k] / 2 - one.box[k]) <= 1, `box ${two.box} against ${one.box}`);
    }
    for (let k = 0; k < 2; ++k) {
      assert.ok(Math.abs(two.centre[k] / 2 - one.centre[k]) <= 0.5,
                `centre ${two.centre} against ${one.centre}`);
    }
  });
});
