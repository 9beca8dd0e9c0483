// How long the page takes to draw a frame at cap resolutions 6, 64 and 256,
// filled and in wireframe, from the page's own timing (each frame timed
// with ?timing from its first GL call until its drawing is done), and how long it takes
// from the start of loading to the first frame. A benchmark, not a test:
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
} finally {
  await browser.close();
}
