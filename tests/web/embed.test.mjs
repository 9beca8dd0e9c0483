// The page in a course page's frame, as a course embeds it, framed as it is
// or with embed=1 in its link: it takes no focus at load, so the student's
// keys stay the course page's (typing, Page Down); once the picture is
// clicked, the keys reach the lab. It is laid out compact, the panel
// folded, and in an 800 px column nothing overlaps and nothing says
// "beside" of what is below. And the folder of vantrel-web.zip on a static
// host: its own address, with a link's state, opens the page in that state.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, openPage, pagePath, pageUrl, repository, serveFolder, settle } from './harness.mjs';

// A course page: a question to answer above the lab, text below it to
// scroll to; the lab framed at `src`.
const coursePageOf = (src) => `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>A course page</title></head>
<body>
  <h1>Lighting, week 3</h1>
  <label>Your answer <input id="answer"></label>
  <iframe id="lab" src="${src}" title="Vantrel's lighting lab" width="800" height="700"></iframe>
  <div style="height: 3000px">What the lab shows, and why.</div>
</body></html>`;

// Boxes that overlap, among the visible children of each of the page's
// blocks: the columns, the picture's column, the panel and its groups, the
// keys.
function overlapsIn() {
  const found = [];
  for (const parent of document.querySelectorAll('#lab-layout, #view, #lab, #lab fieldset, #keys')) {
    const boxes = [...parent.children]
      .filter((child) => child.getClientRects().length > 0)
      .map((child) => [child, child.getBoundingClientRect()])
      .filter(([, box]) => box.width > 0 && box.height > 0);
    for (let i = 0; i < boxes.length; ++i) {
      for (let j = i + 1; j < boxes.length; ++j) {
        const [a, p] = boxes[i];
        const [b, q] = boxes[j];
        if (p.left < q.right - 0.5 && q.left < p.right - 0.5 && p.top < q.bottom - 0.5 &&
            q.top < p.bottom - 0.5) {
          found.push(`${a.id || a.tagName} and ${b.id || b.tagName} in ${parent.id || parent.tagName}`);
        }
      }
    }
  }
  return found;
}

