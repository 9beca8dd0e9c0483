// The link in the address: always the state's, as the program writes it,
// and opened at the start and whenever the address's changes.
'use strict';

(function () {
  // The address holds the state's link, without a step in the history for
  // every change; an empty link leaves no '#'.
  // Safari's engine lets a page replace its address at most 100 times in 10
  // seconds and throws after that, and an arrow held down changes the state
  // 30 times a second: a refused address is written again half a second
  // later, the latest link then, until the engine takes it, and the refusal
  // never reaches the program, whose key it would cut short.
  const retryMilliseconds = 500;
  let retry = null;

  function writeLink() {
    // While a lesson is open in its state, the lesson's own (lessons.js);
    // with an exercise open, its item first (exercises.js).
    const lab = vantrelPage.lessonLinkOf(Module.UTF8ToString(Module._vantrelLabLink()));
    const exercise = vantrelPage.exerciseItem ? vantrelPage.exerciseItem() : '';
    const link = exercise === '' ? lab : exercise + (lab === '' ? '' : '&' + lab);
    const hash = location.href.indexOf('#');
    const shown = hash < 0 ? null : location.href.slice(hash + 1);  // null: no '#' at all
    if (shown === (link === '' ? null : link)) return;
    const address = location.pathname + location.search + (link === '' ? '' : '#' + link);
    try {
      history.replaceState(history.state, '', address);
    } catch (refused) {
      retry = setTimeout(function () {
        retry = null;
        writeLink();
      }, retryMilliseconds);
    }
  }

  vantrelPage.showLink = function () {
    if (retry === null) writeLink();  // else the retry writes the latest link
  };

  // The fragment goes to the program as the address holds it, escaped:
  // the program splits it into items and then unescapes each, so that an
  // escaped '&' ("%26") stays in its item and "%00" is a NUL in its item,
  // each item read, and named, as typed ("elevation= 5" holds "%20"). A
  // lesson's item, lesson=NAME, is its state's items (lessons.js).
  function openLink() {
    const fragment = vantrelPage.lessonsInLink(location.hash.slice(1));
    const answer = vantrelPage.callWithString(Module._vantrelOpenLink, fragment);
    vantrelPage.alertOf(JSON.parse(answer));
    vantrelPage.showLab();
    if (vantrelPage.openExercise) {
      vantrelPage.openExercise(Module.UTF8ToString(Module._vantrelOpenedExercise()));
    }
  }
  vantrelPage.openLink = openLink;  // a lesson opened (lessons.js)
  window.addEventListener('hashchange', function () {
    if (vantrelPage.isRunning()) openLink();
  });

  // A course page's frame, or embed=1 in the link the page opened with: the
  // compact layout (body[data-embedded]: the picture, its buttons, the
  // panel folded), and no focus taken until the page is clicked or tapped
  // (lifecycle.js, keys.js). Chosen once, at the start; whatever comes
  // after (a link, a lesson, Reset) keeps embed=1 in the link, as the page
  // keeps its layout.
  let embedAsked = false;
  const embedOn = () =>
    vantrelPage.readJson(Module._vantrelLabFields()).some((field) => field.name === 'embed' &&
                                                           field.values[0] === 1);
  function keepEmbed() {
    if (embedAsked && !embedOn()) vantrelPage.callWithString(Module._vantrelSetLabItems, 'embed=1');
  }
  vantrelPage.keepEmbed = keepEmbed;  // before the lab is shown (panel.js)
  vantrelPage.openLinkAtStart = function () {  // lifecycle.js
    openLink();
    embedAsked = embedOn();
    vantrelPage.embedded = vantrelPage.framed || embedAsked;
    if (vantrelPage.embedded) {
      document.body.dataset.embedded = '';
      vantrelPage.foldPanel();
    }
  };
})();
