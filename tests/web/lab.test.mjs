// The lab in a real headless Chromium: the link in the address restores
// the state (controls, code pane, picture) and follows every change; the
// panel's controls, Reset, bad links, the keys beside the panel, the code
// pane's copy, the lessons' pictures and a pixel explained.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { browserForTests, pageUrl, framesDrawn, press, settle } from './harness.mjs';
import {
  canvasPicture,
  readPng,
  writePng,
  neighbourDifference,
  exactDifference,
  allowedFailures,
  allowedFromBelowUnculled,
  browserGoldenFolder,
} from './pictures.mjs';
import { readLabLessons, labPicturesFolder, markerStatesFile, markerPicturesFolder } from './states.mjs';

const updating = process.env.VANTREL_UPDATE_GOLDEN === '1';
const labGoldenFolder = path.join(browserGoldenFolder, 'lab');

const withPage = browserForTests();

const linkOf = (page) => page.evaluate(() => location.hash.slice(1));
const control = (page, name, index = 0) =>
  page.locator(`#lab [data-name="${name}"][data-index="${index}"]`);
const markedLines = (page) =>
  page.$$eval('#gl-code mark', (marks) => marks.map((mark) => mark.textContent));
const alertText = (page) =>
  page.$eval('#lab-alert', (alert) => (alert.hidden ? '' : alert.textContent));
// The link's own text in the alert, each piece isolated in a <bdi>.
const alertIsolated = (page) =>
  page.$$eval('#lab-alert > bdi', (all) => all.map((bdi) => bdi.textContent));
// Why a field's value was not taken, beside it; '' where it was.
const noteOf = (page, name, index = 0) =>
  control(page, name, index).evaluate((input) => {
    const note = input.getAttribute('aria-describedby').split(' ')
      .map((id) => document.getElementById(id)).find((said) => said.matches('.refused'));
    return note.hidden ? '' : note.textContent;
  });

// Sets the address's fragment as a person editing the address would, and
// waits until the page has opened it and drawn it.
async function goToLink(page, link) {
  await page.evaluate((fragment) => new Promise((opened) => {
    addEventListener('hashchange', () => opened(), { once: true });
    location.hash = fragment;
  }), link);
  await settle(page);
}

// A number typed into a field and entered.
async function enter(page, name, index, value) {
  const field = control(page, name, index);
  await field.fill(value);
  await field.press('Enter');
  await settle(page);
}

describe('the link', () => {
  const link = 'wireframeMode=0&lightOn=1,0,1&GL_LIGHT0.GL_SPOT_DIRECTION=0,-1,0&' +
    'GL_LIGHT0.GL_SPOT_CUTOFF=30&GL_LIGHT2.GL_POSITION=5,5,0,0&GL_LIGHT2.GL_DIFFUSE=0.1,0.2,1,1&' +
    'GL_LIGHT_MODEL_TWO_SIDE=1&cap.GL_SHININESS=7';

  test('opened at load, it sets the controls, the code pane and the picture', async () => {
    await withPage({ url: `${pageUrl}#${link}` }, async ({ page, problems }) => {
      assert.equal(await linkOf(page), link);
      assert.equal(await alertText(page), '');
      const controls = [
        ['wireframeMode', 0, 'checked', false],
        ['lightOn', 1, 'checked', false],
        ['lightOn', 2, 'checked', true],
        ['GL_LIGHT0.GL_SPOT_DIRECTION', 1, 'value', '-1'],
        ['GL_LIGHT0.GL_SPOT_CUTOFF', 0, 'value', '30'],
        ['GL_LIGHT2.GL_POSITION', 0, 'value', '5'],
        ['GL_LIGHT2.GL_POSITION', 3, 'checked', false],
        ['GL_LIGHT2.GL_DIFFUSE', 1, 'value', '0.2'],
        ['GL_LIGHT2.GL_DIFFUSE', 'rgb', 'value', '#1a33ff'],
        ['GL_LIGHT1.GL_DIFFUSE', 'rgb', 'value', '#ffffff'],
        ['GL_LIGHT_MODEL_TWO_SIDE', 0, 'checked', true],
        ['GL_NORMALIZE', 0, 'checked', true],
        ['cap.GL_SHININESS', 0, 'value', '7'],
        ['cone.GL_SHININESS', 0, 'value', '90'],
      ];
      for (const [name, index, property, expected] of controls) {
        assert.equal(await control(page, name, index).evaluate((input, p) => input[p], property),
                     expected, `${name}[${index}]`);
      }
      // Set-up and every frame apart; what differs from the start marked.
      const parts = await page.$$eval('#gl-code .part', (all) =>
        all.map((part) => [part.dataset.part, part.textContent.split('\n')[0]]));
      assert.deepEqual(parts.map(([name]) => name), ['set-up', 'frame']);
      assert.match(parts[0][1], /^\/\/ Set-up/);
      assert.match(parts[1][1], /^\/\/ Every frame/);
      const marked = await markedLines(page);
      for (const line of [
        'glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);  // changed',
        'glDisable(GL_LIGHT1);  // changed',
        'glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 30);  // changed',
        'glLightfv(GL_LIGHT2, GL_DIFFUSE, (GLfloat[]){0.1, 0.2, 1, 1});  // changed',
        'glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);  // changed',
        'glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 7);  // changed',
      ]) {
        assert.ok(marked.includes(line), `${line} is not marked among ${marked.join('\n')}`);
      }
      assert.ok(!marked.some((line) => line.includes('GL_LIGHT1, GL_DIFFUSE')));

      // The same state typed into the address of a page at the start: the
      // same picture, exactly.
      const opened = await canvasPicture(page);
      await withPage({}, async ({ page: other }) => {
        assert.ok(exactDifference(await canvasPicture(other), opened) > 1000,
                  'the link changes the picture');
        await goToLink(other, link);
        assert.equal(await linkOf(other), link);
        assert.equal(exactDifference(await canvasPicture(other), opened), 0);
      });
      assert.deepEqual(problems, []);
    });
  });

  test('a link in another order or with values written otherwise comes back as the program writes it', async () => {
    await withPage({ url: `${pageUrl}#cap.GL_SHININESS=7.0&&wireframeMode=0&` },
                   async ({ page, problems }) => {
      assert.equal(await linkOf(page), 'wireframeMode=0&cap.GL_SHININESS=7');
      // Back at the start, the address has no fragment at all.
      await goToLink(page, '');
      assert.equal(await page.evaluate(() => location.href), pageUrl);
      assert.deepEqual(await markedLines(page), []);
      assert.deepEqual(problems, []);
    });
  });
});

