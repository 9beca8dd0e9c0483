// The keys: the page's buttons, and the keyboard's keys before GLUT hears
// of them.
'use strict';

(function () {
  const canvas = vantrelPage.canvas;
  const buttons = document.querySelectorAll('#keys button');

  const asciiOf = { Backspace: 8, Enter: 13, Escape: 27, Delete: 127 };
  function codeOf(key) {
    if (key in asciiOf) return asciiOf[key];
    return key.length === 1 ? key.charCodeAt(0) : null;
  }

  // A button presses its key through the same handler as the keyboard.
  // It takes no focus from the canvas on a click, so the keys still work.
  for (const button of buttons) {
    button.addEventListener('mousedown', function (event) {
      event.preventDefault();
    });
    button.addEventListener('click', function () {
      if (button.dataset.special) {
        Module._vantrelPressSpecialKey(Number(button.dataset.special));
      } else {
        Module._vantrelPressKey(codeOf(button.dataset.key));
      }
    });
  }

  // The keyboard. This listener comes before GLUT's, which emscripten adds
  // to the window when the program starts.
  // - Keys typed on the page's controls are theirs, and Tab moves between
  //   them: neither reaches the program. The cross-hair of "Explain a
  //   point" takes its own keys here, since its button hears none after.
  // - A key that types a character presses that character, as freeglut
  //   hands it on the desktop: Shift+1 is '!' (nothing) and Caps Lock's m
  //   is 'M'. Emscripten's GLUT reads only which key it is, and would press
  //   '1' and 'm'.
  // - Every other key (the arrows, function keys, Home, ...) goes on to
  //   GLUT's special keys.
  window.addEventListener('keydown', function (event) {
    if (!vantrelPage.isRunning()) return;
    const onControl = event.target !== canvas && event.target !== document.body;
    if (onControl) vantrelPage.keyOnControl(event);  // the cross-hair's keys (explain.js)
    if (onControl || event.key === 'Tab') {
      event.stopImmediatePropagation();
      return;
    }
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const code = codeOf(event.key);
    if (code === null) return;
    event.stopImmediatePropagation();
    event.preventDefault();
    if (code < 128) Module._vantrelPressKey(code);
  }, true);

  // "Back to the picture", at the top of the lab's panel: the picture and
  // its keys again, from wherever in the panel Tab has gone.
  document.getElementById('lab-to-picture').addEventListener('click', function () {
    canvas.focus();
  });
})();
