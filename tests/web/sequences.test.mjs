// A learner's sequences in a real headless Chromium: controls one after
// another, keys of each kind followed by the panel and the link, a link's
// switches under a key, and a link's rate under the arrows. Each step keeps
// what the steps before it set; at the end the link, opened in a page of
// its own, draws the very same picture.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, pageUrl, press, settle } from './harness.mjs';
import { canvasPicture, exactDifference } from './pictures.mjs';

const withPage = browserForTests();

const linkOf = (page) => page.evaluate(() => location.hash.slice(1));
const control = (page, name, index = 0) =>
  page.locator(`#lab [data-name="${name}"][data-index="${index}"]`);
const alertText = (page) =>
  page.$eval('#lab-alert', (alert) => (alert.hidden ? '' : alert.textContent));

async function enter(page, name, index, value) {
  const field = control(page, name, index);
  await field.fill(value);
  await field.press('Enter');
  await settle(page);
}
async function check(page, name, index, on) {
  await (on ? control(page, name, index).check() : control(page, name, index).uncheck());
  await settle(page);
}
async function keys(page, pressed) {
  await page.focus('#vantrel');
  await press(page, pressed);
}

// The link, opened afresh in a page of its own, draws what `page` shows.
async function expectLinkDrawsThePicture(page, what) {
  const link = await linkOf(page);
  const shown = await canvasPicture(page);
  await withPage({ url: `${pageUrl}#${link}` }, async ({ page: fresh }) => {
    assert.equal(await linkOf(fresh), link, `${what}: the link reads back`);
    assert.equal(exactDifference(await canvasPicture(fresh), shown), 0, `${what}: ${link}`);
  });
}

// Each case: where it starts (a link), then steps, each with the link
// after it. A step is [what, do(page)].
const sequences = [
  ['controls in a row, each keeping the ones before', '', [
    [(page) => check(page, 'wireframeMode', 0, false), 'wireframeMode=0'],
    [(page) => enter(page, 'capResolution', 0, '12'), 'wireframeMode=0&capResolution=12'],
    [(page) => check(page, 'lightOn', 1, false), 'wireframeMode=0&capResolution=12&lightOn=1,0,1'],
    [(page) => enter(page, 'GL_LIGHT2.GL_DIFFUSE', 2, '0.5'),
     'wireframeMode=0&capResolution=12&lightOn=1,0,1&GL_LIGHT2.GL_DIFFUSE=0.2,1,0.5,1'],
    [(page) => check(page, 'GL_LIGHT_MODEL_TWO_SIDE', 0, true),
     'wireframeMode=0&capResolution=12&lightOn=1,0,1&GL_LIGHT2.GL_DIFFUSE=0.2,1,0.5,1&' +
     'GL_LIGHT_MODEL_TWO_SIDE=1'],
    [(page) => enter(page, 'cap.GL_SHININESS', 0, '7'),
     'wireframeMode=0&capResolution=12&lightOn=1,0,1&GL_LIGHT2.GL_DIFFUSE=0.2,1,0.5,1&' +
     'GL_LIGHT_MODEL_TWO_SIDE=1&cap.GL_SHININESS=7'],
  ]],
  ['a normal key, then the panel and the link', '', [
    [(page) => keys(page, ['w']), 'wireframeMode=0'],
    [(page) => enter(page, 'cap.GL_SHININESS', 0, '7'), 'wireframeMode=0&cap.GL_SHININESS=7'],
    [(page) => keys(page, ['c']), 'wireframeMode=0&cullBackFaces=1&cap.GL_SHININESS=7'],
  ]],
  // Last an arrow: nothing after it brings the panel and the link up to date.
  ['an arrow, then the panel, then an arrow last', '', [
    [(page) => keys(page, ['ArrowLeft']), 'azimuth=3'],
    [(page) => check(page, 'smoothShading', 0, false), 'smoothShading=0&azimuth=3'],
    [(page) => keys(page, ['ArrowDown', 'ArrowDown']), 'smoothShading=0&azimuth=3&elevation=-6'],
  ]],
  ['a link with every switch, then a key of each kind',
   'wireframeMode=0&cullBackFaces=1&smoothShading=0&directionalLights=1&capResolution=9&' +
   'azimuth=10&elevation=20&moveRate=2&lightOn=0,1,1&perPixel=1&lightsBeforeView=1&' +
   'GL_LIGHT_MODEL_LOCAL_VIEWER=1', [
    [(page) => keys(page, ['1']),
     'wireframeMode=0&cullBackFaces=1&smoothShading=0&directionalLights=1&capResolution=9&' +
     'azimuth=10&elevation=20&moveRate=2&perPixel=1&lightsBeforeView=1&' +
     'GL_LIGHT_MODEL_LOCAL_VIEWER=1'],
    [(page) => keys(page, ['ArrowRight']),
     'wireframeMode=0&cullBackFaces=1&smoothShading=0&directionalLights=1&capResolution=9&' +
     'azimuth=8&elevation=20&moveRate=2&perPixel=1&lightsBeforeView=1&' +
     'GL_LIGHT_MODEL_LOCAL_VIEWER=1'],
  ]],
  ['a link with a rate, then the arrows turn by it', 'moveRate=2.5', [
    [(page) => keys(page, ['ArrowLeft', 'ArrowLeft']), 'azimuth=5&moveRate=2.5'],
    [(page) => keys(page, ['ArrowUp']), 'azimuth=5&elevation=2.5&moveRate=2.5'],
    [(page) => keys(page, ['Shift+R', 'ArrowLeft']), 'azimuth=8.75&elevation=2.5&moveRate=3.75'],
  ]],
];

describe("a learner's sequences", () => {
  for (const [name, start, steps] of sequences) {
    test(`${name}: every step keeps the ones before, and the link draws the picture`, async () => {
      await withPage({ url: start === '' ? pageUrl : `${pageUrl}#${start}` },
                     async ({ page, problems }) => {
        assert.equal(await linkOf(page), start);
        for (const [k, [step, link]] of steps.entries()) {
          await step(page);
          assert.equal(await linkOf(page), link, `${name}, step ${k + 1}`);
          assert.equal(await alertText(page), '', `${name}, step ${k + 1}`);
        }
        await expectLinkDrawsThePicture(page, name);
        assert.deepEqual(problems, []);
      });
    });
  }

  // The panel shows what the keys set, whichever key was last.
  test('after a key of each kind, the panel shows what it set', async () => {
    await withPage({}, async ({ page, problems }) => {
      await keys(page, ['w', 'ArrowLeft', 'ArrowUp']);
      assert.equal(await control(page, 'wireframeMode').isChecked(), false);
      assert.equal(await control(page, 'azimuth').inputValue(), '3');
      assert.equal(await control(page, 'elevation').inputValue(), '3');
      await keys(page, ['s']);
      assert.equal(await control(page, 'smoothShading').isChecked(), false);
      assert.deepEqual(problems, []);
    });
  });
});
