// The page's GLSL editor (vantrelPage.createEditor) in a real headless
// Chromium, mounted on the real page as the page's own code mounts it:
// typing and onChange, its highlighting and line numbers, setText undone,
// the compiler's errors at their line and column with their words, its keys
// kept from the program and the canvas's from it, and Tab not trapped.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import { browserForTests, framesDrawn, mountEditor, press, settle } from './harness.mjs';

const withPage = browserForTests();

const shader = [
  'float diffuse(vec3 n, vec3 l) {',
  '    float nDotL = dot(n, l);',
  '    return max(nDotL, 0.0);',
  '}',
].join('\n');

const textOf = (page) => page.evaluate(() => window.testEditor.getText());
const changes = (page) => page.evaluate(() => window.editorChanges);
const content = '#test-editor .cm-content';

// The program's state as the page shows it: the link, how it runs, the
// frames drawn.
const programState = (page) => page.evaluate(() => ({
  link: location.hash,
  state: document.body.dataset.state,
  frames: document.getElementById('vantrel').dataset.frames,
}));

// The cursor put after `text`'s first occurrence, as a learner would put
// it: a click in the editor, then the keys.
async function clickAfter(page, text) {
  await page.click(content);
  const steps = (await textOf(page)).indexOf(text) + text.length;
  await page.keyboard.press('Control+Home');
  for (let i = 0; i < steps; i += 1) await page.keyboard.press('ArrowRight');
}

describe('the editor', () => {
  test('is a named textbox with line numbers and GLSL highlighted', async () => {
    await withPage({}, async ({ page, problems }) => {
      await mountEditor(page, { doc: shader, label: 'Your diffuse term' });
      const box = page.getByRole('textbox', { name: 'Your diffuse term' });
      assert.equal(await box.getAttribute('aria-multiline'), 'true');
      assert.deepEqual(
        await page.$$eval('#test-editor .cm-lineNumbers .cm-gutterElement',
          (all) => all.filter((number) => number.offsetHeight > 0)  // not the sizer
            .map((number) => number.textContent)),
        ['1', '2', '3', '4']);
      assert.deepEqual(await page.$$eval('#test-editor .cm-line', (lines) =>
        lines.map((line) => line.textContent)), shader.split('\n'));
      // A type, a keyword, a built-in function and a number each in a colour of
      // its own, none in the plain text's; a name of the learner's in none.
      const colours = await page.evaluate(() => {
        const colourOf = (word) => {
          const span = [...document.querySelectorAll('#test-editor .cm-line span')]
            .find((element) => element.textContent === word);
          return span ? getComputedStyle(span).color : null;
        };
        return {
          plain: getComputedStyle(document.querySelector('#test-editor .cm-line')).color,
          float: colourOf('float'), vec3: colourOf('vec3'), return: colourOf('return'),
          dot: colourOf('dot'), number: colourOf('0.0'), nDotL: colourOf('nDotL'),
        };
      });
      for (const word of ['float', 'vec3', 'return', 'dot', 'number']) {
        assert.ok(colours[word] && colours[word] !== colours.plain, `${word}: ${colours[word]}`);
      }
      assert.notEqual(colours.float, colours.return);
      assert.ok(colours.nDotL === null || colours.nDotL === colours.plain);
      assert.deepEqual(problems, []);
    });
  });

  test('typing: each edit calls onChange with the whole text; its own undo and redo', async () => {
    await withPage({}, async ({ page, problems }) => {
      await mountEditor(page, { doc: shader });
      await clickAfter(page, 'dot(n, l);');
      await page.keyboard.press('Enter');
      await page.keyboard.type('nDotL *= 2.0;');
      const typed = shader.replace('dot(n, l);', 'dot(n, l);\n    nDotL *= 2.0;');
      assert.equal(await textOf(page), typed);  // Enter kept the line's indent
      const seen = await changes(page);
      assert.equal(seen.length, 1 + 'nDotL *= 2.0;'.length);
      assert.equal(seen.at(-1), typed);
      assert.equal(seen[0], shader.replace('dot(n, l);', 'dot(n, l);\n    '));
      await page.keyboard.press('Control+z');
      assert.equal(await textOf(page), shader);
      await page.keyboard.press('Control+Shift+KeyZ');
      assert.equal(await textOf(page), typed);
      assert.equal((await changes(page)).at(-1), typed);
      assert.deepEqual(problems, []);
    });
  });

  test('setText: one change, given to onChange, that Ctrl+Z takes back whole', async () => {
    await withPage({}, async ({ page, problems }) => {
      await mountEditor(page, { doc: shader });
      await clickAfter(page, 'return ');
      await page.keyboard.type('2.0 * ');
      const typed = shader.replace('return ', 'return 2.0 * ');
      const answer = 'float diffuse(vec3 n, vec3 l) {\n    return max(dot(n, l), 0.0);\n}\n';
      // At once after the typing, as a button's click would come.
      await page.evaluate((text) => window.testEditor.setText(text), answer);
      assert.equal(await textOf(page), answer);
      assert.equal((await changes(page)).at(-1), answer);
      await page.keyboard.press('Control+z');
      assert.equal(await textOf(page), typed);
      await page.keyboard.press('Control+Shift+KeyZ');
      assert.equal(await textOf(page), answer);
      // The same text again is no change, and an empty one empties it.
      const count = (await changes(page)).length;
      await page.evaluate((text) => window.testEditor.setText(text), answer);
      await page.evaluate(() => window.testEditor.setText(''));
      assert.equal(await textOf(page), '');
      assert.equal((await changes(page)).length, count + 1);
      // Each setText is an undo step of its own, however soon the next change
      // comes, a key typed beside it or another setText; the typing before
      // them is another.
      const halved = answer.replace('0.0', '0.5');
      await page.click(content);
      await page.evaluate((text) => window.testEditor.setText(text), halved);
      await page.keyboard.type('//');
      await page.evaluate((text) => window.testEditor.setText(text.replace('//', '// ')),
        await textOf(page));
      await page.keyboard.press('Control+z');
      const commented = await textOf(page);
      assert.ok(commented.includes('//') && commented.replace('//', '') === halved, commented);
      await page.keyboard.press('Control+z');
      assert.equal(await textOf(page), halved);
      await page.keyboard.press('Control+z');
      assert.equal(await textOf(page), '');
      await page.keyboard.press('Control+z');
      assert.equal(await textOf(page), answer);
      await page.keyboard.press('Control+z');
      assert.equal(await textOf(page), typed);
      await page.keyboard.press('Control+z');
      assert.equal(await textOf(page), shader);
      assert.deepEqual(problems, []);
    });
  });
});

