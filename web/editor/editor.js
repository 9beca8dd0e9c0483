// The page's GLSL editor: CodeMirror 6, which esbuild bundles with this file
// into one classic script (web/editor/bundle.mjs), the page's first; it
// makes the global vantrelEditor, which program.js gives to vantrelPage:
//
//   const editor = vantrelPage.createEditor({ parent, doc, label, onChange });
//   editor.getText(); editor.setText(text); editor.focus();
//   editor.markError(line, column, message); editor.clearErrors();
//
// Its keys are its own: keys.js presses nothing for a key typed in it, and
// the canvas's keys never reach it, since they are typed on the canvas.
// Tab indents; Escape then Tab moves on (CodeMirror's own way out), and
// Ctrl+M makes Tab move on until pressed again.
import { EditorState, RangeSetBuilder, StateEffect, StateField } from '@codemirror/state';
import {
  Decoration, EditorView, WidgetType, drawSelection, highlightActiveLine,
  highlightActiveLineGutter, keymap, lineNumbers,
} from '@codemirror/view';
import { defaultKeymap, history, historyKeymap, indentWithTab, isolateHistory } from '@codemirror/commands';
import {
  HighlightStyle, StreamLanguage, bracketMatching, indentOnInput,
  indentUnit, syntaxHighlighting,
} from '@codemirror/language';
import { tags } from '@lezer/highlight';
import { clike } from '@codemirror/legacy-modes/mode/clike';

// The colours of GLSL's words, each at least 4.5 times the contrast of its
// background: the page's white, the cursor's line, an error's line or a
// selection.
const glslStyle = HighlightStyle.define([
  { tag: tags.keyword, color: '#7a0d8a' },
  { tag: tags.typeName, color: '#00613a' },
  { tag: tags.standard(tags.variableName), color: '#1f5f8b' },
  { tag: tags.definition(tags.variableName), color: '#0b3fa8' },
  { tag: [tags.number, tags.bool, tags.atom], color: '#8a4b00' },
  { tag: tags.string, color: '#aa1111' },
  { tag: tags.comment, color: '#705a00', fontStyle: 'italic' },
  { tag: tags.meta, color: '#4a4d55' },
  { tag: tags.invalid, color: '#aa1111', textDecoration: 'underline' },
]);

const words = (text) => Object.fromEntries(text.split(/\s+/).map((word) => [word, true]));

// GLSL ES 3.00, the language of the program's shaders (WebGL 2).
const glsl = StreamLanguage.define(clike({
  name: 'glsl',
  keywords: words('break continue do for while switch case default if else discard return ' +
    'const uniform in out inout layout centroid flat smooth invariant precision ' +
    'highp mediump lowp struct'),
  types: words('void bool int uint float ' +
    'vec2 vec3 vec4 bvec2 bvec3 bvec4 ivec2 ivec3 ivec4 uvec2 uvec3 uvec4 ' +
    'mat2 mat3 mat4 mat2x2 mat2x3 mat2x4 mat3x2 mat3x3 mat3x4 mat4x2 mat4x3 mat4x4 ' +
    'sampler2D sampler3D samplerCube sampler2DShadow samplerCubeShadow ' +
    'sampler2DArray sampler2DArrayShadow isampler2D isampler3D isamplerCube ' +
    'isampler2DArray usampler2D usampler3D usamplerCube usampler2DArray'),
  builtin: words('radians degrees sin cos tan asin acos atan sinh cosh tanh asinh acosh atanh ' +
    'pow exp log exp2 log2 sqrt inversesqrt abs sign floor trunc round roundEven ceil fract ' +
    'mod modf min max clamp mix step smoothstep isnan isinf floatBitsToInt floatBitsToUint ' +
    'intBitsToFloat uintBitsToFloat packSnorm2x16 unpackSnorm2x16 packUnorm2x16 ' +
    'unpackUnorm2x16 packHalf2x16 unpackHalf2x16 length distance dot cross normalize ' +
    'faceforward reflect refract matrixCompMult outerProduct transpose determinant inverse ' +
    'lessThan lessThanEqual greaterThan greaterThanEqual equal notEqual any all not ' +
    'textureSize texture textureProj textureLod textureOffset texelFetch texelFetchOffset ' +
    'textureProjOffset textureLodOffset textureProjLod textureProjLodOffset textureGrad ' +
    'textureGradOffset textureProjGrad textureProjGradOffset dFdx dFdy fwidth ' +
    'gl_VertexID gl_InstanceID gl_Position gl_PointSize gl_FragCoord gl_FrontFacing ' +
    'gl_FragDepth gl_PointCoord'),
  blockKeywords: words('case do else for if switch while struct'),
  atoms: words('true false'),
  // #version, #define, #if...: the whole line is the preprocessor's.
  hooks: {
    '#': (stream) => {
      stream.skipToEnd();
      return 'meta';
    },
  },
}));

// The compiler's errors: each a line decoration, a mark from its column to
// the end of its word, and its words in a widget under the line. The same
// words are in the editor's description (aria-describedby), a polite live
// region, for a screen reader; the widget is for the eyes only.
const setErrors = StateEffect.define();

class ErrorMessage extends WidgetType {
  constructor(text) {
    super();
    this.text = text;
  }
  eq(other) {
    return other.text === this.text;
  }
  toDOM() {
    const element = document.createElement('div');
    element.className = 'cm-vantrel-error-message';
    element.setAttribute('aria-hidden', 'true');
    element.textContent = this.text;
    return element;
  }
}

