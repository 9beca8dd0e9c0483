// The Lessons list: the tour's stops and the lab's lessons, their words
// and states from docs/lessons.md, the one copy docs/tour.md is made from
// too (vantrelLessons, which the build makes before this part). Opening a
// lesson opens its state through the lab's link, shows its words, and
// marks the panel's controls it is about; the lessons opened are
// remembered on the device. `#lesson=NAME` in the address opens one.
'use strict';

(function () {
  const list = document.getElementById('lessons-list');
  const lessonsDetails = document.getElementById('lessons');
  const card = document.getElementById('lesson');
  const title = document.getElementById('lesson-title');
  const statesRow = document.getElementById('lesson-states');
  const words = document.getElementById('lesson-words');
  const tried = document.getElementById('lesson-try');
  const predicted = document.getElementById('lesson-predict');
  const question = document.getElementById('lesson-question');
  const choicesRow = document.getElementById('lesson-choices');
  const verdict = document.getElementById('lesson-verdict');
  const ownLink = document.getElementById('lesson-link');
  const lab = document.getElementById('lab');

  const byName = new Map(vantrelLessons.map((lesson) => [lesson.name, lesson]));

  // The lessons opened on this device, by name. A browser that keeps
  // nothing (storage switched off, a sandboxed frame) only forgets them.
  const visitedKey = 'vantrel-lessons-visited';
  function readVisited() {
    try {
      const names = JSON.parse(localStorage.getItem(visitedKey) ?? '[]');
      return new Set(Array.isArray(names) ? names : []);
    } catch (error) {
      return new Set();
    }
  }
  const visited = readVisited();
  function remember(name) {
    visited.add(name);
    try {
      localStorage.setItem(visitedKey, JSON.stringify([...visited]));
    } catch (error) {
      // kept for this visit only
    }
  }

  // The list: an entry a lesson, its title a link to the lesson; the
  // lessons of one stop (the lab's) in a list of their own under it.
  const entries = new Map();
  let partList = null;
  for (const lesson of vantrelLessons) {
    if (lesson.part === '') {
      partList = null;
    } else if (!partList || partList.dataset.part !== lesson.part) {
      const part = document.createElement('li');
      const heading = document.createElement('span');
      heading.innerHTML = lesson.part;
      partList = document.createElement('ol');
      partList.dataset.part = lesson.part;
      part.append(heading, partList);
      list.append(part);
    }
    const entry = document.createElement('li');
    entry.dataset.lesson = lesson.name;
    const open = document.createElement('a');
    open.href = '#lesson=' + lesson.name;
    open.innerHTML = lesson.title;  // the page's own words, made from docs/lessons.md
    const seen = document.createElement('span');
    seen.className = 'visited';
    seen.textContent = ' (visited)';
    entry.append(open, seen);
    (partList ?? list).append(entry);
    entries.set(lesson.name, entry);
    open.addEventListener('click', function (event) {
      event.preventDefault();
      if (!vantrelPage.isRunning()) return;
      history.replaceState(history.state, '', '#lesson=' + lesson.name);
      vantrelPage.openLink();
      bringIntoView();
    });
  }
  // The lesson opened from the list, read where it stands: beside the
  // picture where the explanation and the panel take the columns beside it
  // (shell.html), so the picture comes into view with it, its top first;
  // elsewhere the lesson itself, under the explanation.
  function bringIntoView() {
    const beside = document.getElementById('lab-layout').dataset.layout === 'three';
    card.focus({ preventScroll: beside });
    if (!beside) return;
    const picture = vantrelPage.canvas.getBoundingClientRect();
    const words = title.getBoundingClientRect();
    if (picture.top < 0 || words.bottom > innerHeight) {
      vantrelPage.canvas.scrollIntoView({ block: 'start' });
    }
  }

  function showVisited() {
    // (No destructuring in a for-of head: this emcc's optimiser drops it.)
    entries.forEach(function (entry, name) {
      if (visited.has(name)) {
        entry.dataset.visited = 'true';
      } else {
        delete entry.dataset.visited;
      }
    });
  }
  showVisited();

  // A state's keys, as the tour names them (X's names), pressed from the
  // start through the program's own key handler.
  const specialCodes = { Left: 100, Up: 101, Right: 102, Down: 103 };
  function press(key) {
    if (key in specialCodes) {
      Module._vantrelPressSpecialKey(specialCodes[key]);
    } else {
      Module._vantrelPressKey(key.charCodeAt(0));
    }
  }

  // A state's link, as the program writes it: the start, the state's keys
  // and then its items, and after them those of the steps that follow it
  // (a prediction's). Worked out once a state: the start does not change.
  const links = new Map();
  function linkOf(state, ...then) {
    const name = [state.name, ...then.map((step) => step.keys.join(' ') + '&' + step.items)].join('|');
    if (!links.has(name)) {
      Module._vantrelResetLab();
      for (const step of [state, ...then]) {
        for (const key of step.keys) press(key);
        if (step.items !== '') vantrelPage.callWithString(Module._vantrelSetLabItems, step.items);
      }
      links.set(name, Module.UTF8ToString(Module._vantrelLabLink()));
    }
    return links.get(name);
  }
  function showState(link) {
    const answer = vantrelPage.callWithString(Module._vantrelOpenLink, link);
    vantrelPage.alertOf(JSON.parse(answer));
    vantrelPage.showLab();
  }

  // The lesson open: { lesson, link: its first state's }, or null.
  let open = null;

  // The panel's controls the lesson is about, marked, their groups opened
  // where the panel folds them, and the panel scrolled to the topmost.
  function markControls(lesson) {
    for (const marked of lab.querySelectorAll('[data-lesson-mark]')) {
      delete marked.dataset.lessonMark;
    }
    if (!lesson) return;
    for (const name of lesson.marks) {
      for (const input of lab.querySelectorAll('input[data-name="' + name + '"]')) {
        const row = input.closest('.row') ?? input.parentElement;
        row.dataset.lessonMark = name;
        // A group folded by its legend's button is unfolded by it.
        const group = row.closest('fieldset');
        const fold = group && group.querySelector(':scope > legend button[aria-expanded="false"]');
        if (fold) fold.click();
      }
    }
    const first = lab.querySelector('[data-lesson-mark]');  // the panel's topmost
    if (first) {
      // Within the panel's own scrolling, where it has one: the page stays.
      const box = lab.getBoundingClientRect();
      lab.scrollTop += first.getBoundingClientRect().top - box.top - 8;
    }
  }

  function showStateButtons(lesson, shown) {
    statesRow.replaceChildren();
    statesRow.hidden = lesson.states.length < 2;
    lesson.states.forEach((state, i) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.state = state.name;
      button.textContent = state.label;
      button.setAttribute('aria-pressed', String(i === shown));
      button.addEventListener('click', function () {
        if (!vantrelPage.isRunning()) return;
        showState(linkOf(state));
        showStateButtons(lesson, i);
      });
      statesRow.append(button);
    });
  }

  // Predict, then see: an answer picked, the lesson shows the state its
  // question leads to (from its first state) and says whether the answer
  // was right, and why, in the lesson's words. Another answer may be picked
  // after it.
  function showPrediction(lesson) {
    const predict = lesson.predict;
    predicted.hidden = !predict;
    choicesRow.replaceChildren();
    verdict.replaceChildren();
    delete verdict.dataset.right;
    if (!predict) return;
    question.innerHTML = '<strong>Predict, then see:</strong> ' + predict.question;
    predict.choices.forEach((choice, i) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.choice = String(i);
      button.setAttribute('aria-pressed', 'false');
      button.innerHTML = choice;
      button.addEventListener('click', function () {
        if (!vantrelPage.isRunning()) return;
        showState(linkOf(lesson.states[0], predict.seen));
        showStateButtons(lesson, -1);
        for (const other of choicesRow.children) {
          other.setAttribute('aria-pressed', String(other === button));
        }
        const right = i === predict.right;
        verdict.dataset.right = String(right);
        verdict.innerHTML = (right ? '<strong>Right.</strong> ' : '<strong>Not so.</strong> ') +
          predict.answer;
      });
      choicesRow.append(button);
    });
  }

  function showLesson(lesson) {
    entries.forEach(function (entry, name) {
      if (lesson && name === lesson.name) {
        entry.setAttribute('aria-current', 'true');
      } else {
        entry.removeAttribute('aria-current');
      }
    });
    card.hidden = !lesson;
    if (!lesson) return;
    card.dataset.lesson = lesson.name;
    title.innerHTML = lesson.title;
    words.innerHTML = lesson.words;
    tried.innerHTML = '<strong>Try:</strong> ' + lesson.try;
    showPrediction(lesson);
    ownLink.href = '#lesson=' + lesson.name;
    ownLink.textContent = '#lesson=' + lesson.name;
    showStateButtons(lesson, 0);
  }

  // The link's lessons (link.js, before the program reads the link): each
  // item lesson=NAME of a lesson in the list becomes its first state's
  // items, and that lesson opens; an item naming none is left for the
  // program, whose alert names it as it names every item it cannot read.
  vantrelPage.lessonsInLink = function (fragment) {
    let opened = null;
    const items = fragment.split('&').map((item) => {
      if (!item.startsWith('lesson=')) return item;
      let name;
      try {
        name = decodeURIComponent(item.slice('lesson='.length));
      } catch (error) {
        return item;
      }
      const lesson = byName.get(name);
      if (!lesson) return item;
      opened = { lesson, link: linkOf(lesson.states[0]) };
      return opened.link;
    });
    if (!opened) return fragment;
    open = opened;
    remember(opened.lesson.name);
    showVisited();
    showLesson(opened.lesson);
    markControls(opened.lesson);
    lessonsDetails.open = true;
    return items.filter((item) => item !== '').join('&');
  };

  // The address (link.js): while the state is the open lesson's first
  // state, the lesson's own link; once anything changes, the state's.
  vantrelPage.lessonLinkOf = function (stateLink) {
    return open && stateLink === open.link ? 'lesson=' + open.lesson.name : stateLink;
  };

  // From the words to the picture, whose keys the lesson asks for.
  document.getElementById('lesson-to-picture').addEventListener('click', function () {
    vantrelPage.canvas.scrollIntoView({ block: 'nearest' });
    vantrelPage.canvas.focus({ preventScroll: true });
  });

  document.getElementById('lesson-close').addEventListener('click', function () {
    open = null;
    showLesson(null);
    markControls(null);
    if (vantrelPage.isRunning()) vantrelPage.showLink();
  });
})();