// Each control, changed as a person changes it, changes the link, the code
// pane and the picture, which is then the picture of the same link opened;
// a switch the program has a key for does exactly what its key does.
const controlCases = [
  // [what, the change, the link it makes, a line it marks, the key that does the same]
  ['a number', (page) => enter(page, 'GL_LIGHT1.GL_SPOT_CUTOFF', 0, '10'),
   'GL_LIGHT1.GL_SPOT_CUTOFF=10', 'glLightf(GL_LIGHT1, GL_SPOT_CUTOFF, 10);  // changed'],
  ['one of four numbers', (page) => enter(page, 'figure.GL_EMISSION', 2, '0.5'),
   'figure.GL_EMISSION=0,0,0.5,1',
   'glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, (GLfloat[]){0, 0, 0.5, 1});  // changed'],
  // The picker sets r, g and b, and keeps a.
  ['a colour picker', (page) => control(page, 'GL_LIGHT1.GL_DIFFUSE', 'rgb').fill('#0033ff'),
   'GL_LIGHT1.GL_DIFFUSE=0,0.2,1,1',
   'glLightfv(GL_LIGHT1, GL_DIFFUSE, (GLfloat[]){0, 0.2, 1, 1});  // changed'],
  ["a position's w", (page) => control(page, 'GL_LIGHT2.GL_POSITION', 3).uncheck(),
   'GL_LIGHT2.GL_POSITION=5,5,0,0',
   'glLightfv(GL_LIGHT2, GL_POSITION, (GLfloat[]){5, 5, 0, 0});  // changed'],
  ['the light model', (page) => control(page, 'GL_LIGHT_MODEL_LOCAL_VIEWER').check(),
   'GL_LIGHT_MODEL_LOCAL_VIEWER=1',
   'glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);  // changed'],
  ['lights before the view', (page) => control(page, 'lightsBeforeView').check(),
   'lightsBeforeView=1',
   'glLightfv(GL_LIGHT0, GL_POSITION, (GLfloat[]){-5, 5, 0, 1});  // changed'],
  ['wireframe', (page) => control(page, 'wireframeMode').uncheck(), 'wireframeMode=0',
   'glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);  // changed', 'w'],
  ['culling', (page) => control(page, 'cullBackFaces').check(), 'cullBackFaces=1',
   'glEnable(GL_CULL_FACE);  // changed', 'c'],
  ['flat shading', (page) => control(page, 'smoothShading').uncheck(), 'smoothShading=0',
   'glShadeModel(GL_FLAT);  // changed', 's'],
  ['a light off', (page) => control(page, 'lightOn', 1).uncheck(), 'lightOn=1,0,1',
   'glDisable(GL_LIGHT1);  // changed', '2'],
  ['directional lights', (page) => control(page, 'directionalLights').check(),
   'directionalLights=1',
   'glLightfv(GL_LIGHT0, GL_POSITION, (GLfloat[]){-5, 5, 0, 0});  // changed', 'h'],
  ["the cap's resolution", (page) => enter(page, 'capResolution', 0, '12'), 'capResolution=12',
   'drawMushroomCap(12);  // changed'],
];

