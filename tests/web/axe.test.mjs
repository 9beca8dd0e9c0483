// The page through axe-core's checks of accessibility, in the states a
// learner reaches: at the start, with a pixel explained and the keys'
// cross-hair on the picture, on a phone's width, with a value the panel
// refused said beside its field, with a GLSL editor that shows a compile
// error, with the panel's groups folded and unfolded with changes marked,
// with an exercise's pictures split and a view's cross-hair on, with the
// lab's comparison open, and laid out for a course page (embed=1). No violation in any.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, mountEditor, pageUrl } from './harness.mjs';
import { violationsOf } from './axe.mjs';

const withPage = browserForTests();

// [what, the page's address after the page's own, the viewport, what to do]
const states = [
  ['at the start', '', { width: 1000, height: 900 }, async () => {}],
  ['a pixel explained, the cross-hair on the picture', '#wireframeMode=0',
    { width: 1366, height: 768 }, async (page) => {
      await page.click('#vantrel', { position: { x: 420, y: 222 } });
      await page.focus('#explain-point');
      await page.keyboard.press('Enter');
    }],
  ["on a phone's width, a pixel explained", '#wireframeMode=0', { width: 390, height: 800 },
    async (page) => {
      await page.click('#vantrel', { position: { x: 200, y: 120 } });
    }],
  ['a refused value beside its field', '', { width: 1000, height: 900 }, async (page) => {
    const field = page.locator('#lab [data-name="GL_LIGHT1.GL_SPOT_CUTOFF"]');
    await field.fill('120');
    await field.press('Enter');
    await page.waitForSelector('#lab [aria-invalid="true"]');
  }],
  ['an editor with a compile error marked, focused', '', { width: 1000, height: 900 },
    async (page) => {
      await mountEditor(page, { doc: 'float diffuse(vec3 n, vec3 l) {\n    return max(nDotL, 0.0);\n}',
        label: 'Your diffuse term' });
      await page.evaluate(() => window.testEditor.markError(2, 16, "'nDotL' : undeclared identifier"));
      await page.click('#test-editor .cm-content');
    }],
  ['every group of the panel folded', '', { width: 1366, height: 768 }, async (page) => {
    for (const fold of await page.locator('#lab .fold').all()) await fold.click();
    await page.waitForSelector('#lab .fold[aria-expanded="false"]');
  }],
  ['the panel unfolded, changes marked, a pixel explained', '#wireframeMode=0&cap.GL_SHININESS=7',
    { width: 1366, height: 768 }, async (page) => {
      await page.locator('#lab [data-name="GL_LIGHT1.GL_SPOT_CUTOFF"]').fill('30');
      await page.locator('#lab [data-name="GL_LIGHT1.GL_SPOT_CUTOFF"]').press('Enter');
      await page.click('#vantrel', { position: { x: 420, y: 222 } });
      await page.waitForSelector('#lab fieldset[data-changed]');
    }],
  ["an exercise's pictures split at their sliders, a view's cross-hair on", '#exercise=diffuse',
    { width: 1366, height: 768 }, async (page) => {
      await page.waitForSelector('#exercise-verdict[data-state="checked"]');
      await page.check('#exercise-way input[value="split"]');
      await page.focus('#exercise-pictures button.exercise-point');
      await page.keyboard.press('Enter');
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('Enter');
      await page.waitForSelector('#exercise-explain:not([hidden])');
    }],
  ["the lab's comparison open: a state pinned, a light off, split", '#wireframeMode=0',
    { width: 1366, height: 768 }, async (page) => {
      await page.click('#compare-pin');
      await page.focus('#vantrel');
      await page.keyboard.press('2');
      await page.check('#compare-way input[value="split"]');
      await page.waitForSelector('#compare-pictures input.split-slider');
    }],
  ["the lab's comparison, per vertex against per pixel side by side", '#wireframeMode=0',
    { width: 390, height: 800 }, async (page) => {
      await page.check('#compare-what input[value="shading"]');
      await page.waitForSelector('#compare-pictures canvas.difference');
    }],
  ['embed=1: compact, folded, then a group opened and a pixel explained', '#embed=1',
    { width: 800, height: 700 }, async (page) => {
      await page.waitForSelector('body[data-embedded]');
      const violations = await violationsOf(page);
      assert.deepEqual(violations, [], 'at load');
      await page.click('#vantrel', { position: { x: 420, y: 222 } });
      await page.click('#lab-fold-cap');
    }],
];

describe('axe-core', () => {
  for (const [what, link, viewport, act] of states) {
    test(`finds no violation: ${what}`, async () => {
      await withPage({ url: pageUrl + link, viewport }, async ({ page, problems }) => {
        await act(page);
        assert.deepEqual(await violationsOf(page), []);
        assert.deepEqual(problems, []);
      });
    });
  }
});
