// The page in a course page's frame, as a course embeds it: it takes no
// focus at load, so the student's keys stay the course page's (typing, Page
// Down); once the picture is clicked, the keys reach the lab. And the
// folder of vantrel-web.zip on a static host: its own address, with a
// link's state, opens the page in that state.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, pagePath, repository, serveFolder, settle } from './harness.mjs';

// A course page: a question to answer above the lab, text below it to
// scroll to.
const coursePage = `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>A course page</title></head>
<body>
  <h1>Lighting, week 3</h1>
  <label>Your answer <input id="answer"></label>
  <iframe id="lab" src="vantrel.html" title="Vantrel's lighting lab" width="800" height="700"></iframe>
  <div style="height: 3000px">What the lab shows, and why.</div>
</body></html>`;

describe('in a course page', () => {
  let folder;
  let server;
  let browser;
  before(async () => {
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vantrel-course-'));
    fs.copyFileSync(pagePath, path.join(folder, 'vantrel.html'));
    fs.copyFileSync(path.join(repository, 'web/index.html'), path.join(folder, 'index.html'));
    fs.writeFileSync(path.join(folder, 'course.html'), coursePage);
    server = await serveFolder(folder);
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
    fs.rmSync(folder, { recursive: true, force: true });
  });

  test('no focus taken at load; keys reach the lab after a click on its picture', async () => {
    const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
    try {
      const page = await context.newPage();
      const problems = [];
      page.on('pageerror', (error) => problems.push(error.message));
      await page.goto(server.url + 'course.html');
      const lab = page.frameLocator('#lab');
      const frame = page.frame({ url: /vantrel\.html/ });
      await frame.waitForFunction(() => document.body.dataset.state === 'running');
      await frame.waitForFunction(() => Number(document.getElementById('vantrel').dataset.frames) >= 1);
      assert.equal(await page.evaluate(() => document.activeElement.id), '',
                   'the course page lost its focus to the lab');
      assert.equal(await frame.evaluate(() => document.hasFocus()), false);

      // The student types an answer and scrolls: all the course page's.
      await page.focus('#answer');
      await page.keyboard.type('w2h');
      assert.equal(await page.inputValue('#answer'), 'w2h');
      await page.locator('body').click({ position: { x: 5, y: 5 } });
      await page.keyboard.press('PageDown');
      await page.waitForFunction(() => window.scrollY > 0);
      await settle(frame.page());
      assert.equal(await frame.evaluate(() => location.hash), '', 'the lab took keys it was not given');

      // A click on the picture gives the lab the keys.
      await lab.locator('#vantrel').click();
      await page.keyboard.press('w');
      await frame.waitForFunction(() => location.hash === '#wireframeMode=0');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test("the folder's own address opens the page with its link's state", async () => {
    const context = await browser.newContext();
    try {
      const page = await context.newPage();
      await page.goto(server.url + '#wireframeMode=0&GL_NORMALIZE=0');
      await page.waitForFunction(() => document.body.dataset.state === 'running');
      assert.match(page.url(), /\/vantrel\.html#wireframeMode=0&GL_NORMALIZE=0$/);
      assert.equal(await page.evaluate(() => document.querySelector('#lab-alert').hidden), true);
    } finally {
      await context.close();
    }
  });
});
