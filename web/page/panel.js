// The lab's panel: a group of controls for each light, the light model,
// each object and the program's switches, built from the program's own
// list of the link's fields; each group folds, each row says its range and
// what its GL name does, and what differs from the start is marked; each
// control sets its field's value (a number's slider as it is dragged), a
// value not taken is said beside its field, the alert names what of a link
// was not taken, and Reset returns to the start.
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

  // What each GL name does, in a line: one hint per name, for every light
  // or object it is set for.
  const hints = {
    GL_POSITION: 'Where the light is (w = 1), or the direction it shines from (w = 0); ' +
      'sent through the model-view matrix.',
    GL_AMBIENT: 'Light from everywhere: every face gets it alike. The light\'s times the ' +
      'material\'s.',
    GL_DIFFUSE: 'Brightest where a face looks at the light, by the cosine of the angle. ' +
      'The light\'s times the material\'s.',
    GL_SPECULAR: 'The highlight, where the light is reflected towards the eye. ' +
      'The light\'s times the material\'s.',
    GL_SPOT_DIRECTION: 'Where a spotlight points; only a cutoff under 180 makes it a spot.',
    GL_SPOT_EXPONENT: 'How much a spot dims from its axis out to its edge; 0 lights its cone evenly.',
    GL_SPOT_CUTOFF: 'Half the spot\'s angle, in degrees: no light outside it. 180: no spot at all.',
    GL_CONSTANT_ATTENUATION: 'Fall-off: the light is divided by this, plus the linear and ' +
      'quadratic terms. A directional light has none.',
    GL_LINEAR_ATTENUATION: 'Fall-off that grows with the distance to the light.',
    GL_QUADRATIC_ATTENUATION: 'Fall-off that grows with the square of the distance to the light.',
    GL_EMISSION: 'Light the surface gives off itself, lit or not; it lights nothing else.',
    GL_SHININESS: 'The specular term\'s power: the higher, the smaller and sharper the highlight.',
    GL_LIGHT_MODEL_AMBIENT: 'Ambient light that comes from no light: times each material\'s ambient.',
    GL_LIGHT_MODEL_LOCAL_VIEWER: 'The highlight worked out from the eye\'s own place, ' +
      'not from straight along -z.',
    GL_LIGHT_MODEL_TWO_SIDE: 'Back faces lit as well, each with its normal reversed.',
    GL_NORMALIZE: 'Normals made unit length after the model-view matrix, so that a scaled ' +
      'object is lit right.',
  };
  vantrelPage.hintOf = (name) => hints[name.slice(name.indexOf('.') + 1)] ?? '';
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
  // row, its slider }; the picker of a colour, index 'rgb', sets r, g and b
  // at once.
  const controls = [];
  let fieldsByName = new Map();
  // Each row and group, with what it shows of the start: { row, field
  // name, the indices of its values, its mark } and { fieldset, its rows,
  // its legend's count }.
  const rows = [];
  const groups = [];

  // A group: a fieldset whose legend's button folds it, its fields in a
  // box of their own that folding hides, and out of Tab's way with it.
  let made = 0;
  const idOf = (prefix) => prefix + made++;
  function makeGroup(key) {
    const group = document.createElement('fieldset');
    group.dataset.group = key;
    const legend = document.createElement('legend');
    const fold = document.createElement('button');
    fold.type = 'button';
    fold.className = 'fold';
    fold.id = 'lab-fold-' + key;
    fold.textContent = wordsFor(key);
    const changes = document.createElement('span');
    changes.className = 'changes';
    const fields = document.createElement('div');
    fields.className = 'fields';
    fields.id = idOf('lab-fields-');
    fold.setAttribute('aria-controls', fields.id);
    fold.setAttribute('aria-expanded', 'true');
    fold.addEventListener('click', () => setFolded(group, fold.getAttribute('aria-expanded') === 'true'));
    legend.append(fold, changes);
    group.append(legend, fields);
    lab.append(group);
    groups.push({ group, fold, fields, changes, rows: [] });
    return groups[groups.length - 1];
  }

  function setFolded(group, folded) {
    const entry = groups.find((candidate) => candidate.group === group);
    entry.fold.setAttribute('aria-expanded', folded ? 'false' : 'true');
    entry.fields.hidden = folded;
  }
  // Every group folded (a course page's compact layout, link.js), but those
  // with the controls a lesson opened at the start is about (lessons.js).
  vantrelPage.foldPanel = function () {
    for (const entry of groups) {
      if (!entry.group.querySelector('[data-lesson-mark]')) setFolded(entry.group, true);
    }
  };

  // A row: its name, what marks it as changed, its range for a number, its
  // hint for a GL name, then its values.
  function makeRow(group, text, field, indices) {
    const row = document.createElement('div');
    row.className = 'row';
    const name = document.createElement('span');
    name.className = 'name';
    name.textContent = text;
    const mark = document.createElement('mark');
    mark.id = idOf('lab-changed-');
    mark.hidden = true;
    row.append(name, mark);
    const described = [mark.id];
    if (!isSwitch(field)) {
      const range = document.createElement('span');
      range.className = 'range';
      range.textContent = field.range;
      range.id = idOf('lab-range-');
      row.append(range);
      described.push(range.id);
    }
    const hint = vantrelPage.hintOf(field.name);
    if (hint !== '') {
      const line = document.createElement('span');
      line.className = 'hint';
      line.textContent = hint;
      line.id = idOf('lab-hint-');
      row.append(line);
      described.push(line.id);
    }
    row.describedBy = described;
    group.fields.append(row);
    const entry = { row, name: field.name, indices, mark };
    rows.push(entry);
    group.rows.push(entry);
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

  // An input of a row's; a number with its slider beside it, in a line of
  // its own, `part` its name in the row (r, g, b, a; x, y, z).
  function addInput(row, field, index, type, label, part = '', into = row) {
    const input = document.createElement('input');
    input.type = type;
    input.dataset.name = field.name;
    input.dataset.index = String(index);
    input.setAttribute('aria-label', label);
    const described = [...row.describedBy];
    let note = null;
    let slider = null;
    if (type === 'number') {
      input.step = field.kind === 'integer' ? '1' : field.colour ? '0.1' : 'any';
      if (field.min !== null) input.min = String(field.min);
      if (field.max !== null) input.max = String(field.max);
      note = noteOf(row);
      described.unshift(note.id);
      // The slider spans the values a learner tries (the program's table,
      // lab/link.cpp); the field takes any in the range. The field is the
      // keyboard's way (its arrows step it), so the slider is not another
      // stop for Tab.
      slider = document.createElement('input');
      slider.type = 'range';
      slider.className = 'slider';
      slider.dataset.sliderName = field.name;
      slider.dataset.sliderIndex = String(index);
      [slider.min, slider.max, slider.step] = field.slider.map(String);
      slider.tabIndex = -1;
      slider.setAttribute('aria-label', label + ', slider');
      const line = document.createElement('span');
      line.className = 'value';
      if (part !== '') {
        const name = document.createElement('span');
        name.className = 'part';
        name.textContent = part;
        name.setAttribute('aria-hidden', 'true');
        line.append(name);
      }
      line.append(input, slider);
      into.append(line);
      row.append(note);  // after the row's fields
    } else {
      into.append(input);
    }
    input.setAttribute('aria-describedby', described.join(' '));
    controls.push({ name: field.name, index, input, note, slider });
    return input;
  }

  // The panel, from the program's own list of the link's fields; built once,
  // at the start (lifecycle.js). `embed` is the page's layout, not the
  // lab's, and has no control.
  vantrelPage.buildPanel = function () {
    const fields = labFields();
    const groupsByKey = new Map();
    const groupFor = (key) => {
      if (!groupsByKey.has(key)) groupsByKey.set(key, makeGroup(key));
      return groupsByKey.get(key);
    };
    for (const field of fields) {
      if (field.name === 'embed') continue;
      const key = groupOf(field.name);
      const short = field.name.slice(field.name.indexOf('.') + 1);
      if (field.name === 'lightOn') {
        field.values.forEach((_, i) => {
          const light = 'GL_LIGHT' + i;
          addInput(makeRow(groupFor(light), wordsFor(field.name), field, [i]), field, i, 'checkbox',
                   light + ' ' + wordsFor(field.name));
        });
        continue;
      }
      const group = groupFor(key);
      const title = key === 'scene' || key === 'GL' ? wordsFor(field.name) : short;
      const longTitle = key === 'scene' || key === 'GL' ? title : wordsFor(key) + ' ' + short;
      const row = makeRow(group, title, field, field.values.map((_, i) => i));
      row.title = field.range;
      if (field.count > 1) row.classList.add('many');  // its values on lines of their own
      if (isSwitch(field)) {
        for (let i = 0; i < field.count; ++i) addInput(row, field, i, 'checkbox', longTitle);
        continue;
      }
      if (field.colour) addInput(row, field, 'rgb', 'color', longTitle + ', colour');
      const parts = field.colour ? colourParts : positionParts;
      for (let i = 0; i < field.count; ++i) {
        const part = field.count === 1 ? '' : parts[i];
        if (field.homogeneous && i === 3) {
          const label = document.createElement('label');
          addInput(row, field, i, 'checkbox', longTitle + ' w: 1 positional, 0 directional', '', label);
          label.append(' w = 1');
          row.append(label);
          continue;
        }
        addInput(row, field, i, 'number', longTitle + (part === '' ? '' : ' ' + part), part);
      }
    }
  };

  const hex = (value) => Math.round(Math.min(1, Math.max(0, value)) * 255)
    .toString(16).padStart(2, '0');

  // Every control as the program's state is now, and what differs from
  // the start marked: each row that does, and in its group's legend how
  // many of its rows do. A slider being dragged is left where the pointer
  // has it.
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
      if (control.slider && control.slider !== document.activeElement) {
        control.slider.value = String(values[index]);
      }
    }
    for (const entry of rows) {
      const field = fieldsByName.get(entry.name);
      const changed = entry.indices.some((i) => field.values[i] !== field.start[i]);
      entry.mark.textContent = changed ? 'changed' : '';
      entry.mark.hidden = !changed;
      entry.row.toggleAttribute('data-changed', changed);
    }
    for (const entry of groups) {
      const changed = entry.rows.filter((row) => row.row.hasAttribute('data-changed')).length;
      entry.changes.textContent = changed === 0 ? '' : ' ' + changed + ' changed';
      if (changed === 0) {
        delete entry.group.dataset.changed;
      } else {
        entry.group.dataset.changed = String(changed);
      }
    }
  }

  // Every control, the link (link.js), the code pane (code-pane.js): as
  // the program's state is now.
  function showLab() {
    if (controls.length === 0) return;  // not built yet
    vantrelPage.keepEmbed();  // the page's layout stays as it was opened (link.js)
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

  // A slider sets its field as it is dragged: its value shows in the field
  // at once, and goes to the program in a task of its own, at least
  // sendMilliseconds after the program last finished with one, the latest
  // value always; so a drag, however fast its events come and however long
  // the program takes (a frame and the code pane each time), sends it one
  // value at a time. The field's own rules hold: a value not taken is said
  // beside it, and the slider goes back to the field's value once it is
  // let go.
  const sendMilliseconds = 50;
  function sliderOf(event) {
    return controls.find((candidate) => candidate.slider === event.target);
  }
  let sentAt = -Infinity;
  let sendLater = null;
  let waiting = null;
  function send() {
    clearTimeout(sendLater);
    sendLater = null;
    const control = waiting;
    waiting = null;
    if (control && vantrelPage.isRunning()) setFromControl(control);
    sentAt = performance.now();
  }
  function slide(control) {
    control.input.value = control.slider.value;
    if (waiting && waiting !== control) send();  // another slider's last value first
    waiting = control;
    if (sendLater === null) {
      sendLater = setTimeout(send, Math.max(0, sentAt + sendMilliseconds - performance.now()));
    }
  }
  lab.addEventListener('input', (event) => {
    const control = sliderOf(event);
    if (control) slide(control);
  });
  lab.addEventListener('change', (event) => {
    const control = sliderOf(event);
    if (!control || !vantrelPage.isRunning()) return;
    if (waiting === control) send();
    control.slider.value = control.input.value;
  });

  labReset.addEventListener('click', function () {
    Module._vantrelResetLab();
    alertOf([]);
    for (const control of controls) noteRefusal(control, '');
    showLab();
  });
})();