describe('controls', () => {
  test('each changes the link, the code pane and the picture, as its link or key does', async () => {
    await withPage({}, async ({ page, problems }) => {
      const start = await canvasPicture(page);
      await withPage({}, async ({ page: other, problems: otherProblems }) => {
        for (const [what, change, link, line, key] of controlCases) {
          await page.click('#lab-reset');
          await settle(page);
          await change(page);
          await settle(page);
          assert.equal(await linkOf(page), link, what);
          assert.ok((await markedLines(page)).includes(line), `${what}: ${line} not marked`);
          const changed = await canvasPicture(page);
          assert.ok(exactDifference(changed, start) > 0, `${what} changes the picture`);

          // The other page gets there by the key, or by the link.
          if (key) {
            await other.focus('#vantrel');
            await press(other, [key]);
            assert.equal(await linkOf(other), link, `${what}: the key's link`);
          } else {
            await goToLink(other, link);
          }
          assert.equal(exactDifference(await canvasPicture(other), changed), 0, what);
          if (key) await press(other, [key]);
          else await goToLink(other, '');
        }
        assert.deepEqual(otherProblems, []);
      });
      assert.deepEqual(problems, []);
    });
  });

  test('a value out of range in a field is named beside it and not taken', async () => {
    await withPage({}, async ({ page, problems }) => {
      await enter(page, 'GL_LIGHT0.GL_SPOT_CUTOFF', 0, '120');
      assert.equal(await noteOf(page, 'GL_LIGHT0.GL_SPOT_CUTOFF'),
                   '"120" is not taken: it must be 0 to 90, or 180. It stays at 180.');
      assert.equal(await alertText(page), '', "the link's alert is for links");
      assert.equal(await control(page, 'GL_LIGHT0.GL_SPOT_CUTOFF').inputValue(), '180');
      assert.equal(await control(page, 'GL_LIGHT0.GL_SPOT_CUTOFF').getAttribute('aria-invalid'),
                   'true');
      assert.equal(await linkOf(page), '');
      // A good value afterwards clears the note.
      await enter(page, 'GL_LIGHT0.GL_SPOT_CUTOFF', 0, '45');
      assert.equal(await noteOf(page, 'GL_LIGHT0.GL_SPOT_CUTOFF'), '');
      assert.equal(await control(page, 'GL_LIGHT0.GL_SPOT_CUTOFF').getAttribute('aria-invalid'),
                   null);
      assert.equal(await alertText(page), '');
      assert.equal(await linkOf(page), 'GL_LIGHT0.GL_SPOT_CUTOFF=45');
      assert.deepEqual(problems, []);
    });
  });

  // A learner's sequence in one page: each refusal is said beside its own
  // field, in words for a typed value, and stays until that row takes a
  // value; what was taken before stays in the link.
  test('values a field does not take: why, beside the field, in its words', async () => {
    await withPage({ url: `${pageUrl}#nonsense=1` }, async ({ page, problems }) => {
      assert.notEqual(await alertText(page), '');
      const cases = [
        // [field, index, typed, the note, the link after it]
        ['cap.GL_SHININESS', 0, '20', '', 'cap.GL_SHININESS=20'],
        ['capResolution', 0, '6.5', '"6.5" is not taken: it must be a whole number from 3 to 512. ' +
         'It stays at 6.', 'cap.GL_SHININESS=20'],
        ['GL_LIGHT1.GL_SPOT_EXPONENT', 0, '129', '"129" is not taken: it must be 0 to 128. ' +
         'It stays at 0.', 'cap.GL_SHININESS=20'],
        ['GL_LIGHT2.GL_LINEAR_ATTENUATION', 0, '-1', '"-1" is not taken: it must be 0 or more. ' +
         'It stays at 0.', 'cap.GL_SHININESS=20'],
        ['elevation', 0, '', 'An empty value is not taken: it must be -80 to 80. It stays at 0.',
         'cap.GL_SHININESS=20'],
        ['GL_LIGHT0.GL_SPOT_DIRECTION', 2, '0',
         'Not taken: it must be a direction, not all zero. It stays at -1.',
         'cap.GL_SHININESS=20'],
      ];
      for (const [name, index, typed, note, link] of cases) {
        await enter(page, name, index, typed);
        assert.equal(await noteOf(page, name), note, `${name} ${typed}`);
        assert.equal(await linkOf(page), link, `${name} ${typed}`);
        assert.equal(await alertText(page), '', `${name} ${typed}`);
      }
      // Every note still there, each beside its own field and read with it.
      for (const [name, index, typed, note] of cases.slice(1)) {
        assert.equal(await noteOf(page, name), note, `${name} ${typed} later`);
        const beside = await control(page, name, index).evaluate((input) => {
          const note = input.getAttribute('aria-describedby').split(' ')
            .map((id) => document.getElementById(id)).find((said) => said.matches('.refused'));
          return note.parentElement === input.closest('.row');
        });
        assert.ok(beside, name);
      }
      // A good value clears its own row's note alone.
      await enter(page, 'capResolution', 0, '12');
      assert.equal(await noteOf(page, 'capResolution'), '');
      assert.equal(await noteOf(page, 'elevation'), cases[4][3]);
      assert.equal(await linkOf(page), 'capResolution=12&cap.GL_SHININESS=20');
      // Reset clears every one.
      await page.click('#lab-reset');
      await settle(page);
      for (const [name] of cases) assert.equal(await noteOf(page, name), '', name);
      assert.deepEqual(problems, []);
    });
  });

  test('Reset returns to the start: no link, no marks, the start picture', async () => {
    await withPage({ url: `${pageUrl}#wireframeMode=0&GL_NORMALIZE=0&perPixel=1&nonsense=1` },
                   async ({ page, problems }) => {
      assert.notEqual(await alertText(page), '');
      await page.click('#lab-reset');
      await settle(page);
      assert.equal(await page.evaluate(() => location.href), pageUrl);
      assert.equal(await alertText(page), '');
      assert.deepEqual(await markedLines(page), []);
      assert.equal(await control(page, 'wireframeMode').isChecked(), true);
      assert.equal(await control(page, 'GL_NORMALIZE').isChecked(), true);
      const golden = readPng(path.join(browserGoldenFolder, 'start.png'));
      assert.equal(exactDifference(await canvasPicture(page), golden), 0);
      assert.deepEqual(problems, []);
    });
  });

  test('every control has a label and is reached by Tab, and the panel leaves the picture in view', async () => {
    await withPage({}, async ({ page }) => {
      const unlabelled = await page.$$eval('#lab input, #lab button', (all) => all
        .filter((c) => !c.getAttribute('aria-label') && c.labels.length === 0 &&
                       c.textContent.trim() === '')
        .map((c) => c.outerHTML));
      assert.deepEqual(unlabelled, []);
      // A number's slider is no stop of Tab's: its field, beside it, is the
      // keyboard's way to the same value.
      const count = await page.$$eval('#lab input:not(.slider), #lab button', (all) => all.length);
      const reached = new Set();
      for (let k = 0; k < count + 40 && reached.size < count; ++k) {
        await page.keyboard.press('Tab');
        const id = await page.evaluate(() => {
          const focused = document.activeElement;
          if (!focused.closest('#lab')) return null;
          return focused.id || `${focused.dataset.name}[${focused.dataset.index}]`;
        });
        if (id) reached.add(id);
      }
      assert.equal(reached.size, count);
      // Beside the canvas at this width, the panel scrolls on its own: the
      // canvas stays where it is, whole.
      await control(page, 'figure.GL_SHININESS').focus();
      const boxes = await page.evaluate(() => ({
        canvas: document.getElementById('vantrel').getBoundingClientRect().toJSON(),
        lab: document.getElementById('lab').getBoundingClientRect().toJSON(),
      }));
      assert.ok(boxes.lab.left >= boxes.canvas.right, 'the panel is beside the canvas');
      assert.ok(boxes.canvas.top >= 0 && boxes.canvas.bottom <= 900, 'the canvas is in view');
    });
  });
});

