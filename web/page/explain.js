// A pixel explained: a click on the picture says why the pixel under it
// has its colour, in the section shown once the program runs.
'use strict';

(function () {
  const canvas = vantrelPage.canvas;
  const explain = document.getElementById('explain');
  const explainSection = document.getElementById('explain-section');

  vantrelPage.showExplainSection = function () {  // at the start (lifecycle.js)
    explainSection.hidden = false;
  };

  // The pixel under the click, in the drawing buffer's pixels from its
  // lower left, which is devicePixelRatio times finer than the CSS pixels
  // of the click.
  function explainAt(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * canvas.width) / box.width);
    const y = canvas.height - 1 - Math.floor(((event.clientY - box.top) * canvas.height) / box.height);
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
    const answer = vantrelPage.readJson(Module._vantrelExplainPixel(x, y));
    explain.textContent = answer.text;
    explain.dataset.object = answer.object;
    explain.dataset.rgb = answer.rgb;
  }
  canvas.addEventListener('click', function (event) {
    if (!vantrelPage.isRunning()) return;
    explainAt(event);
  });
})();
