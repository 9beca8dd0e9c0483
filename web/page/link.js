// The link in the address: always the state's, as the program writes it,
// and opened at the start and whenever the address's changes.
'use strict';

(function () {
  // The address holds the state's link, without a step in the history for
  // every change; an empty link leaves no '#'.
  vantrelPage.showLink = function () {
    const link = Module.UTF8ToString(Module._vantrelLabLink());
    const hash = location.href.indexOf('#');
    const shown = hash < 0 ? null : location.href.slice(hash + 1);  // null: no '#' at all
    if (shown === (link === '' ? null : link)) return;
    const address = location.pathname + location.search + (link === '' ? '' : '#' + link);
    history.replaceState(history.state, '', address);
  };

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
    vantrelPage.alertOf(vantrelPage.callWithString(Module._vantrelOpenLink, hashLink()));
    vantrelPage.showLab();
  }
  vantrelPage.openLink = openLink;  // at the start (lifecycle.js)
  window.addEventListener('hashchange', function () {
    if (vantrelPage.isRunning()) openLink();
  });
})();