describe('bad links', () => {
  const good = 'wireframeMode=0&cap.GL_SHININESS=7';
  // [the bad item as the address holds it, as the alert names it]
  const badItems = [
    ['GL_LIGHT0.GL_SPOT_CUTOFF=120', 'GL_LIGHT0.GL_SPOT_CUTOFF=120'],
    ['GL_LIGHT3.GL_DIFFUSE=1,1,1,1', 'GL_LIGHT3.GL_DIFFUSE=1,1,1,1'],
    ['cone.GL_DIFFUSE=1', 'cone.GL_DIFFUSE=1'],
    ['GL_NORMALIZE=yes', 'GL_NORMALIZE=yes'],
    ['wireframe=0', 'wireframe=0'],
    ['nonsense', 'nonsense'],
    // Escaped in the address, named as written.
    ['elevation=%205', 'elevation= 5'],
    ['GL_NORMALIZE=%', 'GL_NORMALIZE=%'],
    // Markup is text, never made into elements.
    ['%3Cimg%20src=x%20onerror=alert(1)%3E=1', '<img src=x onerror=alert(1)>=1'],
  ];

  test('each bad item is named in the alert, and the rest applies', async () => {
    const [firstItem, firstNamed] = badItems[0];
    const url = `${pageUrl}#wireframeMode=0&${firstItem}&cap.GL_SHININESS=7`;
    await withPage({ url }, async ({ page, problems }) => {
      for (const [index, [item, named]] of badItems.entries()) {
        if (index > 0) await goToLink(page, `wireframeMode=0&${item}&cap.GL_SHININESS=7`);
        const alert = await alertText(page);
        assert.ok(alert.includes(index === 0 ? firstNamed : named), `${item}: ${alert}`);
        assert.equal(await linkOf(page), good, item);
        // Each piece of the link in a <bdi> of its own, text alone.
        assert.equal(await page.$$eval('#lab-alert *:not(bdi), #lab-alert bdi *',
                                       (all) => all.length), 0);
        assert.ok((await alertIsolated(page)).includes(index === 0 ? firstNamed : named), item);
        // The link written in its place: going to a good link clears it.
        await goToLink(page, 'cap.GL_SHININESS=8');
        assert.equal(await alertText(page), '');
      }
      // Every bad item at once: all named, in one alert.
      await goToLink(page, badItems.map(([item]) => item).join('&'));
      const alert = await alertText(page);
      for (const [item, named] of badItems) assert.ok(alert.includes(named), item);
      assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
      assert.deepEqual(problems, []);
    });
  });

  // What an address holds escaped is unescaped item by item, after the
  // link is split: a NUL or another control character is a bad item, not
  // the link's end; an escaped '&' is its value's.
  const escapedCases = [
    // [the link, the link written back, the items named]
    ['wireframeMode=0%00&capResolution=20&bogus=1', 'capResolution=20',
     ['wireframeMode=0%00', 'bogus=1']],
    ['capResolution=20&elevation=5%0A&GL_NORMALIZE=0', 'capResolution=20&GL_NORMALIZE=0',
     ['elevation=5%0A']],
    ['GL_NORMALIZE=0%261&cap.GL_SHININESS=7', 'cap.GL_SHININESS=7', ['GL_NORMALIZE=0&1', '"0&1"']],
    ['wireframeMode=0%26capResolution=20', '', ['wireframeMode=0&capResolution=20',
                                                '"0&capResolution=20"']],
    // NEL, a control character of C1's, two bytes in UTF-8.
    ['elevation=%C2%855&capResolution=20', 'capResolution=20', ['elevation=%C2%855']],
  ];
  for (const [link, written, named] of escapedCases) {
    test(`#${link}: the rest applies, ${named.join(' and ')} named`, async () => {
      await withPage({ url: `${pageUrl}#${link}` }, async ({ page, problems }) => {
        assert.equal(await linkOf(page), written);
        assert.deepEqual(await alertIsolated(page), named);
        const alert = await alertText(page);
        assert.match(alert, /^Part of the link was not understood/);
        assert.ok(!/[\u0000-\u001f]/.test(alert), alert);
        if (written.includes('capResolution=20')) {
          assert.equal(await control(page, 'capResolution').inputValue(), '20');
        }
        assert.deepEqual(problems, []);
      });
    });
  }

  // U+202E, right-to-left override, in an item's name and in a value: the
  // words after it keep their order, each piece of the link isolated.
  test('a right-to-left override in an item turns nothing after it', async () => {
    const rlo = '\u202e';
    await withPage({ url: `${pageUrl}#%E2%80%AEabc=1&azimuth=%E2%80%AE5&bogus=1` },
                   async ({ page, problems }) => {
      assert.deepEqual(await alertIsolated(page),
                       [`${rlo}abc=1`, `azimuth=${rlo}5`, `"${rlo}5"`, 'bogus=1']);
      const outside = await page.$eval('#lab-alert', (alert) =>
        [...alert.childNodes].filter((node) => node.nodeType === Node.TEXT_NODE)
          .map((node) => node.textContent).join('|'));
      assert.equal(outside, 'Part of the link was not understood; these settings keep their ' +
                   'start values: | (no such name); | (| is not a number); | (no such name).');
      // As the browser lays it out: " (no such name)" after the first item
      // reads left to right, each character right of the one before.
      const lefts = await page.$eval('#lab-alert', (alert) => {
        const after = alert.querySelector('bdi').nextSibling;
        const range = document.createRange();
        return [1, 2, 3, 5, 6].map((k) => {
          range.setStart(after, k);
          range.setEnd(after, k + 1);
          return range.getBoundingClientRect().left;
        });
      });
      assert.deepEqual([...lefts].sort((a, b) => a - b), lefts, `${lefts}`);
      assert.deepEqual(problems, []);
    });
  });

  test('3,000 bad items: a short alert that names a few and counts the rest', async () => {
    const link = Array(3000).fill('x').join('&');
    await withPage({ url: `${pageUrl}#${link}` }, async ({ page, problems }) => {
      const alert = await alertText(page);
      console.log(`an alert of ${alert.length} characters for 3000 bad items`);
      assert.ok(alert.length < 2000, `${alert.length} characters`);
      assert.match(alert, /; and 2980 more\.$/);
      assert.equal((await alertIsolated(page)).length, 20);
      assert.equal(await linkOf(page), '');
      assert.deepEqual(problems, []);
    });
  });

  test('an overlong link is read up to its limit, and the page goes on', async () => {
    const link = 'wireframeMode=0' + '&cap.GL_SHININESS=7'.repeat(2000);
    await withPage({ url: `${pageUrl}#${link}` }, async ({ page, problems }) => {
      assert.match(await alertText(page), /longer than 8192 characters/);
      assert.equal(await linkOf(page), good);
      assert.deepEqual(problems, []);
    });
  });
});

