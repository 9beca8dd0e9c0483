// The code pane: the GL calls that set the lab's state, and its Copy.
'use strict';

(function () {
  const glCode = document.getElementById('gl-code');
  const glCodeCopy = document.getElementById('gl-code-copy');
  const glCodeCopied = document.getElementById('gl-code-copied');

  // The calls, one a line, set-up and every frame apart; those that are
  // not the start's marked.
  vantrelPage.showCode = function () {
    const code = vantrelPage.readJson(Module._vantrelGlCode());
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
  };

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
})();
