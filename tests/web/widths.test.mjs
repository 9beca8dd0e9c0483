// The page at the widths learners read it at, a phone's to a wide desktop's:
// no sideways scroll, with the panel open and a pixel explained; the
// picture at 640 by 360 where that fits, as the golden pictures and course
// pages have it, and at the page's width where it does not; the size
// control offers only the sizes that fit; the explanation beside the
// picture where there is room, its first line in view at 1366 by 768, and
// nothing on the page moves as it fills.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, press, settle } from './harness.mjs';
import { violationsOf } from './axe.mjs';

const withPage = browserForTests();

// [width, the picture's CSS width, the sizes offered, the layout]
const widths = [
  [320, 288, ['fit'], 'one'],
  [390, 358, ['fit'], 'one'],
  [768, 640, ['1', 'fit'], 'one'],
  [1000, 640, ['1', '1.5', 'fit'], 'two'],
  [1366, 640, ['1', '1.5', '2', 'fit'], 'three'],
  [1920, 640, ['1', '1.5', '2', 'fit'], 'three'],
];

// Where the page's parts are, in the page's own coordinates.
const boxesOf = (page) => page.evaluate(() => Object.fromEntries(
  ['#vantrel', '#view', '#explain-section', '#lab', '#keys', '#lab-fold-figure', 'main > h2']
    .map((selector) => {
      const box = document.querySelector(selector).getBoundingClientRect();
      return [selector, [box.left + scrollX, box.top + scrollY, box.width, box.height]];
    })));

// A click on the picture, explained (explain.js answers on the pointer's
// release).
async function explainAt(page, x, y) {
  await page.click('#vantrel', { position: { x, y } });
  await page.waitForFunction(() => document.getElementById('explain').dataset.rgb !== undefined);
}