// What a marked error shows: the marked lines (1-based), the words under
// each, the text under the mark, and the description a screen reader reads.
const errorsShown = (page) => page.evaluate(() => {
  const root = document.getElementById('test-editor');
  const lines = [...root.querySelectorAll('.cm-content > .cm-line')];
  const box = root.querySelector('.cm-content');
  const described = document.getElementById(box.getAttribute('aria-describedby'));
  return {
    lines: lines.flatMap((line, i) =>
      line.classList.contains('cm-vantrel-error-line') ? [i + 1] : []),
    messages: [...root.querySelectorAll('.cm-vantrel-error-message')].map((widget) =>
      ({ after: widget.previousElementSibling?.textContent, text: widget.textContent })),
    marked: [...root.querySelectorAll('.cm-vantrel-error-mark')].map((mark) => mark.textContent),
    described: described.textContent,
    live: described.getAttribute('aria-live'),
  };
});

describe('markError', () => {
  // [what, line, column, the line marked, the text marked, the description]
  const cases = [
    ['a name at its column', 2, 11, 2, 'nDotL', "Line 2, column 11: 'nDotL' : undeclared identifier"],
    ['a column in a call', 3, 16, 3, 'nDotL', "Line 3, column 16: 'nDotL' : undeclared identifier"],
    ['a column on punctuation', 1, 14, 1, '(', "Line 1, column 14: 'nDotL' : undeclared identifier"],
    ['no column: the whole line', 4, 0, 4, '}', "Line 4: 'nDotL' : undeclared identifier"],
    ['a line beyond the text: its last', 9, 1, 4, '}', "Line 9, column 1: 'nDotL' : undeclared identifier"],
    ['a column beyond its line: its end', 1, 80, 1, null, "Line 1, column 80: 'nDotL' : undeclared identifier"],
  ];
  const message = "'nDotL' : undeclared identifier";
  test('marks the line and column, shows the words under it, and describes them', async () => {
    await withPage({}, async ({ page, problems }) => {
      await mountEditor(page, { doc: shader });
      for (const [what, line, column, lineMarked, textMarked, described] of cases) {
        await page.evaluate(([l, c, m]) => {
          window.testEditor.clearErrors();
          window.testEditor.markError(l, c, m);
        }, [line, column, message]);
        const shown = await errorsShown(page);
        assert.deepEqual(shown.lines, [lineMarked], what);
        assert.deepEqual(shown.messages,
          [{ after: shader.split('\n')[lineMarked - 1], text: message }], what);
        assert.deepEqual(shown.marked, textMarked === null ? [] : [textMarked], what);
        assert.equal(shown.described, described, what);
        assert.equal(shown.live, 'polite', what);
      }
      assert.deepEqual(problems, []);
    });
  });

  test('several errors, on one line and on two; clearErrors takes all away', async () => {
    await withPage({}, async ({ page, problems }) => {
      await mountEditor(page, { doc: shader });
      await page.evaluate(() => {
        const editor = window.testEditor;
        editor.markError(3, 5, "'retrn' : syntax error");
        editor.markError(2, 5, "'flot' : unknown type");
        editor.markError(2, 11, "'nDotL' : redefinition");
      });
      const shown = await errorsShown(page);
      assert.deepEqual(shown.lines, [2, 3]);
      assert.deepEqual(shown.messages.map((m) => m.text),
        ["'flot' : unknown type\n'nDotL' : redefinition", "'retrn' : syntax error"]);
      assert.deepEqual(shown.marked, ['float', 'nDotL', 'return']);
      assert.equal(shown.described, [
        "Line 3, column 5: 'retrn' : syntax error",
        "Line 2, column 5: 'flot' : unknown type",
        "Line 2, column 11: 'nDotL' : redefinition",
      ].join('\n'));
      // An edit above keeps the marks on their lines.
      await page.click(content);
      await page.keyboard.press('Control+Home');
      await page.keyboard.press('Enter');
      assert.deepEqual((await errorsShown(page)).lines, [3, 4]);
      await page.evaluate(() => window.testEditor.clearErrors());
      assert.deepEqual(await errorsShown(page),
        { lines: [], messages: [], marked: [], described: '', live: 'polite' });
      assert.deepEqual(problems, []);
    });
  });
});

