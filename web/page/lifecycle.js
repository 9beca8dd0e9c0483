// The program's life in the page: what it prints, what it tells the page
// (app/web_main.cpp), and its end, its failure, a browser without WebGL 2
// and a lost context, each said in the message with Start again where that
// helps; last, its start, which sets the other parts going.
'use strict';

(function () {
  const canvas = vantrelPage.canvas;
  const usage = document.getElementById('usage');
  const message = document.getElementById('message');
  const messageText = document.getElementById('message-text');
  const startAgain = document.getElementById('start-again');
  const frameTime = document.getElementById('frame-time');

  function say(text, canStartAgain) {
    messageText.textContent = text;
    startAgain.hidden = !canStartAgain;
    message.hidden = false;
  }

  // The keys' buttons, the size control and the lab's panel, for good.
  function stopControls() {
    for (const button of document.querySelectorAll('#keys button')) button.disabled = true;
    document.getElementById('size').disabled = true;
    for (const control of document.getElementById('lab').elements) control.disabled = true;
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
      vantrelPage.setState('ended');
      stopControls();
      say('Vantrel has ended with exit status ' + status + '.', true);
      startAgain.focus();
    },
    failed(what) {
      showFailure(what);
    },
    noWebGL2() {
      vantrelPage.setState('no-webgl2');
      stopControls();
      say('This browser cannot run Vantrel: it has no WebGL 2, which Vantrel draws with. ' +
          'A current Firefox, Chrome, Edge or Safari has it (check that hardware ' +
          'acceleration or WebGL is not switched off).', false);
    },
    labChanged() {
      vantrelPage.showLab();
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
    vantrelPage.setState('failed');
    stopControls();
    say('Vantrel stopped on an error: ' + what + ' Start again to run it anew.', true);
  }
  Module.onAbort = function (what) {
    showFailure(what + '.');
  };

  canvas.addEventListener('webglcontextlost', function () {
    if (!vantrelPage.isRunning()) return;
    vantrelPage.setState('context-lost');
    stopControls();
    say('The browser has taken the picture away (its graphics were reset or ran short). ' +
        'Start again to get it back.', true);
  });

  startAgain.addEventListener('click', function () {
    location.reload();
  });

  // Once the program's main has run: the explanation's
  // section, the lab's panel, the address's link (or the start) and the
  // size, from the parts after this one.
  Module.postRun = [function () {
    if (document.body.dataset.state !== 'loading') return;  // it could not start
    vantrelPage.setState('running');
    if (new URLSearchParams(location.search).has('timing')) Module._vantrelTimeWholeFrames();
    vantrelPage.showExplainSection();
    vantrelPage.buildPanel();
    vantrelPage.openLink();  // the address's, or the start
    vantrelPage.applySize();
    canvas.focus({ preventScroll: true });  // a small screen keeps its top in view
  }];
})();
