// The page around the program (web/shell.html), in parts: this one and the
// others in web/page/, in the order web/CMakeLists.txt lists them, which is
// the order they run in. emcc runs them at the start of the program's
// JavaScript, where `Module` is the program. The C++ owns the scene and the
// lab's state; the page only shows them and passes presses and settings on.
//
// This first part sets up vantrelPage, what the parts share: the canvas,
// the program's state and strings to and from the program. Each part keeps
// the rest to itself, and names what it shares as vantrelPage's.
'use strict';

const vantrelPage = {};

(function () {
  vantrelPage.canvas = document.getElementById('vantrel');
  // In another page's frame, as a course page embeds it.
  vantrelPage.framed = window.self !== window.top;
  // Laid out for a course page, framed or with embed=1 in the link (link.js).
  vantrelPage.embedded = vantrelPage.framed;
  // Whether the page has been clicked or tapped since it loaded.
  vantrelPage.touched = false;
  window.addEventListener('pointerdown', () => { vantrelPage.touched = true; }, { capture: true });

  // body[data-state]: loading, running, then how the program stopped
  // (lifecycle.js).
  vantrelPage.setState = function (state) {
    document.body.dataset.state = state;
  };
  // The GLSL editor (web/editor/), bundled into the script before this
  // part, which makes the global vantrelEditor:
  // createEditor({ parent, doc, label, onChange }).
  vantrelPage.createEditor = vantrelEditor.createEditor;
  // Nothing the page is given reaches a program that has not started or
  // has stopped.
  vantrelPage.isRunning = function () {
    return document.body.dataset.state === 'running';
  };

  // Strings to and from the program, through its memory: a link pasted
  // into the address may be of any length. The program is given the
  // string's length in bytes, and reads no further: a NUL in it is the
  // string's own, not its end.
  vantrelPage.callWithString = function (exported, text) {
    const length = Module.lengthBytesUTF8(text);
    const at = Module._malloc(length + 1);
    try {
      Module.stringToUTF8(text, at, length + 1);
      return Module.UTF8ToString(exported(at, length));
    } finally {
      Module._free(at);
    }
  };
  // The program's JSON answers; the string is the program's own, and lives
  // until its next answer.
  vantrelPage.readJson = function (pointer) {
    return JSON.parse(Module.UTF8ToString(pointer));
  };
})();