describe('every width', () => {
  for (const [width, pictureWidth, offered, layout] of widths) {
    test(`at ${width} px: no sideways scroll, the picture ${pictureWidth} wide, laid out in ${layout}`,
         async () => {
      await withPage({ viewport: { width, height: 800 } }, async ({ page, problems }) => {
        const seen = await page.evaluate(() => ({
          scrollWidth: document.documentElement.scrollWidth,
          innerWidth: window.innerWidth,
          picture: document.getElementById('vantrel').getBoundingClientRect().toJSON(),
          offered: [...document.getElementById('size').options]
            .filter((option) => !option.disabled).map((option) => option.value),
        }));
        assert.ok(seen.scrollWidth <= seen.innerWidth,
                  `scrolls sideways: ${seen.scrollWidth} wide in ${seen.innerWidth}`);
        assert.equal(seen.picture.width, pictureWidth);
        assert.equal(seen.picture.height, Math.round((pictureWidth * 360) / 640));
        assert.ok(seen.picture.right <= width, `the picture ends at ${seen.picture.right}`);
        assert.deepEqual(seen.offered, offered);
        assert.equal(await page.$eval('#lab-layout', (box) => box.dataset.layout), layout);

        // The panel open, a pixel explained: still no sideways scroll, and
        // nothing moved.
        assert.equal(await page.$$eval('#lab .fold[aria-expanded="false"]', (all) => all.length), 0);
        const before = await boxesOf(page);
        await explainAt(page, (pictureWidth * 420) / 640, (pictureWidth * 222) / 640);  // the cap, or the cone's top
        const after = await page.evaluate(() => {
          const table = document.getElementById('explain-table');
          return {
            scrollWidth: document.documentElement.scrollWidth,
            object: document.getElementById('explain').dataset.object,
            filled: document.getElementById('explain').textContent.length,
            // The table within its box, and the box within the section.
            table: [table.scrollWidth, table.parentElement.clientWidth,
                    table.parentElement.scrollWidth, table.parentElement.parentElement.clientWidth],
            caption: table.caption.textContent.length,
            columns: [...table.querySelectorAll('thead th[scope="col"]')].map((th) => th.textContent),
          };
        });
        assert.match(after.object, /^(cap|cone)$/);
        assert.ok(after.filled > 500, `the explanation is ${after.filled} characters`);
        assert.ok(after.scrollWidth <= width, `scrolls sideways explained: ${after.scrollWidth}`);
        const [tableWidth, boxWidth, boxScroll, detailsWidth] = after.table;
        assert.ok(tableWidth <= boxWidth && boxScroll <= boxWidth && boxWidth <= detailsWidth,
                  `the table scrolls sideways: ${after.table}`);
        assert.ok(after.caption > 50);
        assert.equal(after.columns.length, 6);
        assert.deepEqual(await boxesOf(page), before, 'the explanation moved the page');
        assert.deepEqual(problems, []);
      });
    });
  }

  test('at 1366 by 768, a click: the picture and the explanation\'s first line in view, beside it',
       async () => {
    await withPage({ viewport: { width: 1366, height: 768 } }, async ({ page, problems }) => {
      const before = await boxesOf(page);
      await explainAt(page, 420, 222);
      const inView = () => page.evaluate(() => {
        const within = (box) => box.top >= 0 && box.left >= 0 && box.bottom <= innerHeight &&
          box.right <= innerWidth;
        const lines = document.createRange();
        lines.selectNodeContents(document.getElementById('explain'));
        const first = lines.getClientRects()[0];
        const picture = document.getElementById('vantrel').getBoundingClientRect();
        return {
          picture: within(picture),
          firstLine: first !== undefined && first.height > 0 && within(first),
          beside: first.left >= picture.right,
        };
      });
      assert.deepEqual(await inView(), { picture: true, firstLine: true, beside: true });
      assert.deepEqual(await boxesOf(page), before);
      // A key changes the state: explained again, where it was.
      const said = await page.$eval('#explain', (explain) => explain.textContent);
      await page.focus('#vantrel');
      await press(page, ['2']);
      await page.waitForFunction((old) => document.getElementById('explain').textContent !== old, said);
      await settle(page);
      assert.deepEqual(await inView(), { picture: true, firstLine: true, beside: true });
      // The key's change is marked in the panel, whose rows may move; the
      // page's parts stay.
      const parts = (boxes) => ({ ...boxes, '#lab-fold-figure': null });
      assert.deepEqual(parts(await boxesOf(page)), parts(before));
      assert.deepEqual(problems, []);
    });
  });

  // In a box too narrow for its columns the table's rows are stacked, each
  // cell under its term with its column's name; to Chromium's screen
  // reader it is a table still, its caption and headers in it.
  test('at 390 px the table stacked: a table to the screen reader, each cell named by its column',
       async () => {
    await withPage({ viewport: { width: 390, height: 800 } }, async ({ page, context, problems }) => {
      await explainAt(page, (358 * 420) / 640, (358 * 222) / 640);
      const shown = await page.evaluate(() => {
        const cells = [...document.querySelectorAll('#explain-table tbody tr')]
          .find((tr) => tr.cells[0].textContent.endsWith('diffuse')).cells;
        return {
          display: getComputedStyle(cells[1]).display,
          said: [...cells].slice(1).map((cell) => getComputedStyle(cell, '::before').content),
          head: document.querySelector('#explain-table thead').getBoundingClientRect().height,
        };
      });
      assert.equal(shown.display, 'block');
      assert.deepEqual(shown.said.map((content) => content.replace(/ \/ ""$/, '')),
                       ['"Light: "', '"× Material: "', '"× Factor: "', '"= Product: "',
                        '"Adds to the sum: "']);
      assert.ok(shown.head <= 1, 'the header row shown');
      const cdp = await context.newCDPSession(page);
      const { nodes } = await cdp.send('Accessibility.getFullAXTree');
      const count = {};
      for (const node of nodes) count[node.role?.value] = (count[node.role?.value] ?? 0) + 1;
      const rows = await page.$$eval('#explain-table tr', (all) => all.length);
      const cells = await page.$$eval('#explain-table td', (all) => all.length);
      assert.deepEqual([count.table, count.columnheader, count.row, count.cell],
                       [1, 6, rows, cells]);
      assert.equal(count.rowheader, rows - 1);
      assert.ok(nodes.some((node) => node.role?.value === 'caption' ||
                           (node.role?.value === 'table' && node.name?.value.startsWith('At this point'))),
                'the caption');
      assert.deepEqual(await violationsOf(page), []);
      assert.deepEqual(problems, []);
    });
  });

  test('a window that narrows takes the sizes that no longer fit off the list', async () => {
    await withPage({ viewport: { width: 1366, height: 800 } }, async ({ page }) => {
      await page.setViewportSize({ width: 700, height: 800 });
      await page.waitForFunction(() => document.querySelector('#size option[value="1.5"]').disabled);
      assert.equal(await page.inputValue('#size'), '1');
    });
  });

  // A learner's sequence: a larger size picked, the window narrowed past it
  // and past the smallest, then widened again: the picture always the
  // largest size that fits, the control and its note saying which, and the
  // size picked given back once it fits.
  test('size 1.5, the window narrowed to 700 and 390 px, then widened: the size that fits, then 1.5',
       async () => {
    await withPage({ viewport: { width: 1366, height: 800 } }, async ({ page, problems }) => {
      await page.selectOption('#size', '1.5');
      const seen = () => page.evaluate(() => ({
        size: document.getElementById('size').value,
        note: document.getElementById('size-note').textContent,
        picture: document.getElementById('vantrel').getBoundingClientRect().width,
        buffer: document.getElementById('vantrel').width / devicePixelRatio,
        sideways: document.documentElement.scrollWidth - innerWidth,
      }));
      const steps = [
        [1366, { size: '1.5', note: '', picture: 960, buffer: 960, sideways: 0 }],
        [700, { size: '1', note: '960 × 540 does not fit the window: 640 × 360 until it does.',
          picture: 640, buffer: 640, sideways: 0 }],
        [390, { size: 'fit', note: "960 × 540 does not fit the window: the page's width until it does.",
          picture: 358, buffer: 358, sideways: 0 }],
        [320, { size: 'fit', note: "960 × 540 does not fit the window: the page's width until it does.",
          picture: 288, buffer: 288, sideways: 0 }],
        [1000, { size: '1.5', note: '', picture: 960, buffer: 960, sideways: 0 }],
      ];
      for (const [width, expected] of steps) {
        await page.setViewportSize({ width, height: 800 });
        // The window's resize is handled before the frames that follow it.
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        await settle(page);
        assert.deepEqual(await seen(), expected, `at ${width}`);
      }
      // Picked again, the note goes; a size the window has room for stays.
      await page.setViewportSize({ width: 700, height: 800 });
      await page.waitForFunction(() => document.getElementById('size').value === '1');
      await page.selectOption('#size', 'fit');
      await page.setViewportSize({ width: 1366, height: 800 });
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      await settle(page);
      assert.deepEqual(await seen(), { size: 'fit', note: '', picture: 1334, buffer: 1334, sideways: 0 });
      assert.deepEqual(problems, []);
    });
  });
});
