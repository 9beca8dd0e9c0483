// Two pictures compared: side by side, or as one picture split at a slider
// the learner moves, and beside them the difference view (the second
// picture dimmed, each pixel beyond one level in magenta). The exercises
// show a learner's picture against GL's this way (exercises.js), and the
// lab its current state against a pinned one, or per vertex against per
// pixel; the program draws and counts both kinds (core/exercise_check.h).
'use strict';

(function () {
  // Whether a pixel's red, green or blue differ by more than one level, as
  // the program counts them.
  vantrelPage.pixelBeyond = function (first, second, k) {
    return Math.abs(first[k] - second[k]) > 1 || Math.abs(first[k + 1] - second[k + 1]) > 1 ||
      Math.abs(first[k + 2] - second[k + 2]) > 1;
  };

  function canvasOf(pixels, width, height, label, className) {
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    canvas.className = className;
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', label);
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    return canvas;
  }

  // A box for a picture, which a cross-hair's mark is put in (explain.js).
  function boxOf(canvas) {
    const box = document.createElement('div');
    box.className = 'picture-box';
    box.append(canvas);
    return box;
  }

  function differenceOf(first, second) {
    const marked = new Uint8ClampedArray(second.length);
    for (let k = 0; k < second.length; k += 4) {
      const beyond = vantrelPage.pixelBeyond(first, second, k);
      marked[k] = beyond ? 255 : second[k] / 3;
      marked[k + 1] = beyond ? 0 : second[k + 1] / 3;
      marked[k + 2] = beyond ? 255 : second[k + 2] / 3;
      marked[k + 3] = 255;
    }
    return marked;
  }

  // The first picture left of column `at`, the second from it on.
  function splitOf(first, second, width, at) {
    const joined = second.slice();
    for (let k = 0; k < joined.length; k += 4) {
      if ((k / 4) % width < at) {
        joined[k] = first[k];
        joined[k + 1] = first[k + 1];
        joined[k + 2] = first[k + 2];
        joined[k + 3] = first[k + 3];
      }
    }
    return joined;
  }

  // The pictures of `shown`: {first, second (RGBA rows from the top, the
  // page's own copies), width, height, names: [the first's, the second's],
  // of (the view, said after each name), way: 'side-by-side' or 'split',
  // split (where the split is, a share of the width), onSplit(share)}.
  // Returns the element, the pictures a click explains (`pictures`, the
  // first and the second or the split one, then the difference view), and
  // the box of the first of them, for a cross-hair (`aimBox`).
  vantrelPage.comparison = function (shown) {
    const first = shown.first;
    const second = shown.second;
    const width = shown.width;
    const height = shown.height;
    const names = shown.names;
    const of = shown.of === '' ? '' : ', ' + shown.of;
    const element = document.createElement('div');
    element.className = 'comparison';
    element.dataset.way = shown.way;
    const difference = canvasOf(differenceOf(first, second), width, height,
      'The pixels that differ by more than one level' + of, 'difference');
    let pictures;
    let aimBox;
    if (shown.way === 'split') {
      let at = Math.round(Math.min(Math.max(shown.split, 0), 1) * width);
      const canvas = canvasOf(splitOf(first, second, width, at), width, height,
        names[0] + ' left of the split, ' + names[1] + ' right of it' + of, 'split');
      aimBox = boxOf(canvas);
      const line = document.createElement('div');
      line.className = 'split-line';
      line.setAttribute('aria-hidden', 'true');
      aimBox.append(line);
      const slider = document.createElement('input');
      slider.type = 'range';
      slider.className = 'split-slider';
      slider.min = 0;
      slider.max = width;
      slider.step = 1;
      slider.value = at;
      slider.setAttribute('aria-label', 'Where the picture splits: ' + names[0] + ' to its left, ' +
        names[1] + ' to its right' + of);
      const place = function () {
        line.style.left = (at / width * 100) + '%';
        slider.setAttribute('aria-valuetext', names[0] + ' in ' + at + ' of ' + width + ' columns');
      };
      slider.addEventListener('input', function () {
        at = Number(slider.value);
        canvas.getContext('2d').putImageData(
          new ImageData(splitOf(first, second, width, at), width, height), 0, 0);
        place();
        shown.onSplit(at / width);
      });
      place();
      const split = document.createElement('div');
      split.className = 'split-box';
      split.append(aimBox, slider);
      element.append(split, boxOf(difference));
      pictures = [canvas, difference];
    } else {
      const one = canvasOf(first.slice(), width, height, names[0] + of, 'first');
      const two = canvasOf(second.slice(), width, height, names[1] + of, 'second');
      aimBox = boxOf(one);
      element.append(aimBox, boxOf(two), boxOf(difference));
      pictures = [one, two, difference];
    }
    return { element: element, pictures: pictures, aimBox: aimBox };
  };

  // A choice of the two ways, a fieldset of radio buttons: which is chosen,
  // and a call when it changes.
  vantrelPage.wayOf = function (fieldset, changed) {
    fieldset.addEventListener('change', changed);
    return function () {
      return fieldset.querySelector('input:checked').value;
    };
  };
})();