describe('keys beside the panel', () => {
  test('keys on the canvas change the scene, and the panel and the link follow', async () => {
    await withPage({}, async ({ page, problems }) => {
      // R draws nothing new, but the link holds the rate all the same.
      await press(page, ['w', 'Shift+R', 'ArrowLeft', 'ArrowUp', 'Shift+M']);
      assert.equal(await linkOf(page),
                   'wireframeMode=0&capResolution=7&azimuth=4.5&elevation=4.5&moveRate=4.5');
      assert.equal(await control(page, 'wireframeMode').isChecked(), false);
      assert.equal(await control(page, 'azimuth').inputValue(), '4.5');
      assert.ok((await markedLines(page)).includes('glRotatef(4.5, 0, 1, 0);  // changed'));
      assert.deepEqual(problems, []);
    });
  });

  test("keys typed in a field are the field's: Arrow Up steps it, w and Escape do nothing", async () => {
    await withPage({}, async ({ page, problems }) => {
      await control(page, 'cap.GL_SHININESS').focus();
      const before = await framesDrawn(page);
      await press(page, ['ArrowUp']);  // the field's own step, not the view's tilt
      assert.equal(await linkOf(page), 'cap.GL_SHININESS=91');
      assert.equal(await framesDrawn(page), before + 1);
      await press(page, ['w', 'h', 'Escape', 'ArrowLeft']);
      assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
      assert.equal(await framesDrawn(page), before + 1);
      assert.equal(await linkOf(page), 'cap.GL_SHININESS=91');
      assert.deepEqual(problems, []);
    });
  });

  test('after Escape the panel takes no more changes', async () => {
    await withPage({}, async ({ page }) => {
      await press(page, ['Escape']);
      await page.waitForSelector('body[data-state="ended"]');
      assert.ok(await page.$$eval('#lab input, #lab button', (all) =>
        all.every((c) => c.disabled)));
    });
  });
});

