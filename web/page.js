// The page around the program (web/shell.html): what the program prints,
// its end, the buttons, the size control, the keys typed, and what the page
// says when there is no WebGL 2 or the context is lost; and the lab: its
// panel, the link in the address, the code pane and a pixel explained. The
// C++ owns the scene and the lab's state; this only shows them and passes
// presses and settings on. emcc runs this at the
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
  const lab = document.getElementById('lab');
  const labAlert = document.getElementById('lab-alert');
  const labReset = document.getElementById('lab-reset');
  const glCode = document.getElementById('gl-code');
  const glCodeCopy = document.getElementById('gl-code-copy');
  const glCodeCopied = document.getElementById('gl-code-copied');
  const explain = document.getElementById('explain');
  const explainSection = document.getElementById('explain-section');

  // The canvas's size in CSS pixels at 1x, as the desktop window's.
  const baseWidth = 640;
  const baseHeight = 360;

  function setState(state) {
    document.body.dataset.state = state;
  }
  // Nothing the page is given reaches a program that has not started or
  // has stopped.
  function isRunning() {
    return document.body.dataset.state === 'running';
  }

  function say(text, canStartAgain) {
    messageText.textContent = text;
    startAgain.hidden = !canStartAgain;
    message.hidden = false;
  }

  function stopControls() {
    for (const button of buttons) button.disabled = true;
    sizeControl.disabled = true;
    for (const control of lab.elements) control.disabled = true;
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
    labChanged() {
      showLab();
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
    if (!isRunning()) return;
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
    if (sizeControl.value === 'fit' && isRunning()) applySize();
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
    if (!isRunning()) return;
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

  // --- The lab ---------------------------------------------------------

  // Strings to and from the program, through its memory: a link pasted
  // into the address may be of any length.
  function callWithString(exported, text) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const at = Module._malloc(size);
    try {
      Module.stringToUTF8(text, at, size);
      return Module.UTF8ToString(exported(at));
    } finally {
      Module._free(at);
    }
  }
  // The program's JSON answers; the string is the program's own, and lives
  // until its next answer.
  function readJson(pointer) {
    return JSON.parse(Module.UTF8ToString(pointer));
  }
  function labFields() {
    return readJson(Module._vantrelLabFields());
  }

  // Words for people beside the names the program gives; a name without
  // words here is shown as it is, which for GL's state is the point.
  const words = {
    scene: 'The program',
    GL: 'The light model',
    wireframeMode: 'wireframe (w)',
    cullBackFaces: 'cull back faces (c)',
    smoothShading: 'smooth shading (s)',
    directionalLights: 'directional lights (h)',
    capResolution: "the cap's resolution (M, m)",
    azimuth: 'azimuth, degrees (\u2190 \u2192)',
    elevation: 'elevation, degrees (\u2191 \u2193)',
    moveRate: 'degrees per arrow (R, r)',
    lightOn: 'on',
    perPixel: 'lit per pixel, not per vertex',
    lightsBeforeView: 'light positions sent before the view transform',
    GL_LIGHT0: 'GL_LIGHT0, red (1)',
    GL_LIGHT1: 'GL_LIGHT1, white (2)',
    GL_LIGHT2: 'GL_LIGHT2, green (3)',
    floor: 'The floor',
    cone: 'The cone',
    cap: 'The cap',
    figure: 'The figure',
  };
  const wordsFor = (name) => words[name] ?? name;
  const colourParts = ['r', 'g', 'b', 'a'];
  const positionParts = ['x', 'y', 'z', 'w'];

  // A field's group: a light's or an object's, GL's own light model, or
  // the program's switches. lightOn has one value per light, and each goes
  // with its light.
  function groupOf(name) {
    const dot = name.indexOf('.');
    if (dot >= 0) return name.slice(0, dot);
    return name.startsWith('GL_') ? 'GL' : 'scene';
  }

  const isSwitch = (field) => field.kind === 'flag' || (field.min === 0 && field.max === 1 &&
                                                        field.kind === 'integer');

  // Each control: { field name, value index, element }; the picker of a
  // colour, index 'rgb', sets r, g and b at once.
  const controls = [];
  let fieldsByName = new Map();

  function makeGroup(key) {
    const group = document.createElement('fieldset');
    group.dataset.group = key;
    const legend = document.createElement('legend');
    legend.textContent = wordsFor(key);
    group.append(legend);
    lab.append(group);
    return group;
  }

  function makeRow(group, text) {
    const row = document.createElement('div');
    row.className = 'row';
    const name = document.createElement('span');
    name.className = 'name';
    name.textContent = text;
    row.append(name);
    group.append(row);
    return row;
  }

  function addInput(row, field, index, type, label) {
    const input = document.createElement('input');
    input.type = type;
    input.dataset.name = field.name;
    input.dataset.index = String(index);
    input.setAttribute('aria-label', label);
    if (type === 'number') {
      input.step = field.kind === 'integer' ? '1' : field.colour ? '0.1' : 'any';
      if (field.min !== null) input.min = String(field.min);
      if (field.max !== null) input.max = String(field.max);
    }
    row.append(input);
    controls.push({ name: field.name, index, input });
    return input;
  }

  // The panel, from the program's own list of the link's fields.
  function buildPanel() {
    const fields = labFields();
    const groups = new Map();
    const groupFor = (key) => {
      if (!groups.has(key)) groups.set(key, makeGroup(key));
      return groups.get(key);
    };
    for (const field of fields) {
      const key = groupOf(field.name);
      const short = field.name.slice(field.name.indexOf('.') + 1);
      if (field.name === 'lightOn') {
        field.values.forEach((_, i) => {
          const light = 'GL_LIGHT' + i;
          addInput(makeRow(groupFor(light), wordsFor(field.name)), field, i, 'checkbox',
                   light + ' ' + wordsFor(field.name));
        });
        continue;
      }
      const group = groupFor(key);
      const title = key === 'scene' || key === 'GL' ? wordsFor(field.name) : short;
      const longTitle = key === 'scene' || key === 'GL' ? title : wordsFor(key) + ' ' + short;
      const row = makeRow(group, title);
      row.title = field.range;
      if (field.count > 1) row.classList.add('many');  // its values on a line of their own
      if (isSwitch(field)) {
        for (let i = 0; i < field.count; ++i) addInput(row, field, i, 'checkbox', longTitle);
        continue;
      }
      if (field.colour) addInput(row, field, 'rgb', 'color', longTitle + ', colour');
      const parts = field.colour ? colourParts : positionParts;
      for (let i = 0; i < field.count; ++i) {
        const part = field.count === 1 ? '' : ' ' + parts[i];
        if (field.homogeneous && i === 3) {
          const label = document.createElement('label');
          const input = addInput(label, field, i, 'checkbox', longTitle + ' w: 1 positional, 0 directional');
          label.append(input, ' w = 1');
          row.append(label);
          continue;
        }
        addInput(row, field, i, 'number', longTitle + part);
      }
    }
  }

  const hex = (value) => Math.round(Math.min(1, Math.max(0, value)) * 255)
    .toString(16).padStart(2, '0');

  // Every control, the link, the code pane: as the program's state is now.
  function showControls() {
    const fields = labFields();
    fieldsByName = new Map(fields.map((field) => [field.name, field]));
    // (No destructuring in a for-of head: this emcc's optimiser drops it.)
    for (const control of controls) {
      const input = control.input;
      const index = control.index;
      const values = fieldsByName.get(control.name).values;
      if (input.type === 'color') {
        input.value = '#' + hex(values[0]) + hex(values[1]) + hex(values[2]);
      } else if (input.type === 'checkbox') {
        input.checked = values[index] !== 0;
      } else if (input !== document.activeElement || Number(input.value) !== values[index]) {
        input.value = String(values[index]);
      }
    }
  }

  // The address holds the state's link, without a step in the history for
  // every change; an empty link leaves no '#'.
  function showLink() {
    const link = Module.UTF8ToString(Module._vantrelLabLink());
    const hash = location.href.indexOf('#');
    const shown = hash < 0 ? null : location.href.slice(hash + 1);  // null: no '#' at all
    if (shown === (link === '' ? null : link)) return;
    const address = location.pathname + location.search + (link === '' ? '' : '#' + link);
    history.replaceState(history.state, '', address);
  }

  // The calls, one a line, set-up and every frame apart; those that are
  // not the start's marked.
  function showCode() {
    const code = readJson(Module._vantrelGlCode());
    const parts = [['set-up', code.setUp], ['frame', code.frame]].map(([name, text]) => {
      const part = document.createElement('code');
      part.className = 'part';
      part.dataset.part = name;
      for (const line of text.split('\n').slice(0, -1)) {
        const changed = line.endsWith('// changed');
        const shown = document.createElement(changed ? 'mark' : 'span');
        shown.textContent = line;
        part.append(shown, '\n');
      }
      return part;
    });
    glCode.replaceChildren(...parts);
  }

  function showLab() {
    if (controls.length === 0) return;  // not built yet
    showControls();
    showLink();
    showCode();
  }

  // The alert names every item that was not taken; textContent only, as
  // items come from outside the page.
  function alertOf(text) {
    labAlert.textContent = text;
    labAlert.hidden = text === '';
  }

  // A control's value: its field's item, the other values kept.
  function setFromControl(name, index, input) {
    const field = fieldsByName.get(name);
    const values = field.values.map(String);
    if (input.type === 'color') {
      for (let k = 0; k < 3; ++k) {
        values[k] = String(parseInt(input.value.slice(1 + 2 * k, 3 + 2 * k), 16) / 255);
      }
    } else if (input.type === 'checkbox') {
      values[index] = input.checked ? '1' : '0';
    } else {
      values[index] = input.value.trim();
    }
    alertOf(callWithString(Module._vantrelSetLabItems, name + '=' + values.join(',')));
    showLab();
  }

  lab.addEventListener('submit', (event) => event.preventDefault());  // Enter in a field
  function onControlChange(event) {
    const control = controls.find((candidate) => candidate.input === event.target);
    if (control && isRunning()) {
      setFromControl(control.name, control.index, control.input);
    }
  }
  lab.addEventListener('change', onControlChange);
  // A picker's colour shows while it is dragged.
  lab.addEventListener('input', (event) => {
    if (event.target.type === 'color') onControlChange(event);
  });

  labReset.addEventListener('click', function () {
    Module._vantrelResetLab();
    alertOf('');
    showLab();
  });

  // The address escapes what a person typed ("elevation= 5" holds
  // "%20"): each item is read, and named, as typed. An item with a stray
  // '%' stays as it stands, and the others are still unescaped.
  function hashLink() {
    return location.hash.slice(1).split('&').map((item) => {
      try {
        return decodeURIComponent(item);
      } catch {
        return item;
      }
    }).join('&');
  }
  function openLink() {
    alertOf(callWithString(Module._vantrelOpenLink, hashLink()));
    showLab();
  }
  window.addEventListener('hashchange', function () {
    if (isRunning()) openLink();
  });

  // The code pane's text to the clipboard; where the browser gives no
  // clipboard to the page (an address that is not https or a file), the
  // text is selected and copied the old way.
  glCodeCopy.addEventListener('click', async function () {
    const text = glCode.textContent;
    let copied = false;
    try {
      await navigator.clipboard.writeText(text);
      copied = true;
    } catch {
      const range = document.createRange();
      range.selectNodeContents(glCode);
      getSelection().removeAllRanges();
      getSelection().addRange(range);
      copied = document.execCommand('copy');
      getSelection().removeAllRanges();
    }
    glCodeCopied.textContent = copied ? 'Copied.' : 'Select the calls and copy them.';
  });

  // A click on the picture: the pixel under it, in the drawing buffer's
  // pixels from its lower left, which is devicePixelRatio times finer
  // than the CSS pixels of the click.
  function explainAt(event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * canvas.width) / box.width);
    const y = canvas.height - 1 - Math.floor(((event.clientY - box.top) * canvas.height) / box.height);
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
    const answer = readJson(Module._vantrelExplainPixel(x, y));
    explain.textContent = answer.text;
    explain.dataset.object = answer.object;
    explain.dataset.rgb = answer.rgb;
  }
  canvas.addEventListener('click', function (event) {
    if (!isRunning()) return;
    explainAt(event);
  });

  Module.postRun = [function () {
    if (document.body.dataset.state !== 'loading') return;  // it could not start
    setState('running');
    if (new URLSearchParams(location.search).has('timing')) Module._vantrelTimeWholeFrames();
    explainSection.hidden = false;
    buildPanel();
    openLink();  // the address's, or the start
    applySize();
    canvas.focus({ preventScroll: true });  // a small screen keeps its top in view
  }];
})();
