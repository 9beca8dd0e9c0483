// The program's life in the page: what it prints, what it tells the page
// (app/web_main.cpp), and its end, its failure, a browser without WebGL 2
// and a lost context, each said in the message with Start again where that
// helps; the context given back; the frames' times; last, its start, which
// sets the other parts going.
'use strict';

(function () {
  const canvas = vantrelPage.canvas;
  const usage = document.getElementById('usage');
  const message = document.getElementById('message');
  const messageText = document.getElementById('message-text');
  const startAgain = document.getElementById('start-again');
  const frameTime = document.getElementById('frame-time');
  const capLimit = document.getElementById('cap-limit');

  function say(text, canStartAgain) {
    messageText.textContent = text;
    startAgain.hidden = !canStartAgain;
    message.hidden = false;
  }

  // The keys' buttons, the size control and the lab's panel: for good, or
  // (`disabled` false) again once a lost context is back.
  function stopControls(disabled = true) {
    for (const button of document.querySelectorAll('#keys button')) button.disabled = disabled;
    document.getElementById('size').disabled = disabled;
    for (const control of document.getElementById('lab').elements) control.disabled = disabled;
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
      const now = performance.now();
      if (count === 1) canvas.dataset.firstFrameAt = now.toFixed(1);
      canvas.dataset.frames = count;
      canvas.dataset.frameMilliseconds = milliseconds.toFixed(3);
      showFrameTimes(count, milliseconds);
      vantrelPage.afterFrame();  // a point explained is explained again (explain.js)
    },
    capAtLimit(resolution) {
      if (!capLimit.hidden) return;  // said once
      capLimit.textContent = "The cap's resolution stops at " + resolution + ' in the page: ' +
        'M makes it no finer, as a finer cap would take more memory than a page is given ' +
        '(the desktop program has no limit).';
      capLimit.hidden = false;
    },
  };

  // A frame's GL calls return long before the browser has drawn what they
  // ask for; the browser waits for the drawing between animation frames,
  // where no timer of the page's sees it. So the line says how long it was
  // from the animation frame before to the one that drew this frame, and
  // beside it the GL calls' own time. An animation frame is watched for a
  // second after each frame drawn; a frame after a quiet spell is measured
  // to the animation frame after it instead.
  let lastTickAt = null;
  let tickBeforeAt = null;
  let ticksLeft = 0;
  function tick(at) {
    if (at !== lastTickAt) {
      tickBeforeAt = lastTickAt;
      lastTickAt = at;
    }
    if (--ticksLeft > 0) {
      requestAnimationFrame(tick);
    } else {
      lastTickAt = tickBeforeAt = null;
    }
  }
  function showFrameTimes(count, glMilliseconds) {
    const frameAt = document.timeline.currentTime;
    const show = function (between) {
      if (Number(canvas.dataset.frames) !== count) return;  // a later frame says its own
      canvas.dataset.frameInterval = between.toFixed(3);
      frameTime.textContent = 'Frame ' + count + ': ' + between.toFixed(1) +
        ' ms between frames shown; its GL calls took ' + glMilliseconds.toFixed(1) + ' ms.';
    };
    const before = lastTickAt === frameAt ? tickBeforeAt : lastTickAt;
    if (before !== null && before < frameAt) {
      show(frameAt - before);
    } else {
      requestAnimationFrame((nextAt) => show(nextAt - frameAt));
    }
    if (ticksLeft <= 0) requestAnimationFrame(tick);
    ticksLeft = 60;
  }

  // The program stopped on an error of its own: out of memory, say, or
  // shaders this browser does not build. What stopped it first is said:
  // the abort that follows the program's own word has nothing to add.
  function showFailure(what) {
    if (document.body.dataset.state === 'failed') return;
    vantrelPage.setState('failed');
    stopControls();
    say('Vantrel stopped on an error: ' + what + ' Start again to run it anew.', true);
  }
  Module.onAbort = function (what) {
    const reason = String(what ?? '').trim();
    showFailure(reason === '' ? 'it aborted without giving a reason.' : reason + '.');
  };

  // A lost context can come back, if the page says it wants it back
  // (preventDefault); until then the picture is gone and nothing is taken.
  canvas.addEventListener('webglcontextlost', function (event) {
    if (!vantrelPage.isRunning()) return;
    event.preventDefault();
    vantrelPage.setState('context-lost');
    stopControls();
    say('The browser has taken the picture away (its graphics were reset or ran short). ' +
        'It comes back when the browser gives it back, or Start again.', true);
  });
  // Given back: the program makes its GL objects again and draws the same
  // state, with no reload.
  canvas.addEventListener('webglcontextrestored', function () {
    if (document.body.dataset.state !== 'context-lost') return;
    const why = Module.UTF8ToString(Module._vantrelRestoreContext());
    if (why !== '') {
      showFailure(why);
      return;
    }
    vantrelPage.setState('running');
    stopControls(false);
    message.hidden = true;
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
    vantrelPage.buildExercises();
    vantrelPage.showCompare();
    vantrelPage.openLinkAtStart();  // the address's, or the start
    vantrelPage.applySize();
    // The picture takes the keys at once, but not in a course page (framed,
    // or embed=1): there the student's keys (the arrows, Page Down) stay
    // the course page's until the picture is clicked or tapped.
    if (!vantrelPage.embedded) canvas.focus({ preventScroll: true });  // a small screen keeps its top in view
  }];
})();
