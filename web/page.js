// The page around the program (web/shell.html): what the program prints,
// its end, the buttons, the size control, the keys typed, and what the page
// says when there is no WebGL 2 or the context is lost. The C++ owns the
// scene; this only shows it and passes presses on. emcc runs this at the
// start of the program's JavaScript, where `Module` is the program.
'use strict';

(function () {
  const canvas = document.getElementById('vantrel');
  const usage = document.getElementById('usage');
  const message = document.getElementById('message');
  const messageText = document.getElementById('message-text');
  const startAgain = document.getElementById('start-again');
  const frameTime = document.getElementById('frame-time');
  const sizeControl = document.getElementById('size');
  const buttons = document.querySelectorAll('#keys button');

  // The canvas's size in CSS pixels at 1x, as the desktop window's.
  const baseWidth = 640;
  const baseHeight = 360;

  function setState(state) {
    document.body.dataset.state = state;
  }

  function say(text, canStartAgain) {
    messageText.textContent = text;
    startAgain.hidden = !canStartAgain;
    message.hidden = false;
  }

  function stopControls() {
    for (const button of buttons) button.disabled = true;
    sizeControl.disabled = true;
  }

  Module.canvas = canvas;

  // Standard output goes to the console, as a terminal would show it, and
  // into the page.
  Module.print = function (text) {
    console.log(text);
    usage.textContent += text + '\n';
  };
  Module.printErr = function (text) {
    console.error(text);
  };

  // What the program tells the page (app/web_main.cpp).
  Module.page = {
    ended(status) {
      setState('ended');
      stopControls();
      say('Vantrel has ended with exit status ' + status + '.', true);
      startAgain.focus();
    },
    failed(what) {
      showFailure(what);
    },
    noWebGL2() {
      setState('no-webgl2');
      stopControls();
      say('This browser cannot run Vantrel: it has no WebGL 2, which Vantrel draws with. ' +
          'A current Firefox, Chrome, Edge or Safari has it (check that hardware ' +
          'acceleration or WebGL is not switched off).', false);
    },
    frameDrawn(count, milliseconds) {
      if (count === 1) canvas.dataset.firstFrameAt = performance.now().toFixed(1);
      canvas.dataset.frames = count;
      canvas.dataset.frameMilliseconds = milliseconds.toFixed(3);
      frameTime.textContent = 'Frame ' + count + ' drawn in ' + milliseconds.toFixed(1) + ' ms';
    },
  };

  // The program stopped on an error of its own: out of memory, say, or
  // shaders this browser does not build.
  function showFailure(what) {
    setState('failed');
    stopControls();
    say('Vantrel stopped on an error: ' + what + ' Start again to run it anew.', true);
  }
  Module.onAbort = function (what) {
    showFailure(what + '.');
  };

  canvas.addEventListener('webglcontextlost', function () {
    if (document.body.dataset.state !== 'running') return;
    setState('context-lost');
    stopControls();
    say('The browser has taken the picture away (its graphics were reset or ran short). ' +
        'Start again to get it back.', true);
  });

  startAgain.addEventListener('click', function () {
    location.reload();
  });

  // The size control. The drawing buffer is devicePixelRatio times the CSS
  // size, so that a high-density screen shows a sharp picture; the program
  // hears of the new size through its resize handler.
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
  sizeControl.addEventListener('change', applySize);
  window.addEventListener('resize', function () {
    if (sizeControl.value === 'fit' && document.body.dataset.state === 'running') applySize();
  });

  // A button presses its key through the same handler as the keyboard.
  // It takes no focus from the canvas on a click, so the keys still work.
  const asciiOf = { Backspace: 8, Enter: 13, Escape: 27, Delete: 127 };
  function codeOf(key) {
    if (key in asciiOf) return asciiOf[key];
    return key.length === 1 ? key.charCodeAt(0) : null;
  }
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
  //   them: neither reaches the program.
  // - A key that types a character presses that character, as freeglut
  //   hands it on the desktop: Shift+1 is '!' (nothing) and Caps Lock's m
  //   is 'M'. Emscripten's GLUT reads only which key it is, and would press
  //   '1' and 'm'.
  // - Every other key (the arrows, function keys, Home, ...) goes on to
  //   GLUT's special keys.
  window.addEventListener('keydown', function (event) {
    if (document.body.dataset.state !== 'running') return;
    const onControl = event.target !== canvas && event.target !== document.body;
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

  Module.postRun = [function () {
    if (document.body.dataset.state !== 'loading') return;  // it could not start
    setState('running');
    if (new URLSearchParams(location.search).has('timing')) Module._vantrelTimeWholeFrames();
    applySize();
    canvas.focus({ preventScroll: true });  // a small screen keeps its top in view
  }];
})();
