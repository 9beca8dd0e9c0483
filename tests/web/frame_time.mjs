// How long the page takes to draw a frame at cap resolutions 6, 64 and 256,
// filled and in wireframe, from the page's own timing (each frame timed
// with ?timing from its first GL call until its drawing is done), and how long it takes
// from the start of loading to the first frame; then a click's explanation
// of a pixel of the cap against a filled frame at 6, 256 and 512 (the
// largest a link holds), lit per vertex and per pixel, the explanation
// timed in the page around the program's own call, which reads its pixels
// back and so waits for its drawing; then, in a browser whose program
// caches are off, so that programs start from nothing, the page's first
// click, and a new state's first click after a pause of a few seconds
// against the click after it. A
// benchmark, not a test:
//   node frame_time.mjs [FRAMES PER CASE]
// The figures to read are the ratios, measured in this one run.
import { launchBrowser, openPage, press, waitForFrames, framesDrawn, pageUrl } from './harness.mjs';

const framesPerCase = Number(process.argv[2] ?? 40);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function timeFrames(page) {
  const times = [];
  for (let i = 0; i < framesPerCase; ++i) {
    const next = (await framesDrawn(page)) + 1;
    await page.keyboard.press('Home');  // a special key: the same picture again
    await waitForFrames(page, next);
    times.push(Number(await page.$eval('#vantrel', (canvas) => canvas.dataset.frameMilliseconds)));
  }
  return median(times);
}

// The cap's pixel at resolution 6, lit per vertex and per pixel, for the
// first clicks at the end.
const capPixels = [];
const browser = await launchBrowser();
try {
  const { page } = await openPage(browser, { url: pageUrl + '?timing' });
  const firstFrameAt = await page.$eval('#vantrel', (canvas) => canvas.dataset.firstFrameAt);
  const rows = [];
  let resolution = 6;
  for (const target of [6, 64, 256]) {
    await press(page, Array(target - resolution).fill('Shift+M'));
    resolution = target;
    for (const mode of ['wireframe', 'filled']) {
      rows.push({ resolution, mode, milliseconds: await timeFrames(page) });
      await press(page, ['w']);
    }
  }
  console.log(`first frame ${firstFrameAt} ms after the page started loading`);
  console.log('cap resolution  mode        median frame (ms)');
  for (const row of rows) {
    console.log(`${String(row.resolution).padStart(14)}  ${row.mode.padEnd(10)}  ` +
                `${row.milliseconds.toFixed(2).padStart(17)}`);
  }
  for (const mode of ['wireframe', 'filled']) {
    const [low, ...higher] = rows.filter((row) => row.mode === mode);
    for (const high of higher) {
      console.log(`${mode}: resolution ${high.resolution} costs ` +
                  `${(high.milliseconds / low.milliseconds).toFixed(1)} times resolution 6`);
    }
  }
  await page.close();

  console.log('cap resolution  lit         median frame (ms)  median explanation (ms)  frames');
  for (const resolution of [6, 256, 512]) {
    for (const perPixel of [0, 1]) {
      const link = `#wireframeMode=0&capResolution=${resolution}&perPixel=${perPixel}`;
      const { page: lit } = await openPage(browser, { url: pageUrl + '?timing' + link });
      const frame = await timeFrames(lit);
      const { explanation, pixel } = await lit.evaluate((runs) => {
        const canvas = document.getElementById('vantrel');
        const explainAt = (x, y) => vantrelPage.readJson(Module._vantrelExplainPixel(x, y));
        // A pixel of the cap, from a coarse grid over the picture.
        let pixel = null;
        for (let j = 1; j < 12 && pixel === null; ++j) {
          for (let i = 1; i < 16 && pixel === null; ++i) {
            const x = Math.floor((i * canvas.width) / 16);
            const y = Math.floor((j * canvas.height) / 12);
            if (explainAt(x, y).object === 'cap') {
              pixel = [x, y];
            }
          }
        }
        const times = [];
        for (let run = 0; run < runs; ++run) {
          const start = performance.now();
          explainAt(pixel[0], pixel[1]);
          times.push(performance.now() - start);
        }
        times.sort((a, b) => a - b);
        return { explanation: times[Math.floor(times.length / 2)], pixel };
      }, 5);
      capPixels[perPixel] ??= pixel;
      console.log(`${String(resolution).padStart(14)}  ${(perPixel ? 'per pixel' : 'per vertex').padEnd(10)}  ` +
                  `${frame.toFixed(2).padStart(17)}  ${explanation.toFixed(2).padStart(23)}  ` +
                  `${(explanation / frame).toFixed(2).padStart(6)}`);
      await lit.close();
    }
  }
} finally {
  await browser.close();
}

// Once a pixel has been explained, the page explains a click ahead when it
// has idled half a second at a state, its programs built; the pause leaves
// it time for that. The page's first click finds nothing done ahead.
const pauseMilliseconds = 5000;
console.log(`cap 6, the page's first click ${pauseMilliseconds} ms after it loaded, then, after ` +
            `a key to flat shading, that state's first click ${pauseMilliseconds} ms later, ` +
            'its programs from nothing');
console.log("lit         page's first (ms)  state's first (ms)  next click (ms)  state's first / next");
for (const perPixel of [0, 1]) {
  const fresh = await launchBrowser(['--disable-gpu-program-cache', '--disable-gpu-shader-disk-cache']);
  try {
    const link = `#wireframeMode=0&capResolution=6&perPixel=${perPixel}`;
    const { page } = await openPage(fresh, { url: pageUrl + '?timing' + link });
    const clicks = (count) => page.evaluate(([x, y, n]) => {
      const times = [];
      for (let click = 0; click < n; ++click) {
        const start = performance.now();
        vantrelPage.readJson(Module._vantrelExplainPixel(x, y));
        times.push(performance.now() - start);
      }
      return times;
    }, [...capPixels[perPixel], count]);
    await page.waitForTimeout(pauseMilliseconds);
    const [pageFirst] = await clicks(1);
    const next = (await framesDrawn(page)) + 1;
    await press(page, 's');
    await waitForFrames(page, next);
    await page.waitForTimeout(pauseMilliseconds);
    const [first, again] = await clicks(2);
    console.log(`${(perPixel ? 'per pixel' : 'per vertex').padEnd(10)}  ${pageFirst.toFixed(1).padStart(16)}  ` +
                `${first.toFixed(1).padStart(18)}  ${again.toFixed(1).padStart(15)}  ` +
                `${(first / again).toFixed(1).padStart(20)}`);
  } finally {
    await fresh.close();
  }
}