describe('the code pane', () => {
  test('Copy puts its text on the clipboard', async () => {
    await withPage({ url: `${pageUrl}#GL_NORMALIZE=0` }, async ({ page, context, problems }) => {
      await context.grantPermissions(['clipboard-read', 'clipboard-write']);
      await page.click('#gl-code-copy');
      await page.waitForFunction(() => document.getElementById('gl-code-copied').textContent);
      const copied = await page.evaluate(() => navigator.clipboard.readText());
      assert.equal(copied, await page.textContent('#gl-code'));
      assert.ok(copied.includes('glDisable(GL_NORMALIZE);  // changed'));
      assert.deepEqual(problems, []);
    });
  });

  test('where the page has no clipboard, Copy selects the text and copies it', async () => {
    await withPage({}, async ({ page, problems }) => {
      const copied = await page.evaluate(() => new Promise((done) => {
        // An address that is not secure, where browsers give no clipboard.
        Object.defineProperty(navigator, 'clipboard', { value: undefined });
        document.addEventListener('copy', () => done(getSelection().toString()), { once: true });
        document.getElementById('gl-code-copy').click();
      }));
      // A selection's text leaves out the last line's end.
      assert.equal(copied, (await page.textContent('#gl-code')).trimEnd());
      assert.deepEqual(problems, []);
    });
  });
});