describe('in a course page', () => {
  let folder;
  let server;
  let browser;
  before(async () => {
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vantrel-course-'));
    fs.copyFileSync(pagePath, path.join(folder, 'vantrel.html'));
    fs.copyFileSync(path.join(repository, 'web/index.html'), path.join(folder, 'index.html'));
    fs.writeFileSync(path.join(folder, 'course.html'), coursePageOf('vantrel.html'));
    fs.writeFileSync(path.join(folder, 'course-embed.html'),
                     coursePageOf('vantrel.html#embed=1&wireframeMode=0'));
    server = await serveFolder(folder);
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
    fs.rmSync(folder, { recursive: true, force: true });
  });

  // [the course page, the link the lab opens with]
  const coursePages = [['course.html', ''], ['course-embed.html', '#wireframeMode=0&embed=1']];
  for (const [course, link] of coursePages) {
    test(`${course}: no focus taken at load; keys reach the lab after a click on its picture`,
         async () => {
      const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
      try {
        const page = await context.newPage();
        const problems = [];
        page.on('pageerror', (error) => problems.push(error.message));
        await page.goto(server.url + course);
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
        // Page Down is the course page's: its keydown reaches the course
        // page's body and nothing cancels it. The scroll that follows is
        // Chromium's own and, under a heavily loaded machine, was once lost
        // (the key had reached the course page, the lab had not moved): so
        // the key is pressed again, up to three times, while the page has
        // not scrolled.
        await page.evaluate(() => {
          window.keysSeen = [];
          window.addEventListener('keydown', (event) => window.keysSeen.push(
            `${event.key} on ${event.target.tagName}${event.defaultPrevented ? ', cancelled' : ''}`));
        });
        await page.locator('body').click({ position: { x: 5, y: 5 } });
        for (let presses = 1; ; ++presses) {
          await page.keyboard.press('PageDown');
          const scrolled = await page.waitForFunction(() => window.scrollY > 0, null, { timeout: 5000 })
            .then(() => true, () => false);
          if (scrolled) break;
          if (presses === 3) {
            const seen = await page.evaluate(() => ({
              keys: window.keysSeen,
              focused: document.activeElement.tagName,
              labFocused: document.getElementById('lab').contentDocument.hasFocus(),
            }));
            assert.fail(`Page Down did not scroll the course page: ${JSON.stringify(seen)}`);
          }
        }
        assert.ok(await page.evaluate(() => window.keysSeen.every((key) => key === 'PageDown on BODY')),
                  await page.evaluate(() => window.keysSeen.join('; ')));
        await settle(frame.page());
        assert.equal(await frame.evaluate(() => location.hash), link,
                     'the lab took keys it was not given');

        // A click on the picture gives the lab the keys; embed=1 stays in
        // the link.
        await lab.locator('#vantrel').click();
        await page.keyboard.press('s');
        const after = link === '' ? '#smoothShading=0' : '#wireframeMode=0&smoothShading=0&embed=1';
        await frame.waitForFunction((expected) => location.hash === expected, after);
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }

  test('in an 800 px column: compact, the panel folded, nothing overlapping, no "beside"', async () => {
    const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
    try {
      const page = await context.newPage();
      await page.goto(server.url + 'course-embed.html');
      const frame = page.frame({ url: /vantrel\.html/ });
      await frame.waitForFunction(() => document.body.dataset.state === 'running');
      const lab = page.frameLocator('#lab');
      const seen = async () => frame.evaluate(() => ({
        embedded: document.body.hasAttribute('data-embedded'),
        layout: document.getElementById('lab-layout').dataset.layout,
        folded: [...document.querySelectorAll('#lab .fold')]
          .map((fold) => fold.getAttribute('aria-expanded')),
        intro: document.getElementById('intro').getClientRects().length > 0,
        scrollWidth: document.documentElement.scrollWidth,
        innerWidth,
        // The words of the picture, the explanation and the panel, which
        // the compact layout stacks.
        beside: document.getElementById('lab-layout').innerText.match(/[^.]*\bbeside\b[^.]*/gi) ?? [],
      }));
      const compact = await seen();
      assert.equal(compact.embedded, true);
      assert.equal(compact.layout, 'one');
      assert.equal(compact.folded.length, 9);
      assert.ok(compact.folded.every((expanded) => expanded === 'false'), compact.folded.join());
      assert.equal(compact.intro, false);
      assert.ok(compact.scrollWidth <= compact.innerWidth, `${compact.scrollWidth} wide`);
      assert.deepEqual(compact.beside, []);
      assert.deepEqual(await frame.evaluate(overlapsIn), []);
      // The picture, then its buttons, then the panel, each under the one
      // before.
      const tops = await frame.evaluate(() => ['#vantrel', '#keys', '#explain-section', '#lab']
        .map((selector) => document.querySelector(selector).getBoundingClientRect().top));
      assert.deepEqual([...tops].sort((a, b) => a - b), tops);

      // A pixel explained and a group unfolded: still nothing overlaps.
      await lab.locator('#vantrel').click({ position: { x: 420, y: 222 } });
      await lab.locator('#lab-fold-GL_LIGHT1').click();
      await frame.waitForFunction(() => document.getElementById('explain').dataset.rgb !== undefined);
      const open = await seen();
      assert.equal(open.folded.filter((expanded) => expanded === 'true').length, 1);
      assert.ok(open.scrollWidth <= open.innerWidth, `${open.scrollWidth} wide`);
      assert.deepEqual(open.beside, []);
      assert.deepEqual(await frame.evaluate(overlapsIn), []);
    } finally {
      await context.close();
    }
  });

  test('embed=1 in a page of its own: no keys taken until it is clicked; Reset keeps embed=1',
       async () => {
    const opened = await openPage(browser, { url: `${pageUrl}#embed=1` });
    try {
      const { page, problems } = opened;
      assert.equal(await page.evaluate(() => document.activeElement === document.body), true);
      await page.keyboard.press('w');
      await page.keyboard.press('ArrowLeft');
      await settle(page);
      assert.equal(await page.evaluate(() => location.hash), '#embed=1');
      await page.click('#vantrel');
      await page.keyboard.press('w');
      await page.waitForFunction(() => location.hash === '#wireframeMode=0&embed=1');
      await page.click('#lab-reset');
      assert.equal(await page.evaluate(() => location.hash), '#embed=1');
      // A link opened later keeps it too: the page keeps its layout.
      await page.evaluate(() => { location.hash = 'cap.GL_SHININESS=7'; });
      await page.waitForFunction(() => location.hash === '#embed=1&cap.GL_SHININESS=7');
      assert.equal(await page.evaluate(() => document.body.hasAttribute('data-embedded')), true);
      assert.deepEqual(problems, []);
    } finally {
      await opened.context.close();
    }
  });

  test('embed=1 with a lesson: folded but for the group of the controls the lesson marks', async () => {
    const opened = await openPage(browser, { url: `${pageUrl}#embed=1&lesson=spotlight` });
    try {
      const seen = await opened.page.evaluate(() => ({
        open: [...document.querySelectorAll('#lab .fold[aria-expanded="true"]')]
          .map((fold) => fold.closest('fieldset').dataset.group),
        marked: [...document.querySelectorAll('#lab fieldset')]
          .filter((group) => group.querySelector('[data-lesson-mark]'))
          .map((group) => group.dataset.group),
      }));
      assert.ok(seen.marked.includes('GL_LIGHT1'), seen.marked.join());
      assert.ok(seen.marked.length < 9);
      assert.deepEqual(seen.open, seen.marked);
      assert.match(await opened.page.evaluate(() => location.hash), /&embed=1&/);
      assert.deepEqual(opened.problems, []);
    } finally {
      await opened.context.close();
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