describe("the editor's keys and the canvas's", () => {
  test('keys typed in the editor reach it and not the program', async () => {
    await withPage({}, async ({ page, problems }) => {
      await mountEditor(page, { doc: '' });
      await settle(page);
      const before = await programState(page);
      await page.click(content);
      // The lab's keys: wireframe, a light, the cap, the view's arrows, Escape
      // (which ends the program), Enter.
      for (const key of ['ArrowLeft', 'ArrowUp', 'PageUp', 'w', 'c', '1', 'Shift+M', 'Escape',
        'Enter', 'F2', 'Shift', 'h']) {
        await page.keyboard.press(key);
      }
      await settle(page);
      // Enter indents the line after an unfinished statement.
      assert.equal(await textOf(page), 'wc1M\n    h');
      assert.deepEqual(await programState(page), before);
      // Its buttons and the canvas still press the lab's keys.
      await page.click('#keys button[data-key="w"]');
      await settle(page);
      assert.equal(await page.evaluate(() => location.hash), '#wireframeMode=0');
      assert.deepEqual(problems, []);
    });
  });

  test("the canvas's keys reach the program and do not type into the editor", async () => {
    await withPage({}, async ({ page, problems }) => {
      await mountEditor(page, { doc: shader });
      await page.click(content);
      await page.focus('#vantrel');
      const frames = await framesDrawn(page);
      await press(page, ['w', 'ArrowLeft', 'Shift+M', 'x', 'Enter']);
      assert.equal(await textOf(page), shader);
      assert.deepEqual(await changes(page), []);
      assert.equal(await page.evaluate(() => location.hash),
        '#wireframeMode=0&capResolution=7&azimuth=3');
      assert.ok(await framesDrawn(page) > frames);
      await press(page, ['Escape']);
      assert.equal(await page.evaluate(() => document.body.dataset.state), 'ended');
      assert.equal(await textOf(page), shader);
      assert.deepEqual(problems, []);
    });
  });

  test('Tab indents; Escape then Tab leaves, and Shift+Tab goes back', async () => {
    await withPage({}, async ({ page, problems }) => {
      await mountEditor(page, { doc: shader });
      await page.click('#vantrel');
      await clickAfter(page, '{');
      await page.keyboard.press('Tab');
      const inEditor = () => page.evaluate(() =>
        document.getElementById('test-editor').contains(document.activeElement));
      assert.equal(await inEditor(), true);
      assert.notEqual(await textOf(page), shader);  // Tab indented
      await page.keyboard.press('Escape');
      await page.keyboard.press('Tab');
      assert.equal(await inEditor(), false);
      assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
      await page.keyboard.press('Shift+Tab');
      assert.equal(await inEditor(), true);
      await page.keyboard.press('Escape');
      await page.keyboard.press('Shift+Tab');
      assert.equal(await inEditor(), false);
      // Ctrl+M: Tab moves on, every time, until Ctrl+M again.
      await page.keyboard.press('Tab');
      const text = await textOf(page);
      await page.keyboard.press('Control+m');
      await page.keyboard.press('Tab');
      assert.equal(await inEditor(), false);
      await page.keyboard.press('Shift+Tab');
      await page.keyboard.press('Shift+Tab');
      assert.equal(await inEditor(), false);
      await page.keyboard.press('Tab');
      await page.keyboard.press('Control+m');
      await page.keyboard.press('Tab');
      assert.equal(await inEditor(), true);
      assert.notEqual(await textOf(page), text);
      assert.deepEqual(problems, []);
    });
  });
});