// The lessons of docs/lab-pictures.txt, each opened by its link: read
// without an alert, and its picture against fixed-function GL's of the same
// state (docs/lab/NAME.png) under the browser rule, and exactly against the
// page's own golden.
describe('lessons', () => {
  // Every lesson is filled; the one from below has the floor and the
  // cone's base in one plane.
  const allowanceOf = { two_sided_from_below: allowedFromBelowUnculled };
  for (const { name, link } of readLabLessons()) {
    const nativeFile = path.join(labPicturesFolder, `${name}.png`);
    const native = fs.existsSync(nativeFile) ? readPng(nativeFile) : null;
    const allowance = allowanceOf[name] ?? allowedFailures.filled;
    const against = native ? `docs/lab/${name}.png within ${allowance} pixels, ` : '';
    test(`${name}: ${against}the browser golden exactly`, async () => {
      await withPage({ url: `${pageUrl}#${link}` }, async ({ page, problems }) => {
        assert.equal(await alertText(page), '');
        const picture = await canvasPicture(page);
        fs.mkdirSync(labGoldenFolder, { recursive: true });
        if (native) {
          const { count } = neighbourDifference(picture, native);
          console.log(`lab ${name}: ${count} pixels fail against the native picture`);
          if (count > allowance) writePng(path.join(labGoldenFolder, `${name}.actual.png`), picture);
          assert.ok(count <= allowance, `${count} pixels fail against ${nativeFile}`);
        }
        const goldenFile = path.join(labGoldenFolder, `${name}.png`);
        if (updating) {
          writePng(goldenFile, picture);
        } else {
          assert.ok(fs.existsSync(goldenFile), `no ${goldenFile}: VANTREL_UPDATE_GOLDEN=1 writes it`);
          const differing = exactDifference(picture, readPng(goldenFile));
          if (differing > 0) writePng(path.join(labGoldenFolder, `${name}.actual.png`), picture);
          assert.equal(differing, 0, `pixels that differ from ${goldenFile}`);
        }
        assert.deepEqual(problems, []);
      });
    });
  }
});

// The states that show the markers where the lights are and a spotlight's
// lines (tests/lab/markers.txt), each against fixed-function GL's picture
// of the same link (tests/lab/markers/NAME.png) under the browser rule;
// and a pixel on a spotlight's ring, clicked, explains as its marker.
describe('markers', () => {
  for (const { name, link } of readLabLessons(markerStatesFile)) {
    const kind = link.includes('smoothShading=0') && !link.includes('wireframeMode=0')
      ? 'flat wireframe' : 'filled';
    const allowance = allowedFailures[kind];
    test(`${name}: tests/lab/markers/${name}.png within ${allowance} pixels`, async () => {
      await withPage({ url: `${pageUrl}#${link}` }, async ({ page, problems }) => {
        assert.equal(await alertText(page), '');
        const picture = await canvasPicture(page);
        const nativeFile = path.join(markerPicturesFolder, `${name}.png`);
        const { count } = neighbourDifference(picture, readPng(nativeFile));
        console.log(`markers ${name}: ${count} pixels fail against the native picture`);
        if (count > allowance) writePng(path.join(markerPicturesFolder, `${name}.actual.png`), picture);
        assert.ok(count <= allowance, `${count} pixels fail against ${nativeFile}`);
        assert.deepEqual(problems, []);
      });
    });
  }

  test('a pixel on a spotlight\'s ring explains as its marker, in its colour', async () => {
    const [{ link }] = readLabLessons(markerStatesFile)
      .filter(({ name }) => name === 'spot_lines_flat_wireframe_before_view');
    await withPage({ url: `${pageUrl}#${link}` }, async ({ page, problems }) => {
      const picture = await canvasPicture(page);
      // The green light's own colour, (0.2, 1, 0.2): its marker and lines.
      const green = [];
      for (let y = 0; y < picture.height; ++y) {
        for (let x = 0; x < picture.width; ++x) {
          const i = (y * picture.width + x) * 4;
          if (picture.data[i] === 51 && picture.data[i + 1] === 255 && picture.data[i + 2] === 51) {
            green.push([x, y]);
          }
        }
      }
      assert.ok(green.length > 200, `${green.length} pixels of the green light's colour`);
      // The one farthest from them all: on the ring, away from the sphere.
      const [cx, cy] = green.reduce(([a, b], [x, y]) => [a + x / green.length, b + y / green.length], [0, 0]);
      const [x, y] = green.reduce((far, p) =>
        Math.hypot(p[0] - cx, p[1] - cy) > Math.hypot(far[0] - cx, far[1] - cy) ? p : far);
      assert.ok(Math.hypot(x - cx, y - cy) > 40, `${x}, ${y} is on the ring, not the sphere`);
      await page.click('#vantrel', { position: { x, y } });
      const explained = await page.$eval('#explain', (e) => ({ object: e.dataset.object, rgb: e.dataset.rgb }));
      assert.deepEqual(explained, { object: 'marker', rgb: '51,255,51' });
      assert.deepEqual(problems, []);
    });
  });
});

