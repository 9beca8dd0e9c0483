// A pixel explained from anything that points: a tap on a touch screen, a
// click, and the keyboard's cross-hair reached by Tab alone; a drag
// explains nothing. The point explained is marked on the picture and
// explained again, at the same place, after a key changes the state. And
// from deep in the panel, a button gives the picture its keys.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, pageUrl, press, settle } from './harness.mjs';
import { canvasPicture } from './pictures.mjs';
import { markAt } from './explain-mark.mjs';

const withPage = browserForTests();

const explained = (page) =>
  page.$eval('#explain', (e) => ({ object: e.dataset.object, rgb: e.dataset.rgb, text: e.textContent }));

// The canvas's pixel at (x, y) of its CSS pixels. The mark around a point
// explained leaves the pixel itself in view.
async function shownAt(page, x, y) {
  const picture = await canvasPicture(page);
  const i = (y * picture.width + x) * 4;
  return [0, 1, 2].map((k) => picture.data[i + k]);
}

function assertExplainsShown(what, rgb, shown) {
  const levels = rgb.split(',').map(Number);
  for (let k = 0; k < 3; ++k) {
    assert.ok(Math.abs(levels[k] - shown[k]) <= 1, `${what}: explained ${levels}, shown ${shown}`);
  }
}

// Waits until the explanation was worked out again after a change.
const explainedAgain = (page, before) =>
  page.waitForFunction((rgb) => document.getElementById('explain').dataset.rgb !== rgb, before);

const url = `${pageUrl}#wireframeMode=0&perPixel=1`;
const cap = { x: 420, y: 222 };  // in CSS pixels of the 640 by 360 canvas

describe('explain from anything that points', () => {
  test('a tap explains the pixel under it, as a click does, and marks it', async () => {
    let clicked = null;
    await withPage({ url }, async ({ page }) => {
      await page.click('#vantrel', { position: cap });
      clicked = await explained(page);
    });
    await withPage({ url, hasTouch: true }, async ({ page, problems }) => {
      const box = await page.locator('#vantrel').boundingBox();
      await page.touchscreen.tap(box.x + cap.x, box.y + cap.y);
      const tapped = await explained(page);
      assert.equal(tapped.object, 'cap');
      assert.deepEqual(tapped, clicked);
      const at = await markAt(page);
      assert.ok(at && Math.abs(at.x - cap.x) <= 1 && Math.abs(at.y - cap.y) <= 1,
                `the mark at ${JSON.stringify(at)}`);
      assert.deepEqual(problems, []);
    });
  });

  test('a drag explains nothing', async () => {
    await withPage({ url }, async ({ page }) => {
      const before = await explained(page);
      const box = await page.locator('#vantrel').boundingBox();
      await page.mouse.move(box.x + cap.x, box.y + cap.y);
      await page.mouse.down();
      await page.mouse.move(box.x + cap.x + 60, box.y + cap.y + 20, { steps: 5 });
      await page.mouse.up();
      await settle(page);
      assert.deepEqual(await explained(page), before);
      assert.equal(await markAt(page), null);
    });
  });

  test('from Tab alone: the cross-hair moved by the arrows, Enter explains, Escape gives the arrows back', async () => {
    await withPage({ url }, async ({ page, problems }) => {
      await page.focus('#vantrel');
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'explain-point');
      await page.keyboard.press('Enter');
      assert.equal(await page.getAttribute('#explain-point', 'aria-pressed'), 'true');
      assert.deepEqual(await markAt(page), { x: 320, y: 180 });
      // From the middle to the cap: 100 right, 42 down, in steps of 8 and 1.
      const link = await page.evaluate(() => location.hash);
      for (let k = 0; k < 12; ++k) await page.keyboard.press('ArrowRight');
      for (let k = 0; k < 4; ++k) await page.keyboard.press('Shift+ArrowRight');
      for (let k = 0; k < 5; ++k) await page.keyboard.press('ArrowDown');
      for (let k = 0; k < 2; ++k) await page.keyboard.press('Shift+ArrowDown');
      await settle(page);
      assert.equal(await page.evaluate(() => location.hash), link, 'the arrows turned the view');
      assert.deepEqual(await markAt(page), cap);
      await page.keyboard.press('Enter');
      const byKeys = await explained(page);
      assert.equal(byKeys.object, 'cap');
      assertExplainsShown('by the keys', byKeys.rgb, await shownAt(page, cap.x, cap.y));
      assert.equal(await page.getAttribute('#explain-point', 'aria-pressed'), 'true');

      await page.keyboard.press('Escape');
      assert.equal(await page.getAttribute('#explain-point', 'aria-pressed'), 'false');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'vantrel');
      assert.equal(await page.evaluate(() => document.body.dataset.state), 'running',
                   'Escape on the cross-hair ended the program');
      await press(page, ['ArrowLeft']);
      assert.match(await page.evaluate(() => location.hash), /azimuth=/);
      assert.deepEqual(problems, []);
    });
  });

  test('Tab leaves the cross-hair for the next control', async () => {
    await withPage({ url }, async ({ page }) => {
      await page.focus('#explain-point');
      await page.keyboard.press('Enter');
      await page.keyboard.press('Tab');
      assert.equal(await page.getAttribute('#explain-point', 'aria-pressed'), 'false');
      assert.notEqual(await page.evaluate(() => document.activeElement.id), 'explain-point');
    });
  });

  test('after a key, the same point is explained again for the new state', async () => {
    await withPage({ url }, async ({ page, problems }) => {
      await page.click('#vantrel', { position: cap });
      const before = await explained(page);
      await page.focus('#vantrel');
      await press(page, ['2']);  // the white light off: the cap darker
      await explainedAgain(page, before.rgb);
      const after = await explained(page);
      assert.equal(after.object, 'cap');
      assert.notEqual(after.text, before.text);
      assertExplainsShown('after 2', after.rgb, await shownAt(page, cap.x, cap.y));
      // Resized, the point stays where it is on the scene.
      await page.selectOption('#size', '1.5');
      await explainedAgain(page, after.rgb).catch(() => {});
      await settle(page);
      const at = await markAt(page);
      assert.ok(Math.abs(at.x - 1.5 * cap.x) <= 2 && Math.abs(at.y - 1.5 * cap.y) <= 2,
                `the mark at ${JSON.stringify(at)} once half as large again`);
      assert.equal((await explained(page)).object, 'cap');
      assert.deepEqual(problems, []);
    });
  });
});