// Line and column as the compiler counts them, from 1: the mark runs from
// the column to the end of its word (one character where no word starts
// there). Beyond the text is its last line, beyond a line its end; no
// column (0, or none) marks the whole line.
function place(doc, lineNumber, column) {
  const line = doc.line(Math.min(Math.max(1, Math.floor(lineNumber) || 1), doc.lines));
  if (!(column >= 1)) return { line, at: line.from, end: line.to };
  const at = Math.min(line.from + Math.floor(column) - 1, line.to);
  let end = at;
  while (end < line.to && /\w/.test(doc.sliceString(end, end + 1))) end += 1;
  return { line, at, end: end > at ? end : Math.min(at + 1, line.to) };
}

function errorDecorations(doc, errors) {
  const sorted = errors.map((error) => ({ ...error, ...place(doc, error.line, error.column) }))
    .sort((a, b) => a.line.from - b.line.from || a.at - b.at);
  const builder = new RangeSetBuilder();
  let lineShown = -1;
  for (let i = 0; i < sorted.length; i += 1) {
    const error = sorted[i];
    if (error.line.from !== lineShown) {
      builder.add(error.line.from, error.line.from, Decoration.line({ class: 'cm-vantrel-error-line' }));
      lineShown = error.line.from;
    }
    if (error.end > error.at) {
      builder.add(error.at, error.end, Decoration.mark({ class: 'cm-vantrel-error-mark' }));
    }
    const last = i + 1 === sorted.length || sorted[i + 1].line.from !== error.line.from;
    if (last) {
      const text = sorted.filter((other) => other.line.from === error.line.from)
        .map((other) => other.message).join('\n');
      builder.add(error.line.to, error.line.to,
        Decoration.widget({ widget: new ErrorMessage(text), block: true, side: 1 }));
    }
  }
  return builder.finish();
}

const errorField = StateField.define({
  create: () => Decoration.none,
  update(decorations, transaction) {
    let next = decorations.map(transaction.changes);
    for (const effect of transaction.effects) {
      if (effect.is(setErrors)) next = errorDecorations(transaction.state.doc, effect.value);
    }
    return next;
  },
  provide: (field) => EditorView.decorations.from(field),
});

const theme = EditorView.theme({
  '&': { backgroundColor: '#fff', border: '1px solid #888', fontSize: '0.9rem' },
  '&.cm-focused': { outline: '2px solid #1a5fb4', outlineOffset: '1px' },
  '.cm-content': { fontFamily: 'monospace' },
  '.cm-gutters': { backgroundColor: '#f0f0f0', color: '#555', borderRight: '1px solid #ccc' },
  '.cm-activeLine': { backgroundColor: '#eef5ff' },
  '.cm-activeLineGutter': { backgroundColor: '#dde6f0', color: '#222' },
  '&.cm-focused .cm-selectionBackground, .cm-selectionBackground': { backgroundColor: '#d7d4f0' },
  '.cm-vantrel-error-line': { backgroundColor: '#fde2e1' },
  '.cm-vantrel-error-mark': { textDecoration: 'underline wavy #a93226' },
  '.cm-vantrel-error-message': {
    color: '#8b1e15', backgroundColor: '#fde2e1', fontFamily: 'sans-serif',
    padding: '0.1rem 0.4rem', whiteSpace: 'pre-wrap',
  },
});

let editorsMade = 0;

export function createEditor({ parent, doc = '', label, onChange = null }) {
  editorsMade += 1;
  const described = document.createElement('div');
  described.id = `vantrel-editor-${editorsMade}-errors`;
  described.className = 'vantrel-editor-errors';
  described.setAttribute('aria-live', 'polite');
  // Read by a screen reader, not shown: the widget shows the same words.
  Object.assign(described.style, {
    position: 'absolute', width: '1px', height: '1px', overflow: 'hidden',
    clip: 'rect(0 0 0 0)', whiteSpace: 'nowrap',
  });
  let errors = [];

  const view = new EditorView({
    parent,
    state: EditorState.create({
      doc,
      extensions: [
        lineNumbers(),
        highlightActiveLineGutter(),
        history(),
        drawSelection(),
        indentOnInput(),
        bracketMatching(),
        highlightActiveLine(),
        glsl,
        indentUnit.of('    '),  // as the program's own GLSL is indented
        syntaxHighlighting(glslStyle),
        keymap.of([...defaultKeymap, ...historyKeymap, indentWithTab]),
        errorField,
        theme,
        EditorView.contentAttributes.of({ 'aria-label': label, 'aria-describedby': described.id }),
        EditorView.updateListener.of((update) => {
          if (update.docChanged && onChange) onChange(update.state.doc.toString());
        }),
      ],
    }),
  });
  parent.append(described);

  function showErrors() {
    view.dispatch({ effects: setErrors.of(errors) });
    described.textContent = errors.map((error) =>
      `Line ${error.line}${error.column >= 1 ? `, column ${error.column}` : ''}: ${error.message}`)
      .join('\n');
  }

  return {
    getText: () => view.state.doc.toString(),
    // The whole text, as one change that undo takes back as one; only what
    // differs is replaced, so that the cursor and the marks outside it stay.
    // The same text again changes nothing.
    setText(text) {
      const old = view.state.doc.toString();
      if (text === old) return;
      let from = 0;
      while (from < old.length && from < text.length && old[from] === text[from]) from += 1;
      let end = 0;
      while (end < old.length - from && end < text.length - from &&
             old[old.length - 1 - end] === text[text.length - 1 - end]) end += 1;
      view.dispatch({
        changes: { from, to: old.length - end, insert: text.slice(from, text.length - end) },
        annotations: isolateHistory.of('full'),
        userEvent: 'input.replace',
      });
    },
    markError(line, column, message) {
      errors = [...errors, { line, column, message: String(message) }];
      showErrors();
    },
    clearErrors() {
      errors = [];
      showErrors();
    },
    focus: () => view.focus(),
  };
}