// A click on the canvas explains the pixel under it. The colour explained
// per pixel is the colour shown, at any devicePixelRatio.
describe('explain a pixel', () => {
  // [where, in CSS pixels of the 640 by 360 canvas, what is there]
  const places = [
    [320, 20, ''], [320, 57, 'marker'], [420, 222, 'cap'], [418, 270, 'cone'],
    [222, 205, 'figure'], [320, 305, 'floor'],
  ];
  for (const deviceScaleFactor of [1, 2]) {
    test(`at devicePixelRatio ${deviceScaleFactor}, per pixel: the object and the colour shown`, async () => {
      const url = `${pageUrl}#wireframeMode=0&perPixel=1`;
      await withPage({ url, deviceScaleFactor }, async ({ page, problems }) => {
        const picture = await canvasPicture(page);
        for (const [x, y, object] of places) {
          await page.click('#vantrel', { position: { x, y } });
          const explained = await page.$eval('#explain', (e) => ({
            object: e.dataset.object, rgb: e.dataset.rgb, text: e.textContent,
          }));
          assert.equal(explained.object, object, `${x}, ${y}`);
          const i = (y * deviceScaleFactor * picture.width + x * deviceScaleFactor) * 4;
          const shown = [0, 1, 2].map((k) => picture.data[i + k]);
          const rgb = explained.rgb.split(',').map(Number);
          for (let k = 0; k < 3; ++k) {
            assert.ok(Math.abs(rgb[k] - shown[k]) <= 1,
                      `${x}, ${y}: explained ${rgb}, shown ${shown}`);
          }
          if (object !== '') assert.ok(explained.text.length > 0);
        }
        assert.deepEqual(problems, []);
      });
    });
  }

  // Per vertex the pixel is a blend of its polygon's or edge's vertices'
  // colours: the page names them, and the colour it gives is the pixel's.
  const shadings = [
    ['filled, smooth', 'wireframeMode=0', 'corner 3', 'blends the three corners'],
    ['filled, flat', 'wireframeMode=0&smoothShading=0', 'corner 3', 'Flat shading blends nothing'],
    ['wireframe', 'capResolution=40', 'end 2', 'blends the two ends'],
  ];
  for (const [name, link, vertex, words] of shadings) {
    test(`per vertex, ${name}: the vertices' colours, and the colour shown`, async () => {
      await withPage({ url: `${pageUrl}#${link}` }, async ({ page, problems }) => {
        const picture = await canvasPicture(page);
        let explainedLit = 0;
        // Lit pixels over the whole picture, up to a dozen. Per pixel, some
        // of them would have another colour: the floor's four corners miss
        // its highlights.
        let unlikePerPixel = 0;
        for (let y = 47; y < 360 && explainedLit < 12; y += 23) {
          for (let x = 20; x < 640 && explainedLit < 12; x += 31) {
            const i = (y * picture.width + x) * 4;
            const shown = [0, 1, 2].map((k) => picture.data[i + k]);
            if (shown.every((level) => level === 0)) continue;  // between the wireframe's lines
            await page.click('#vantrel', { position: { x, y } });
            const explained = await page.$eval('#explain', (e) => ({
              object: e.dataset.object, rgb: e.dataset.rgb, text: e.textContent,
            }));
            if (explained.object === '') continue;  // a line's pixel GL left unlit
            const rgb = explained.rgb.split(',').map(Number);
            for (let k = 0; k < 3; ++k) {
              assert.ok(Math.abs(rgb[k] - shown[k]) <= 1,
                        `${x}, ${y}: explained ${rgb}, shown ${shown}`);
            }
            assert.match(explained.text, /lit per vertex/);
            assert.ok(explained.text.includes(vertex), explained.text);
            assert.ok(explained.text.includes(words), explained.text);
            assert.match(explained.text, /as lighting per pixel would work it out/);
            const perPixel = explained.text.match(/clamped to 0 to 1: rgb (\d+),(\d+),(\d+)/);
            assert.ok(perPixel, explained.text);
            if (perPixel.slice(1).some((level, k) => Math.abs(level - rgb[k]) > 1)) {
              unlikePerPixel += 1;
            }
            explainedLit += 1;
          }
        }
        assert.ok(explainedLit >= 5, `only ${explainedLit} lit pixels explained`);
        assert.ok(unlikePerPixel >= 1, 'every pixel explained looks the same per pixel');
        assert.deepEqual(problems, []);
      });
    });
  }

  // WebGL 2 may lack float render targets: the page says it cannot explain
  // the pixel, and nothing fails.
  test('without EXT_color_buffer_float: says why it cannot explain', async () => {
    const hideFloatTargets = () => {
      const name = 'EXT_color_buffer_float';
      const prototype = WebGL2RenderingContext.prototype;
      const supported = prototype.getSupportedExtensions;
      const extension = prototype.getExtension;
      prototype.getSupportedExtensions = function () {
        return supported.call(this).filter((e) => e !== name);
      };
      prototype.getExtension = function (asked) {
        return asked === name ? null : extension.call(this, asked);
      };
    };
    await withPage({ url: `${pageUrl}#wireframeMode=0`, beforeLoad: hideFloatTargets },
      async ({ page, problems }) => {
        await page.click('#vantrel', { position: { x: 420, y: 222 } });
        const text = await page.$eval('#explain', (e) => e.textContent);
        assert.match(text, /EXT_color_buffer_float/);
        assert.deepEqual(problems, []);
      });
  });
});
