// The size control. The drawing buffer is devicePixelRatio times the CSS
// size, so that a high-density screen shows a sharp picture; the program
// hears of the new size through its resize handler.
'use strict';

(function () {
  const canvas = vantrelPage.canvas;
  const sizeControl = document.getElementById('size');

  // The canvas's size in CSS pixels at 1x, as the desktop window's.
  const baseWidth = 640;
  const baseHeight = 360;

  function applySize() {
    const choice = sizeControl.value;
    let cssWidth = baseWidth * Number(choice);
    if (choice === 'fit') {
      const style = getComputedStyle(document.body);
      const margins = parseFloat(style.marginLeft) + parseFloat(style.marginRight);
      cssWidth = Math.max(1, Math.floor(document.documentElement.clientWidth - margins));
    }
    const cssHeight = Math.round((cssWidth * baseHeight) / baseWidth);
    canvas.style.setProperty('--canvas-width', cssWidth + 'px');
    canvas.style.setProperty('--canvas-height', cssHeight + 'px');
    const ratio = window.devicePixelRatio || 1;
    Module._vantrelResize(Math.round(cssWidth * ratio), Math.round(cssHeight * ratio));
  }
  vantrelPage.applySize = applySize;  // at the start (lifecycle.js)

  sizeControl.addEventListener('change', applySize);
  window.addEventListener('resize', function () {
    if (sizeControl.value === 'fit' && vantrelPage.isRunning()) applySize();
  });
})();