describe('back to the picture', () => {
  test('from deep in the panel by its button: the picture has the keys again', async () => {
    await withPage({}, async ({ page, problems }) => {
      await page.focus('#lab [data-name="GL_LIGHT2.GL_SPOT_CUTOFF"]');
      await page.keyboard.press('Shift+Tab');
      await page.click('#lab-to-picture');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'vantrel');
      await press(page, ['w']);
      assert.equal(await page.evaluate(() => location.hash), '#wireframeMode=0');
      assert.deepEqual(problems, []);
    });
  });
});

// The explanation's words as the page lays them out: a one-line summary,
// which alone the live region reads out, then the terms as a table a
// screen reader can walk, each row headed by its term; read back against
// the link's values and the program's own text.
const tableOf = (page) =>
  page.evaluate(() => {
    const table = document.getElementById('explain-table');
    const rows = [...table.querySelectorAll('tbody tr, tfoot tr')].map((tr) => ({
      header: tr.cells[0].tagName === 'TH' && tr.cells[0].scope === 'row',
      term: tr.cells[0].textContent,
      cells: [...tr.cells].slice(1).map((td) => td.textContent),
      spans: [...tr.cells].slice(1).map((td) => td.colSpan),
      foot: tr.parentElement.tagName === 'TFOOT',
    }));
    const columns = [...table.querySelectorAll('thead th')].map((th) => ({ scope: th.scope, text: th.textContent }));
    return {
      caption: table.caption ? table.caption.textContent : null,
      columns,
      rows,
      lines: [...document.querySelectorAll('#explain-lines p')].map((p) => p.textContent),
      notes: [...document.querySelectorAll('#explain-notes p')].map((p) => p.textContent),
      summary: document.getElementById('explain-summary').textContent,
    };
  });

// The channels of a cell "(r, g, b)" added up, for which term adds most.
function weightOf(cell) {
  const m = cell.match(/^\((.*)\)$/);
  if (!m) return null;
  return m[1].split(', ').map((v) => (v === 'infinite' ? Infinity : v === 'not a number' ? 0 : Number(v)))
    .reduce((a, b) => a + b, 0);
}

// How the summary names a row's term.
function namedAs(term) {
  if (term === 'emission') return 'mostly its own emission';
  if (term === 'global ambient') return 'mostly the global ambient';
  const [light, name] = term.split(' ');
  return `'s ${name} (${light})`;
}

function assertSummaryNamesTheLargest(what, t) {
  let largest = null;
  let most = 0;
  for (const row of t.rows) {
    const weight = row.cells.length === 5 ? weightOf(row.cells[4]) : null;
    if (weight !== null && weight > most) {
      most = weight;
      largest = row.term;
    }
  }
  assert.ok(largest, `${what}: nothing adds anything`);
  assert.ok(t.summary.includes(namedAs(largest)), `${what}: the summary "${t.summary}" does not name ${largest}`);
}

