// The size control: 640 by 360 at the start where it fits, the page's width
// where it does not, and only the sizes that fit on offer; and the layout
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

  // At the start the picture is 640 by 360, as the desktop's window, where
  // that fits; on a narrower screen (a phone) it starts at the page's width.
  function applyStartSize() {
    offerSizesThatFit();
    if (baseWidth > widthAvailable()) sizeControl.value = 'fit';
    applySize();
  }
  vantrelPage.applySize = applyStartSize;  // at the start (lifecycle.js)

  sizeControl.addEventListener('change', applySize);
  window.addEventListener('resize', function () {
    if (!vantrelPage.isRunning()) return;
    offerSizesThatFit();
    if (sizeControl.value === 'fit') {
      applySize();
    } else {
      layOut(baseWidth * Number(sizeControl.value));
    }
  });
})();
