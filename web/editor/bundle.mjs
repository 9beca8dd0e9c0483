// Bundles the page's editor (editor.js and the CodeMirror packages it
// imports) into one minified classic script, an IIFE that makes the global
// vantrelEditor: node bundle.mjs OUTPUT. A page loaded from disk runs no ES
// modules. Fails, saying why, when the packages are not installed.
import path from 'node:path';
import fs from 'node:fs';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const output = process.argv[2];
if (!output) {
  console.error('usage: node bundle.mjs OUTPUT');
  process.exit(2);
}

let esbuild;
try {
  esbuild = await import('esbuild');
} catch (error) {
  console.error(`The page's editor cannot be bundled: esbuild is not installed in ${here}/node_modules ` +
    `(${error.code ?? error.message}). scripts/build-web installs the editor's packages ` +
    '(npm ci in web/editor).');
  process.exit(1);
}

let result;
try {
  result = await esbuild.build({
    entryPoints: [path.join(here, 'editor.js')],
    bundle: true,
    write: false,
    metafile: true,
    format: 'iife',
    globalName: 'vantrelEditor',
    minify: true,
    target: 'es2020',
    legalComments: 'none',
    logLevel: 'warning',
  });
} catch {
  // esbuild has said what it could not resolve or read.
  console.error("The page's editor cannot be bundled; the page is not built without it.");
  process.exit(1);
}

// The licences of the packages bundled, each once, at the top: the bundle
// is a copy of them.
const licences = new Set();
for (const input of Object.keys(result.metafile.inputs)) {
  const match = /^(.*node_modules\/(?:@[^/]+\/)?[^/]+)\//.exec(input);
  if (!match) continue;
  const folder = path.join(here, match[1]);
  const name = fs.readdirSync(folder).find((file) => /^licen[cs]e/i.test(file));
  if (!name) {
    console.error(`The page's editor cannot be bundled: ${match[1]} has no licence file.`);
    process.exit(1);
  }
  licences.add(fs.readFileSync(path.join(folder, name), 'utf8').trim());
}
const code = result.outputFiles[0].text;
// The page holds the bundle in a <script> element.
if (/<\/script/i.test(code)) {
  console.error("The page's editor cannot be bundled: its code holds '</script'.");
  process.exit(1);
}
const banner = "// The page's GLSL editor, bundled by web/editor/bundle.mjs from these packages:\n" +
  [...licences].map((text) => `/*\n${text.replaceAll('*/', '* /')}\n*/\n`).join('');
fs.writeFileSync(output, banner + code);
