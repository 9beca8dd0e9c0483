// The exercises: one term of the lighting equation, one function of
// glsl/lighting.glsl, written by the learner and checked against GL's own
// on every change, pixel by pixel, in the views the program lists
// (lab/exercises.cpp). The program draws both pictures; the page shows
// them, the pixels that differ, the compiler's words at the learner's line,
// and keeps the learner's progress on the device.
'use strict';

(function () {
  const section = document.getElementById('exercises');
  const list = document.getElementById('exercise-list');
  const work = document.getElementById('exercise');
  const title = document.getElementById('exercise-title');
  const task = document.getElementById('exercise-task');
  const signature = document.getElementById('exercise-signature');
  const hints = document.querySelector('#exercise-hints ul');
  const verdict = document.getElementById('exercise-verdict');
  const errors = document.getElementById('exercise-errors');
  const viewsSaid = document.getElementById('exercise-views');
  const pictures = document.getElementById('exercise-pictures');
  const showAnswer = document.getElementById('exercise-answer');
  const startOver = document.getElementById('exercise-start-over');
  const editorPlace = document.getElementById('exercise-editor');
  const explained = document.getElementById('exercise-explain');
  const explainDifferingButton = document.getElementById('exercise-explain-differing');
  const explainedFirst = document.getElementById('exercise-explain-first');
  const explainedLearner = document.getElementById('exercise-explain-learner');
  const explainedGl = document.getElementById('exercise-explain-gl');
  const way = vantrelPage.wayOf(document.getElementById('exercise-way'), function () {
    if (result !== null) showPictures(result);
  });

  const storageKey = 'vantrel.exercises';
  const checkDelay = 300;  // milliseconds after the last change

  let all = [];
  let current = null;  // the exercise open, or null
  let editor = null;
  let timer = null;
  let result = null;  // the last check that compiled
  // Where each view's split is, and its cross-hair, by the view's name:
  // they stay where the learner left them as the pictures are drawn again.
  let splits = {};
  let aimed = {};

  // Progress on the device: {NAME: {text, passed}}. A browser that keeps
  // nothing (storage off) still checks; it only forgets.
  function progress() {
    try {
      const kept = JSON.parse(localStorage.getItem(storageKey));
      return kept !== null && typeof kept === 'object' && !Array.isArray(kept) ? kept : {};
    } catch (error) {
      return {};  // not JSON: kept by something else, or broken
    }
  }
  function keep(name, change) {
    const all = progress();
    const before = all[name];
    all[name] = Object.assign(before !== null && typeof before === 'object' ? before : {}, change);
    try {
      localStorage.setItem(storageKey, JSON.stringify(all));
    } catch (error) {
      // nowhere to keep it
    }
  }

  function markPassed() {
    const kept = progress();
    for (const item of list.querySelectorAll('li')) {
      const passed = (kept[item.dataset.exercise] ?? {}).passed === true;
      item.querySelector('.passed').textContent = passed ? ' (passed)' : '';
    }
  }

  vantrelPage.buildExercises = function () {
    all = vantrelPage.readJson(Module._vantrelExercises());
    for (const exercise of all) {
      const item = document.createElement('li');
      item.dataset.exercise = exercise.name;
      const link = document.createElement('a');
      link.href = '#exercise=' + exercise.name + (exercise.link === '' ? '' : '&' + exercise.link);
      link.textContent = exercise.title;
      const passed = document.createElement('span');
      passed.className = 'passed';
      item.append(link, passed);
      list.appendChild(item);
    }
    markPassed();
    section.hidden = false;
  };

  // The link's first item while an exercise is open (link.js).
  vantrelPage.exerciseItem = function () {
    return current === null ? '' : 'exercise=' + current.name;
  };

  function checkSoon(delay) {
    clearTimeout(timer);
    verdict.dataset.state = 'compiling';
    verdict.textContent = 'Compiling and checking…';
    timer = setTimeout(check, delay);
  }

  vantrelPage.openExercise = function (name) {
    const exercise = all.find((e) => e.name === name);
    if (exercise === undefined || exercise === current) return;
    current = exercise;
    title.textContent = exercise.title;
    task.textContent = exercise.task;
    signature.textContent = exercise.signature;
    hints.replaceChildren(...exercise.hints.map((hint) => {
      const item = document.createElement('li');
      item.textContent = hint;
      return item;
    }));
    viewsSaid.textContent = 'Checked against GL in ' + exercise.views.length + ' views of the ' +
      "exercise's own state at the picture's cap resolution: " + exercise.views.join(', ') + '.';
    pictures.replaceChildren();
    splits = {};
    aimed = {};
    errors.replaceChildren();
    explained.hidden = true;
    result = null;
    delete verdict.dataset.pixelsBeyond;
    const kept = progress()[exercise.name];
    const text = kept !== null && typeof kept === 'object' && typeof kept.text === 'string'
      ? kept.text : exercise.start;
    editorPlace.replaceChildren();
    // The page's GLSL editor (web/editor/): its keys are its own.
    editor = vantrelPage.createEditor({
      parent: editorPlace,
      doc: text,
      label: 'Your ' + exercise.name + ' function',
      onChange: function (changed) {
        keep(current.name, { text: changed });
        checkSoon(checkDelay);
      },
    });
    work.hidden = false;
    vantrelPage.showLink();
    checkSoon(0);
  };

  showAnswer.addEventListener('click', function () {
    if (current !== null) editor.setText(current.answer);
  });
  explainDifferingButton.addEventListener('click', explainDiffering);
  startOver.addEventListener('click', function () {
    if (current === null) return;
    keep(current.name, { passed: false });
    editor.setText(current.start);
    markPassed();
  });

  function showErrors(found) {
    errors.replaceChildren(...found.map((e) => {
      const item = document.createElement('li');
      item.dataset.line = e.line;
      item.dataset.column = e.column;
      item.textContent = (e.line > 0 ? 'Line ' + e.line + ', column ' + e.column + ': '
        : 'After your function: ') + e.message;
      return item;
    }));
  }

  // A view's picture, the learner's (1) or GL's (0): the program's own,
  // until its next check.
  function pictureData(index, learner) {
    const size = result.width * result.height * 4;
    return new Uint8ClampedArray(HEAPU8.buffer, Module._vantrelExercisePixels(index, learner), size);
  }

  // Each view: the learner's picture and GL's, side by side or split at a
  // slider, the difference view beside them, and "Explain a point", whose
  // cross-hair the keys move on the first picture.
  function showPictures(result) {
    const width = result.width;
    const height = result.height;
    pictures.replaceChildren(...result.views.map((view, index) => {
      const figure = document.createElement('figure');
      figure.dataset.view = view.name;
      figure.dataset.pixelsBeyond = view.beyond;
      const caption = document.createElement('figcaption');
      caption.textContent = view.name + ': ' + (view.beyond === 0 ? 'matches'
        : view.beyond + (view.beyond === 1 ? ' pixel differs' : ' pixels differ'));
      const shown = vantrelPage.comparison({
        first: pictureData(index, 1).slice(), second: pictureData(index, 0).slice(),
        width: width, height: height, names: ['Your picture', "GL's picture"], of: view.name,
        way: way(), split: splits[view.name] ?? 0.5,
        onSplit: (share) => { splits[view.name] = share; },
      });
      const [first, second] = shown.pictures;
      if (shown.pictures.length === 3) {
        first.classList.add('learner');
        second.classList.add('gl');
      }
      for (const canvas of shown.pictures) {
        canvas.addEventListener('click', (event) => explainClicked(event, index));
      }
      const aim = document.createElement('button');
      aim.type = 'button';
      aim.className = 'exercise-point';
      aim.textContent = 'Explain a point: ' + view.name;
      aim.setAttribute('aria-pressed', 'false');
      aim.setAttribute('aria-describedby', 'exercise-point-hint');
      const mark = document.createElement('div');
      mark.className = 'point-mark';
      mark.hidden = true;
      mark.setAttribute('aria-hidden', 'true');
      shown.aimBox.append(mark);
      vantrelPage.crossHair({
        button: aim, box: shown.aimBox, mark: mark,
        point: () => aimed[view.name] ?? { u: 0.5, v: 0.5 },
        moved: (at) => { aimed[view.name] = at; },
        explain: (at) => explainPixel(index, Math.min(width - 1, Math.floor(at.u * width + 1e-6)),
          Math.min(height - 1, Math.floor(at.v * height + 1e-6))),
        escaped: () => {},
      });
      const row = document.createElement('p');
      row.className = 'exercise-point-row';
      row.append(aim);
      figure.append(caption, row, shown.element);
      return figure;
    }));
  }

  // An explanation (the program's, as explain.js shows it) as lines: the
  // point and its normal, then a line a term, its row of the table.
  function linesOf(explanation) {
    return explanation.before.concat(explanation.rows.map((row) =>
      row.cells.map((cell) => cell.text).join('  ')));
  }

  // The first term that differs, and its line: the table's rows first,
  // each named by its header cell, then the lines before it (the vertices'
  // colours, the point and its normal); -1 where every line is the same.
  function firstDiffering(learner, gl) {
    const a = linesOf(learner);
    const b = linesOf(gl);
    const before = learner.before.length;
    const order = [];
    for (let k = before; k < Math.max(a.length, b.length); ++k) order.push(k);
    for (let k = 0; k < before; ++k) order.push(k);
    for (const k of order) {
      if (a[k] === b[k]) continue;
      if (k >= before) {
        const row = learner.rows[k - before] ?? gl.rows[k - before];
        return { line: k, term: row.term };
      }
      const line = a[k] ?? b[k];
      return { line: k, term: /^(corner|end) /.test(line) ? "the vertices' colours"
        : /point/i.test(line) ? 'the point and its normal' : line.split(':')[0] };
    }
    return { line: -1, term: '' };
  }

  function showExplained(into, explanation, marked) {
    const summary = document.createElement('span');
    summary.textContent = explanation.summary + '\n';
    into.replaceChildren(summary, ...linesOf(explanation).map((line, index) => {
      const row = document.createElement(index === marked ? 'mark' : 'span');
      row.textContent = line + '\n';
      return row;
    }));
  }

  // A click on a view's picture explains its pixel.
  function explainClicked(event, index) {
    const canvas = event.target;
    const bounds = canvas.getBoundingClientRect();
    explainPixel(index,
      Math.min(canvas.width - 1, Math.floor((event.clientX - bounds.left) * canvas.width / bounds.width)),
      Math.min(canvas.height - 1, Math.floor((event.clientY - bounds.top) * canvas.height / bounds.height)));
  }

  // From the keyboard: a pixel beyond a level in the view that differs
  // most, the one deepest inside the differing patch found first (not on an
  // edge, where a step of the mouse would leave it).
  function explainDiffering() {
    if (result === null) return;
    const beyond = result.views.map((view) => view.beyond);
    const index = beyond.indexOf(Math.max(...beyond));
    if (beyond[index] === 0) return;
    const learner = pictureData(index, 1);
    const gl = pictureData(index, 0);
    const differs = (x, y) => x >= 0 && y >= 0 && x < result.width && y < result.height &&
      vantrelPage.pixelBeyond(learner, gl, 4 * (y * result.width + x));
    let best = null;
    for (let y = 0; y < result.height; ++y) {
      for (let x = 0; x < result.width; ++x) {
        if (!differs(x, y)) continue;
        let depth = 0;
        while (depth < 4 && differs(x - depth - 1, y) && differs(x + depth + 1, y) &&
               differs(x, y - depth - 1) && differs(x, y + depth + 1)) ++depth;
        if (best === null || depth > best.depth) best = { x: x, y: y, depth: depth };
      }
    }
    explainPixel(index, best.x, best.y);
  }

  // The pixel (x, y) of a view, from its top left, explained twice: the
  // learner's terms beside GL's, the first term that differs marked in both.
  function explainPixel(index, x, y) {
    const both = vantrelPage.readJson(Module._vantrelExplainExercisePixel(index, x, y));
    if (both.learner === undefined) return;
    const first = firstDiffering(both.learner, both.gl);
    const differing = first.term;
    explained.dataset.view = result.views[index].name;
    explained.dataset.x = x;
    explained.dataset.y = y;
    explained.dataset.firstDiffering = differing;
    explainedFirst.textContent = 'At (' + x + ', ' + y + ') of ' + result.views[index].name +
      (differing === '' ? ' every term is the same as GL\'s.'
        : ', the first term that differs from GL\'s: ' + differing + '.');
    showExplained(explainedLearner, both.learner, first.line);
    showExplained(explainedGl, both.gl, first.line);
    explained.hidden = false;
  }

  function check() {
    if (current === null || !vantrelPage.isRunning()) return;
    const text = editor.getText();
    const checked = JSON.parse(
      vantrelPage.callWithString(Module._vantrelCheckExercise, current.name + '\n' + text));
    editor.clearErrors();
    showErrors(checked.errors);
    if (!checked.built) {
      // The last good picture stays.
      for (const e of checked.errors) {
        if (e.line > 0) editor.markError(e.line, e.column, e.message);
      }
      verdict.dataset.state = 'error';
      verdict.textContent = 'It does not compile: the last good picture stays.';
      return;
    }
    result = checked;
    explained.hidden = true;
    showPictures(result);
    verdict.dataset.pixelsBeyond = result.beyond;
    verdict.dataset.state = 'checked';
    verdict.textContent = result.beyond === 0 ? 'matches GL within one level everywhere'
      : result.beyond + (result.beyond === 1 ? ' pixel differs' : ' pixels differ') +
        " from GL's by more than one level";
    explainDifferingButton.hidden = result.beyond === 0;
    if (result.beyond === 0) keep(current.name, { passed: true });
    markPassed();
  }
})();
