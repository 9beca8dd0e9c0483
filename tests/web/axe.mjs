// axe-core's checks of accessibility on a page as it is now: the
// violations, each as its rule and the elements it found.
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const axePath = require.resolve('axe-core/axe.min.js');

export async function violationsOf(page) {
  await page.addScriptTag({ path: axePath });
  return page.evaluate(async () => (await window.axe.run(document)).violations.map((v) =>
    `${v.id}: ${v.nodes.map((node) => node.target.join(' ')).join(', ')}`));
}
