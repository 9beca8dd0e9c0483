// The size control: 640 by 360 at the start where it fits, the page's width
// where it does not, and only the sizes that fit on offer; a size picked
// that the window no longer fits taken back to the largest that does, and
// given again when it fits; and the layout
// that the picture's size leaves room for. The drawing
// buffer is devicePixelRatio times the CSS size, so that a high-density
// screen shows a sharp picture; the program hears of the new size through
// its resize handler.
'use strict';

(function () {
  const canvas = vantrelPage.canvas;
  const sizeControl = document.getElementById('size');
  const layout = document.getElementById('lab-layout');

  // The canvas's size in CSS pixels at 1x, as the desktop window's.
  const baseWidth = 640;
  const baseHeight = 360;

  // The width the page gives the picture, in CSS pixels.
  function widthAvailable() {
    const style = getComputedStyle(document.body);
    const margins = parseFloat(style.marginLeft) + parseFloat(style.marginRight);
    return Math.max(1, Math.floor(document.documentElement.clientWidth - margins));
  }

  // The sizes that fit the page are offered; the page's width always is.
  function offerSizesThatFit() {
    const available = widthAvailable();
    for (const option of sizeControl.options) {
      if (option.value !== 'fit') option.disabled = baseWidth * Number(option.value) > available;
    }
  }

  // The explanation and the panel each take a column at least this many
  // rem wide, beside the picture where there is room for them: three
  // columns, the picture's and one for each; two, the explanation under the
  // picture and the panel beside both; or one, each under the other. The
  // picture's column is as wide as the picture, whatever the explanation
  // says.
  const columnRem = 18;
  const gapRem = 1;
  function layOut(pictureWidth) {
    const rem = parseFloat(getComputedStyle(document.documentElement).fontSize);
    const available = widthAvailable();
    const column = (columnRem + gapRem) * rem;
    layout.dataset.layout = pictureWidth + 2 * column <= available ? 'three'
      : pictureWidth + column <= available ? 'two' : 'one';
    layout.style.setProperty('--picture-column', pictureWidth + 'px');
  }

  function applySize() {
    const choice = sizeControl.value;
    const cssWidth = choice === 'fit' ? widthAvailable() : baseWidth * Number(choice);
    const cssHeight = Math.round((cssWidth * baseHeight) / baseWidth);
    canvas.style.setProperty('--canvas-width', cssWidth + 'px');
    canvas.style.setProperty('--canvas-height', cssHeight + 'px');
    layOut(cssWidth);
    const ratio = window.devicePixelRatio || 1;
    Module._vantrelResize(Math.round(cssWidth * ratio), Math.round(cssHeight * ratio));
  }

  // The size the learner picked (or the start's), which the page gives
  // back whenever the window has room for it again. While it does not fit,
  // the picture takes the largest size that does, the page's width below
  // the smallest, and the note beside the control says so.
  let picked = '1';
  const sizeNote = document.getElementById('size-note');
  const wordsOf = (value) => sizeControl.querySelector('option[value="' + value + '"]').textContent;
  function sizeThatFits() {
    const fitting = [...sizeControl.options].filter((option) => !option.disabled);
    if (fitting.some((option) => option.value === picked)) return picked;
    const fixed = fitting.filter((option) => option.value !== 'fit');
    return fixed.length > 0 ? fixed[fixed.length - 1].value : 'fit';
  }
  function takeSizeThatFits() {
    offerSizesThatFit();
    sizeControl.value = sizeThatFits();
    sizeNote.textContent = sizeControl.value === picked ? ''
      : wordsOf(picked) + ' does not fit the window: ' + wordsOf(sizeControl.value) +
        ' until it does.';
  }

  // At the start the picture is 640 by 360, as the desktop's window, where
  // that fits; on a narrower screen (a phone) it starts at the page's width.
  function applyStartSize() {
    if (baseWidth > widthAvailable()) picked = 'fit';  // and kept when a phone turns
    takeSizeThatFits();
    applySize();
  }
  vantrelPage.applySize = applyStartSize;  // at the start (lifecycle.js)

  sizeControl.addEventListener('change', function () {
    picked = sizeControl.value;
    sizeNote.textContent = '';
    applySize();
  });
  window.addEventListener('resize', function () {
    if (!vantrelPage.isRunning()) return;
    const before = sizeControl.value;
    takeSizeThatFits();
    if (sizeControl.value === 'fit' || sizeControl.value !== before) {
      applySize();
    } else {
      layOut(baseWidth * Number(sizeControl.value));
    }
  });
})();
