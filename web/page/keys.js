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

  // GLUT's special keys, by the browser's name of the key: Shift, Ctrl and
  // Alt are keys of their own to freeglut, the left's and the right's.
  const specials = {
    F1: 1, F2: 2, F3: 3, F4: 4, F5: 5, F6: 6, F7: 7, F8: 8, F9: 9, F10: 10, F11: 11, F12: 12,
    ArrowLeft: 100, ArrowUp: 101, ArrowRight: 102, ArrowDown: 103,
    PageUp: 104, PageDown: 105, Home: 106, End: 107, Insert: 108,
  };
  const leftOf = { Shift: 112, Control: 114, Alt: 116 };
  function specialOf(event) {
    if (event.key in leftOf) {
      return leftOf[event.key] + (event.location === KeyboardEvent.DOM_KEY_LOCATION_RIGHT ? 1 : 0);
    }
    return specials[event.key] ?? null;
  }

  // The keyboard, and the only way a typed key reaches the program: the
  // program gives GLUT no key handlers (app/web_main.cpp), since GLUT's
  // listener, on the window ahead of every element, would take the keys of
  // every control, the editor's among them.
  // - Keys typed on the page's controls are theirs, and Tab moves between
  //   them: none reaches the program, and each goes on to its control (the
  //   editor's keymap hears it on its own element). The cross-hair of
  //   "Explain a point" takes its own keys here.
  // - A key that types a character presses that character, as freeglut
  //   hands it on the desktop: Shift+1 is '!' (nothing) and Caps Lock's m
  //   is 'M'. Emscripten's GLUT reads only which key it is, and would press
  //   '1' and 'm'.
  // - GLUT's special keys (the arrows, function keys, Home, ...) press
  //   theirs, with Ctrl, Alt or Shift too, as on the desktop.
  window.addEventListener('keydown', function (event) {
    if (!vantrelPage.isRunning()) return;
    const onControl = event.target !== canvas && event.target !== document.body;
    if (onControl) {
      vantrelPage.keyOnControl(event);  // the cross-hair's keys (explain.js)
      return;
    }
    if (event.key === 'Tab') return;
    // Laid out for a course page, the page takes no keys it was not given:
    // with nothing focused, none before it is first clicked or tapped
    // (program.js), and Page Down scrolls; the picture reached by Tab
    // takes them.
    if (vantrelPage.embedded && !vantrelPage.touched && event.target === document.body) return;
    const special = specialOf(event);
    if (special !== null) {
      event.preventDefault();
      Module._vantrelPressSpecialKey(special);
      return;
    }
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const code = codeOf(event.key);
    if (code === null) return;
    event.preventDefault();
    if (code < 128) Module._vantrelPressKey(code);
  }, true);

  // "Back to the picture", at the top of the lab's panel: the picture and
  // its keys again, from wherever in the panel Tab has gone.
  document.getElementById('lab-to-picture').addEventListener('click', function () {
    canvas.focus();
  });
})();
