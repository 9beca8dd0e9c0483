// The lab's panel: a group of controls for each light, the light model,
// each object and the program's switches, built from the program's own
// list of the link's fields; each control sets its field's value, a value
// not taken is said beside its field, the alert names what of a link was
// not taken, and Reset returns to the start.
'use strict';

(function () {
  const lab = document.getElementById('lab');
  const labAlert = document.getElementById('lab-alert');
  const labReset = document.getElementById('lab-reset');

  function labFields() {
    return vantrelPage.readJson(Module._vantrelLabFields());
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

  // Each control: { field name, value index, element, the note of its
  // row }; the picker of a colour, index 'rgb', sets r, g and b at once.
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

  // Why a value typed in a row's field was not taken, beside the field, in
  // a line of its own under the row's fields; hidden while there is none.
  let notesMade = 0;
  function noteOf(row) {
    if (!row.noteOfRow) {
      const note = document.createElement('span');
      note.className = 'refused';
      note.id = 'lab-refused-' + notesMade++;
      note.setAttribute('aria-live', 'polite');
      note.hidden = true;
      row.append(note);
      row.noteOfRow = note;
    }
    return row.noteOfRow;
  }

  function addInput(row, field, index, type, label) {
    const input = document.createElement('input');
    input.type = type;
    input.dataset.name = field.name;
    input.dataset.index = String(index);
    input.setAttribute('aria-label', label);
    let note = null;
    if (type === 'number') {
      input.step = field.kind === 'integer' ? '1' : field.colour ? '0.1' : 'any';
      if (field.min !== null) input.min = String(field.min);
      if (field.max !== null) input.max = String(field.max);
      note = noteOf(row);
      input.setAttribute('aria-describedby', note.id);
    }
    row.append(input);
    if (note) row.append(note);  // after the row's fields
    controls.push({ name: field.name, index, input, note });
    return input;
  }

  // The panel, from the program's own list of the link's fields; built once,
  // at the start (lifecycle.js).
  vantrelPage.buildPanel = function () {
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
  };

  const hex = (value) => Math.round(Math.min(1, Math.max(0, value)) * 255)
    .toString(16).padStart(2, '0');

  // Every control as the program's state is now.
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
      } else if (input !== document.activeElement || input.value === '' ||
                 Number(input.value) !== values[index]) {
        input.value = String(values[index]);
      }
    }
  }

  // Every control, the link (link.js), the code pane (code-pane.js): as
  // the program's state is now.
  function showLab() {
    if (controls.length === 0) return;  // not built yet
    showControls();
    vantrelPage.showLink();
    vantrelPage.showCode();
  }
  vantrelPage.showLab = showLab;  // after a key (lifecycle.js) and a link (link.js)

  // The alert names the items of a link that were not taken, in pieces
  // (the program's answer to a link, link.js): each piece of the link's own
  // text, an item or a value, in a <bdi> of its own, so that a
  // right-to-left mark in it turns none of the words after it. Text nodes
  // and textContent only: the link comes from outside the page.
  function alertOf(pieces) {
    labAlert.replaceChildren();
    for (const piece of pieces) {
      if (piece.link) {
        const isolated = document.createElement('bdi');
        isolated.textContent = piece.text;
        labAlert.append(isolated);
      } else {
        labAlert.append(document.createTextNode(piece.text));
      }
    }
    labAlert.hidden = pieces.length === 0;
  }
  vantrelPage.alertOf = alertOf;

  // A value typed and not taken: why, in the program's words, and what the
  // field is back at; or nothing, once its row's values are taken.
  function noteRefusal(control, why) {
    const note = control.note;
    if (!note) return;
    if (why === '') {
      note.textContent = '';
      note.hidden = true;
      control.input.removeAttribute('aria-invalid');
      return;
    }
    note.textContent = why + ' It stays at ' + control.input.value + '.';
    note.hidden = false;
    control.input.setAttribute('aria-invalid', 'true');
  }

  // A control's value: its field's item, the other values kept. The link
  // in the address is then the state's, and the alert about the link
  // opened before goes.
  function setFromControl(control) {
    const name = control.name;
    const index = control.index;
    const input = control.input;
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
    const why = vantrelPage.callWithString(Module._vantrelSetLabItems,
                                           name + '=' + values.join(','));
    alertOf([]);
    showLab();
    for (const other of controls) {
      if (other.note === control.note) other.input.removeAttribute('aria-invalid');
    }
    noteRefusal(control, why);
  }

  lab.addEventListener('submit', (event) => event.preventDefault());  // Enter in a field
  function onControlChange(event) {
    const control = controls.find((candidate) => candidate.input === event.target);
    if (control && vantrelPage.isRunning()) {
      setFromControl(control);
    }
  }
  lab.addEventListener('change', onControlChange);
  // A picker's colour shows while it is dragged.
  lab.addEventListener('input', (event) => {
    if (event.target.type === 'color') onControlChange(event);
  });

  labReset.addEventListener('click', function () {
    Module._vantrelResetLab();
    alertOf([]);
    for (const control of controls) noteRefusal(control, '');
    showLab();
  });
})();