// The lab's comparison: the current state against one pinned ("Pin this
// state", then change anything), or per vertex against per pixel, compared
// again as the state changes, once the frames have paused.
(function () {
  const section = document.getElementById('compare');
  const pin = document.getElementById('compare-pin');
  const pinnedSaid = document.getElementById('compare-pinned');
  const what = document.getElementById('compare-what');
  const pinnedChoice = what.querySelector('input[value="pinned"]');
  const verdict = document.getElementById('compare-verdict');
  const pictures = document.getElementById('compare-pictures');
  const way = vantrelPage.wayOf(document.getElementById('compare-way'), show);

  vantrelPage.showCompare = function () {  // at the start (lifecycle.js)
    section.hidden = false;
  };

  let pinned = null;  // the pinned state's link, or null
  let split = 0.5;
  let compared = null;  // the last comparison: {beyond, width, height, first, second}
  let comparedFor = '';

  const linkNow = () => Module.UTF8ToString(Module._vantrelLabLink());
  const chosen = () => what.querySelector('input:checked').value;

  pin.addEventListener('click', function () {
    if (!vantrelPage.isRunning()) return;
    pinned = linkNow();
    pinnedSaid.textContent = 'Pinned: ' + (pinned === '' ? "the program's start" : pinned);
    pinnedChoice.disabled = false;
    pinnedChoice.checked = true;
    compare();
  });
  what.addEventListener('change', compare);

  function copyOf(pointer, size) {
    return new Uint8ClampedArray(HEAPU8.buffer, pointer, size).slice();
  }

  function compare() {
    if (!vantrelPage.isRunning()) return;
    const kind = chosen();
    const link = linkNow();
    comparedFor = kind + '\n' + pinned + '\n' + link;
    if (kind === 'off') {
      compared = null;
      verdict.dataset.state = 'off';
      delete verdict.dataset.pixelsBeyond;
      delete verdict.dataset.link;
      verdict.textContent = '';
      pictures.replaceChildren();
      return;
    }
    const answer = JSON.parse(vantrelPage.callWithString(Module._vantrelCompareLab,
      kind === 'pinned' ? 'pinned\n' + pinned : 'shading'));
    const size = answer.width * answer.height * 4;
    compared = Object.assign(answer, {
      first: copyOf(Module._vantrelComparedPixels(0), size),
      second: copyOf(Module._vantrelComparedPixels(1), size),
    });
    const all = answer.width * answer.height;
    const pair = kind === 'pinned' ? 'The pinned state and this one' : 'Per vertex and per pixel';
    verdict.dataset.compared = kind;
    verdict.dataset.link = link;
    verdict.dataset.pixelsBeyond = answer.beyond;
    verdict.dataset.state = 'checked';
    verdict.textContent = pair + (answer.beyond === 0 ? ' match within one level everywhere.'
      : ': ' + answer.beyond + ' of ' + all + (answer.beyond === 1 ? ' pixels differs' : ' pixels differ') +
        ' by more than one level.');
    show();
  }

  function show() {
    if (compared === null) return;
    const kind = chosen();
    pictures.replaceChildren(vantrelPage.comparison({
      first: compared.first, second: compared.second,
      width: compared.width, height: compared.height,
      names: kind === 'pinned' ? ['The pinned state', 'This state'] : ['Per vertex', 'Per pixel'],
      of: '', way: way(), split: split,
      onSplit: (share) => { split = share; },
    }).element);
  }

  // Compared again after a key, a change in the panel or a link, once the
  // frames have stopped coming for a moment, as the point explained is.
  const settleMilliseconds = 150;
  let again = null;
  const explainAfterFrame = vantrelPage.afterFrame;
  vantrelPage.afterFrame = function () {  // after every frame drawn (lifecycle.js)
    explainAfterFrame();
    if (chosen() === 'off') return;
    clearTimeout(again);
    again = setTimeout(function () {
      if (vantrelPage.isRunning() && chosen() + '\n' + pinned + '\n' + linkNow() !== comparedFor) {
        compare();
      }
    }, settleMilliseconds);
  };
})();
