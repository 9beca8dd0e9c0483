// A check by hand, not a test of the suite: vantrel-core's explanation of a
// pixel through the page's export, in the real headless Chromium, to see
// that the float target it draws into works under WebGL 2 there.
//   node tests/web/explain_pixel.mjs   (after scripts/build-web)
// Prints, for a few pixels of the filled scene, the JSON the export gives
// and the pixel the canvas shows; exits 1 if they disagree by more than a
// level, if the JSON does not parse, or if the browser cannot explain.
import { PNG } from 'pngjs';
import { launchBrowser, openPage, pageUrl, press, waitForFrames } from './harness.mjs';

const browser = await launchBrowser();
let failed = false;
try {
  const { page, problems } = await openPage(browser);
  await page.focus('#vantrel');
  const extension = await page.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl2');
    return gl !== null && gl.getExtension('EXT_color_buffer_float') !== null;
  });
  console.log(`EXT_color_buffer_float: ${extension ? 'there' : 'missing'}`);
  // Filled and smooth, filled and flat, and in wireframe (smooth again).
  for (const [keys, name] of [[['w'], 'filled'], [['s'], 'flat'], [['w', 's'], 'wireframe']]) {
    await press(page, keys);
    const shot = PNG.sync.read(await page.locator('#vantrel').screenshot());
    // A few lit pixels spread over the picture, and one of the background.
    const lit = [];
    for (let i = 0; i < shot.width * shot.height; i += 1) {
      if (shot.data[i * 4] + shot.data[i * 4 + 1] + shot.data[i * 4 + 2] > 0) lit.push(i);
    }
    const chosen = [0, 1, 2, 3, 4].map((k) => lit[Math.floor(((k + 0.5) * lit.length) / 5)]);
    chosen.push(0);
    for (const index of chosen) {
      const x = index % shot.width;
      const fromTop = Math.floor(index / shot.width);
      const json = await page.evaluate(
        ([x, y]) => {
          const at = Module._vantrelExplainPixel(x, y);
          let text = '';
          for (let i = at; Module.HEAPU8[i] !== 0; ++i) text += String.fromCharCode(Module.HEAPU8[i]);
          return text;
        },
        [x, shot.height - 1 - fromTop],
      );
      const answer = JSON.parse(json);
      const shown = [0, 1, 2].map((k) => shot.data[index * 4 + k]);
      const explained = answer.rgb.split(',').map(Number);
      const off = Math.max(...shown.map((level, k) => Math.abs(level - explained[k])));
      console.log(`${name} (${x}, ${fromTop}) ${answer.object || 'background'}: explained ` +
                  `${answer.rgb}, shown ${shown.join(',')}\n${answer.text}`);
      if (off > 1 || answer.text.includes('cannot be explained')) failed = true;
    }
  }
  if (problems.length > 0) {
    console.log(problems.join('\n'));
    failed = true;
  }

  // A browser without EXT_color_buffer_float, as WebGL 2 allows: the page
  // never sees the extension, and the export says it cannot explain.
  const context = await browser.newContext({ viewport: { width: 1000, height: 900 } });
  await context.addInitScript(() => {
    const name = 'EXT_color_buffer_float';
    const supported = WebGL2RenderingContext.prototype.getSupportedExtensions;
    const extension = WebGL2RenderingContext.prototype.getExtension;
    WebGL2RenderingContext.prototype.getSupportedExtensions = function () {
      return supported.call(this).filter((e) => e !== name);
    };
    WebGL2RenderingContext.prototype.getExtension = function (asked) {
      return asked === name ? null : extension.call(this, asked);
    };
  });
  const bare = await context.newPage();
  const errors = [];
  bare.on('console', (entry) => {
    if (entry.type() === 'error' || entry.type() === 'warning') errors.push(entry.text());
  });
  await bare.goto(pageUrl);
  await bare.waitForSelector('body[data-state="running"]');
  await waitForFrames(bare, 1);
  const answer = JSON.parse(
    await bare.evaluate(() => {
      const at = Module._vantrelExplainPixel(320, 180);
      let text = '';
      for (let i = at; Module.HEAPU8[i] !== 0; ++i) text += String.fromCharCode(Module.HEAPU8[i]);
      return text;
    }),
  );
  console.log(`without the extension: ${JSON.stringify(answer)}`);
  if (!answer.text.includes('EXT_color_buffer_float') || errors.length > 0) failed = true;
  if (errors.length > 0) console.log(errors.join('\n'));
} finally {
  await browser.close();
}
process.exit(failed ? 1 : 0);
