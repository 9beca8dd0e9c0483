// A pixel explained: a click or a tap on the picture, or the keys' cross-hair,
// says why the pixel under it has its colour, in the section shown once the
// program runs: a summary in words, then the terms as a table. The point explained is marked on the picture, and explained
// again at the same place whenever the state or the size changes.
'use strict';

(function () {
  const canvas = vantrelPage.canvas;
  const explain = document.getElementById('explain');
  const summary = document.getElementById('explain-summary');
  const details = document.getElementById('explain-details');
  const lines = document.getElementById('explain-lines');
  const table = document.getElementById('explain-table');
  const caption = document.getElementById('explain-caption');
  const notes = document.getElementById('explain-notes');
  const explainSection = document.getElementById('explain-section');
  const mark = document.getElementById('explain-mark');
  const pointRow = document.getElementById('explain-point-row');
  const pointButton = document.getElementById('explain-point');

  vantrelPage.showExplainSection = function () {  // at the start (lifecycle.js)
    explainSection.hidden = false;
    pointRow.hidden = false;
  };

  // The point, as a share of the picture's width and height from its top
  // left, so that it stays where it was when the picture is resized.
  let point = null;
  // What the explanation was worked out for: the link and the buffer's size.
  let explainedFor = '';

  function stateNow() {
    return Module.UTF8ToString(Module._vantrelLabLink()) + ' ' + canvas.width + 'x' + canvas.height;
  }

  function showMark() {
    mark.style.left = (point.u * 100) + '%';
    mark.style.top = (point.v * 100) + '%';
    mark.hidden = false;
  }

  // The pixel under the point, in the drawing buffer's pixels from its
  // lower left, which is devicePixelRatio times finer than CSS pixels. A
  // share times the size can fall a hair short of the whole pixel it came
  // from (206 / 640 * 640 is 205.99999999999997): the hair is given back.
  function pixelOf(share, size) {
    return Math.min(size - 1, Math.floor(share * size + 1e-6));
  }
  function explainPoint() {
    const x = pixelOf(point.u, canvas.width);
    const y = canvas.height - 1 - pixelOf(point.v, canvas.height);
    const answer = vantrelPage.readJson(Module._vantrelExplainPixel(x, y));
    showWords(answer);
    explain.dataset.object = answer.object;
    explain.dataset.rgb = answer.rgb;
    explainedFor = stateNow();
    showMark();
  }

  // The program's words laid out: the summary, which alone the live region
  // reads out, then the lines about the point, the table of terms (a header
  // row, a body for the material's own terms and one for each light, the
  // sum as its foot, each row headed by its term) and the notes. Each part
  // of the table has its role said outright, since a narrow box stacks its
  // rows (shell.html) and a table displayed as blocks is no longer a table
  // to every browser's screen reader; a cell under its own column carries
  // the column's name, which a stacked row shows beside it.
  function paragraphsOf(texts) {
    return texts.map(function (text) {
      const p = document.createElement('p');
      p.textContent = text;
      return p;
    });
  }
  function withRole(element, role) {
    element.setAttribute('role', role);
    return element;
  }
  function rowOf(row, columns) {
    const tr = withRole(document.createElement('tr'), 'row');
    tr.dataset.group = row.group;
    const th = withRole(document.createElement('th'), 'rowheader');
    th.scope = 'row';
    th.textContent = row.term;
    tr.append(th);
    const oneEach = row.cells.length === columns.length - 1;
    row.cells.forEach(function (cell, i) {
      const td = withRole(document.createElement('td'), 'cell');
      td.textContent = cell.text;
      if (cell.span > 1) td.colSpan = cell.span;
      if (oneEach) td.dataset.column = columns[i + 1];
      tr.append(td);
    });
    return tr;
  }
  function showWords(answer) {
    summary.textContent = answer.summary;
    lines.replaceChildren(...paragraphsOf(answer.before));
    notes.replaceChildren(...paragraphsOf(answer.after));
    caption.textContent = answer.caption;
    const parts = [caption];
    if (answer.rows.length > 0) {
      const head = withRole(document.createElement('thead'), 'rowgroup');
      const tr = withRole(document.createElement('tr'), 'row');
      for (const name of answer.columns) {
        const th = withRole(document.createElement('th'), 'columnheader');
        th.scope = 'col';
        th.textContent = name;
        tr.append(th);
      }
      head.append(tr);
      parts.push(head);
      let body = null;
      for (const row of answer.rows.slice(0, -1)) {
        if (body === null || Number(body.dataset.group) !== row.group) {
          body = withRole(document.createElement('tbody'), 'rowgroup');
          body.dataset.group = row.group;
          parts.push(body);
        }
        body.append(rowOf(row, answer.columns));
      }
      const foot = withRole(document.createElement('tfoot'), 'rowgroup');
      foot.append(rowOf(answer.rows[answer.rows.length - 1], answer.columns));
      parts.push(foot);
    }
    table.replaceChildren(...parts);
    table.parentElement.hidden = answer.rows.length === 0;
    details.hidden = answer.before.length + answer.rows.length + answer.after.length === 0;
  }

  function explainAt(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    const u = (clientX - box.left) / box.width;
    const v = (clientY - box.top) / box.height;
    if (!(u >= 0 && v >= 0 && u < 1 && v < 1)) return;
    point = { u, v };
    explainPoint();
  }

  // A tap or a click that does not move explains; a drag explains nothing
  // (and turns nothing: the keys turn the view). Pointer events come for the
  // mouse, a pen and a finger alike, and before the touch events whose
  // default emscripten's GLUT prevents, which would keep a click from
  // following a tap.
  // Emscripten's GLUT would turn the touches into mouse calls, which the
  // program does not take, and prevents their default in listeners the
  // browser keeps passive, which it reports as an error: the touches on the
  // picture stop here, before GLUT's listeners hear of them.
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    window.addEventListener(type, function (event) {
      if (event.target === canvas) event.stopImmediatePropagation();
    }, { capture: true, passive: true });
  }
  const tapSlop = 8;  // CSS pixels a tap may wander
  let down = null;
  canvas.addEventListener('pointerdown', function (event) {
    down = event.isPrimary ? { id: event.pointerId, x: event.clientX, y: event.clientY } : null;
  });
  canvas.addEventListener('pointercancel', function () {
    down = null;
  });
  canvas.addEventListener('pointerup', function (event) {
    if (down === null || down.id !== event.pointerId) return;
    const moved = Math.hypot(event.clientX - down.x, event.clientY - down.y);
    down = null;
    if (moved > tapSlop || !vantrelPage.isRunning()) return;
    explainAt(event.clientX, event.clientY);
  });

  // After a key, a change in the panel or the size, the same point again,
  // once the frames have stopped coming for a moment: an arrow held keeps
  // drawing, and each explanation draws the scene once per term.
  const settleMilliseconds = 150;
  let again = null;
  vantrelPage.afterFrame = function () {  // after every frame drawn (lifecycle.js)
    if (point === null || !vantrelPage.isRunning()) return;
    clearTimeout(again);
    again = setTimeout(function () {
      if (vantrelPage.isRunning() && stateNow() !== explainedFor) explainPoint();
    }, settleMilliseconds);
  };

  // A keys' cross-hair on a picture: its button pressed puts it on the
  // picture (`box`, whose `mark` shows it), the arrows move it by 8 CSS
  // pixels (Shift: by 1), Enter explains the point under it
  // (`explain(point)`), Escape leaves it (then `escaped()`), and Tab, or any
  // other way of leaving the button, leaves it for the next control. The
  // point is a share of the picture's width and height from its top left,
  // `point()` and `moved(point)` its own. The keyboard's listener (keys.js)
  // hands the button its keys first.
  let crossHairs = [];
  vantrelPage.crossHair = function (aim) {
    const aiming = () => aim.button.getAttribute('aria-pressed') === 'true';
    function showAt(at) {
      aim.mark.style.left = (at.u * 100) + '%';
      aim.mark.style.top = (at.v * 100) + '%';
      aim.mark.hidden = false;
    }
    function setAiming(on) {
      aim.button.setAttribute('aria-pressed', on ? 'true' : 'false');
      if (on) showAt(aim.point());
    }
    aim.button.addEventListener('click', function () {
      setAiming(!aiming());
    });
    aim.button.addEventListener('blur', function () {
      setAiming(false);
    });
    crossHairs.push({ button: aim.button, keyOn: function (event) {
      if (event.target !== aim.button || !aiming()) return;
      const box = aim.box.getBoundingClientRect();
      if (event.key in stepOf) {
        const pixels = event.shiftKey ? 1 : 8;
        const [du, dv] = stepOf[event.key];
        const at = aim.point();
        const next = {
          u: Math.min(Math.max(at.u + (du * pixels) / box.width, 0), 1 - 1e-6),
          v: Math.min(Math.max(at.v + (dv * pixels) / box.height, 0), 1 - 1e-6),
        };
        aim.moved(next);
        showAt(next);
        event.preventDefault();
      } else if (event.key === 'Enter') {
        aim.explain(aim.point());
        event.preventDefault();  // not a click, which would leave the cross-hair
      } else if (event.key === 'Escape') {
        setAiming(false);
        aim.escaped();
        event.preventDefault();
      }
    } });
  };
  const stepOf = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
  vantrelPage.keyOnControl = function (event) {  // keys.js, before the program hears of it
    if (!vantrelPage.isRunning()) return;
    // A picture drawn again has taken its cross-hair with it.
    crossHairs = crossHairs.filter((kept) => kept.button.isConnected);
    for (const kept of crossHairs) kept.keyOn(event);
  };

  // The picture's own: Escape gives the canvas the keys back.
  vantrelPage.crossHair({
    button: pointButton, box: canvas, mark: mark,
    point: () => {
      if (point === null) point = { u: 0.5, v: 0.5 };
      return point;
    },
    moved: (at) => { point = at; },
    explain: (at) => { point = at; explainPoint(); },
    escaped: () => canvas.focus({ preventScroll: true }),
  });
})();