const rowNamed = (t, term) => t.rows.find((row) => row.term === term);

describe('the explanation in words', () => {
  const link = 'wireframeMode=0&perPixel=1&GL_LIGHT1.GL_DIFFUSE=0.3,0.6,0.9,1&' +
    'GL_LIGHT1.GL_SPECULAR=0.5,0.25,0.125,1&cap.GL_DIFFUSE=0.7,0.5,0.25,1&cap.GL_SHININESS=12';

  test('a summary first, the live region alone; then the terms as a table with its header, each factor the link\'s', async () => {
    await withPage({ url: `${pageUrl}#${link}` }, async ({ page, problems }) => {
      await page.click('#vantrel', { position: cap });
      const t = await tableOf(page);
      // The live region is the summary and nothing else: one line, not
      // the whole table.
      const live = await page.$$eval('#explain-section [aria-live]', (all) => all.map((e) => e.id));
      assert.deepEqual(live, ['explain-summary']);
      assert.match(t.summary, /^The cap, lit per pixel: rgb \d+,\d+,\d+, mostly /);
      assert.ok(!t.summary.includes('\n') && t.summary.length < 160, t.summary);
      assert.equal((await explained(page)).rgb, t.summary.match(/rgb (\d+,\d+,\d+)/)[1]);
      // A real table: its caption, a header row of column headers, each row
      // headed by its term, the sum its foot.
      assert.match(t.caption, /the cap's material/);
      assert.deepEqual(t.columns.map((c) => c.text),
                       ['Term', 'Light', '× Material', '× Factor', '= Product', 'Adds to the sum']);
      assert.ok(t.columns.every((c) => c.scope === 'col'));
      assert.ok(t.rows.every((row) => row.header), 'a row without its term as its header');
      assert.ok(t.rows.every((row) => row.spans.reduce((a, b) => a + b, 0) === 5), 'a row that does not fill the table');
      assert.deepEqual(t.rows.filter((row) => row.foot).map((row) => row.term), ['sum']);
      assertSummaryNamesTheLargest('the cap', t);
      // Both factors, as the link has them, and the shininess.
      const diffuse = rowNamed(t, 'GL_LIGHT1 diffuse');
      assert.equal(diffuse.cells[0], '(0.3, 0.6, 0.9)');
      assert.equal(diffuse.cells[1], '(0.7, 0.5, 0.25)');
      assert.match(diffuse.cells[2], /^N\.L /);
      const specular = rowNamed(t, 'GL_LIGHT1 specular');
      assert.equal(specular.cells[0], '(0.5, 0.25, 0.125)');
      assert.equal(specular.cells[1], '(1, 1, 1)');
      assert.match(specular.cells[2], /^N\.H [\d.]+ to the shininess 12: /);
      // The table holds the program's text, row for row, cell for cell.
      const answer = await page.evaluate((at) => {
        const canvas = document.getElementById('vantrel');
        return JSON.parse(Module.UTF8ToString(Module._vantrelExplainPixel(at.x, canvas.height - 1 - at.y)));
      }, cap);
      const lines = answer.text.split('\n');
      assert.equal(lines[0], t.summary);
      assert.deepEqual(lines.slice(1, 1 + t.lines.length), t.lines);
      assert.equal(lines[1 + t.lines.length], `${t.caption}:`);
      t.rows.forEach((row, k) => {
        const line = lines[2 + t.lines.length + k];
        assert.ok(line.startsWith(`${row.term}: `), `${line} is not the row of ${row.term}`);
        let at = 0;
        for (const cell of row.cells) {
          const found = line.indexOf(cell, at);
          assert.ok(found >= 0, `the line "${line}" does not hold "${cell}" in order`);
          at = found + cell.length;
        }
      });
      assert.deepEqual(lines.slice(2 + t.lines.length + t.rows.length, -1), t.notes);
      assert.deepEqual(problems, []);
    });
  });

  // The states whose numbers need words: a spot that keeps the light off,
  // a back face lit from behind, a light at 1e20 and one with no fall-off.
  const states = [
    ['a spot of cutoff 0', 'wireframeMode=0&perPixel=1&GL_LIGHT1.GL_SPOT_CUTOFF=0', cap, (t) => {
      const reach = rowNamed(t, 'GL_LIGHT1, the white light');
      assert.match(reach.cells[0], /spot 0: [\d.]+° off its axis, outside its cutoff of 0°, so this light does not reach it/);
      assert.equal(reach.cells[1], '× 0');
      assert.equal(rowNamed(t, 'GL_LIGHT1 diffuse').cells[4], '(0, 0, 0)');
    }],
    ['a back face, two-sided',
     'wireframeMode=0&perPixel=1&elevation=-30&GL_LIGHT_MODEL_TWO_SIDE=1&GL_LIGHT1.GL_POSITION=0,-3,0,1',
     { x: 330, y: 250 }, (t) => {
       assert.match(t.lines.join('\n'), /back face: lit with its normal reversed/);
     }],
    ['a light at 1e20', 'wireframeMode=0&perPixel=1&elevation=30&GL_LIGHT1.GL_POSITION=1e20,0,0,1',
     { x: 320, y: 305 }, (t) => {
       assert.match(rowNamed(t, 'GL_LIGHT1, the white light').cells[0], /at distance 1e\+20/);
     }],
    ['no fall-off at all', 'wireframeMode=0&perPixel=1&GL_LIGHT1.GL_CONSTANT_ATTENUATION=0', cap, (t) => {
      const reach = rowNamed(t, 'GL_LIGHT1, the white light');
      assert.match(reach.cells[0], /every attenuation factor is 0/);
      assert.match(t.summary, /every channel clamped at 1/);
    }],
  ];
  for (const [name, stateLink, at, check] of states) {
    test(`${name}: said in words`, async () => {
      await withPage({ url: `${pageUrl}#${stateLink}` }, async ({ page, problems }) => {
        await page.click('#vantrel', { position: at });
        const t = await tableOf(page);
        assert.ok(t.rows.length > 0, `${name}: no table for ${t.summary}`);
        check(t);
        assertSummaryNamesTheLargest(name, t);
        assert.deepEqual(problems, []);
      });
    });
  }

  test('a learner\'s sequence: explain, change a value in the panel, press a key; the summary and the table follow', async () => {
    await withPage({ url: `${pageUrl}#wireframeMode=0&perPixel=1` }, async ({ page, problems }) => {
      await page.click('#vantrel', { position: cap });
      const first = await tableOf(page);
      assert.equal(rowNamed(first, 'GL_LIGHT1 ambient').cells[0], '(1, 1, 1)');
      assert.match(first.summary, /mostly the white light's ambient \(GL_LIGHT1\)/);

      // The white light made dark red in the panel.
      for (const [index, value] of [[0, '0.25'], [1, '0'], [2, '0']]) {
        for (const item of ['GL_LIGHT1.GL_AMBIENT', 'GL_LIGHT1.GL_DIFFUSE']) {
          const field = page.locator(`#lab [data-name="${item}"][data-index="${index}"]`);
          await field.fill(value);
          await field.press('Enter');
        }
      }
      // Each value typed is explained again once the frames pause: wait for
      // the last of them.
      await page.waitForFunction(() => ['GL_LIGHT1 ambient', 'GL_LIGHT1 diffuse'].every((term) =>
        [...document.querySelectorAll('#explain-table tr')].some((tr) =>
          tr.cells[0].textContent === term && tr.cells[1].textContent === '(0.25, 0, 0)')));
      const second = await tableOf(page);
      assert.equal(rowNamed(second, 'GL_LIGHT1 ambient').cells[0], '(0.25, 0, 0)');
      assert.equal(rowNamed(second, 'GL_LIGHT1 diffuse').cells[0], '(0.25, 0, 0)');
      assert.ok(rowNamed(second, 'GL_LIGHT1, the red light'), 'the light is named by its new colour');
      assertSummaryNamesTheLargest('after the panel', second);
      assert.notEqual(second.summary, first.summary);

      // Key 1: the red light off, its rows gone, the summary after them.
      await page.focus('#vantrel');
      await press(page, ['1']);
      await page.waitForFunction(() => !document.getElementById('explain-table').textContent.includes('GL_LIGHT0'));
      const third = await tableOf(page);
      assert.equal(rowNamed(third, 'GL_LIGHT0 ambient'), undefined);
      assert.ok(!third.summary.includes('GL_LIGHT0'), third.summary);
      assertSummaryNamesTheLargest('after the key', third);
      assertExplainsShown('after the key', (await explained(page)).rgb, await shownAt(page, cap.x, cap.y));
      assert.deepEqual(problems, []);
    });
  });

  test('the background: a summary, and no table where there are no terms', async () => {
    await withPage({ url: `${pageUrl}#wireframeMode=0&perPixel=1` }, async ({ page, problems }) => {
      await page.click('#vantrel', { position: { x: 320, y: 20 } });
      const t = await tableOf(page);
      assert.match(t.summary, /^The background: nothing is drawn here/);
      assert.equal(t.rows.length, 0);
      assert.equal(await page.$eval('#explain-details', (e) => e.hidden), true);
      assert.deepEqual(problems, []);
    });
  });
});
