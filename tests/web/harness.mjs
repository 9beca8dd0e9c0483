// Vantrel's page in a real headless Chromium: Debian's chromium, driven by
// playwright-core, which is told where it is and never fetches a browser.
// WebGL 2 runs on Chromium's software renderer, SwiftShader.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { before, after } from 'node:test';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repository = path.resolve(here, '../..');

// scripts/build-web writes it; VANTREL_WEB_PAGE names another.
export const pagePath =
  process.env.VANTREL_WEB_PAGE ?? path.join(repository, 'build-web/vantrel.html');
export const pageUrl = pathToFileURL(pagePath).href;

const chromiumFlags = [
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  // Nothing but the page: no updates, sync or first-run work in the background.
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

export function launchBrowser(extraFlags = []) {
  return chromium.launch({
    executablePath: process.env.VANTREL_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: [...chromiumFlags, ...extraFlags],
  });
}

// Opens the page in a fresh context and waits until the program runs and
// has drawn its first frame. `problems` collects console errors and
// warnings and uncaught exceptions, from the first moment on.
// `beforeLoad`, a function, runs in the page before any of its own scripts;
// `hasTouch` gives the page a touch screen, as a phone or a tablet has.
export async function openPage(browser, options = {}) {
  const {
    url = pageUrl,
    deviceScaleFactor = 1,
    viewport = { width: 1000, height: 900 },
    waitForState = 'running',
    beforeLoad = null,
    hasTouch = false,
  } = options;
  const context = await browser.newContext({ viewport, deviceScaleFactor, hasTouch });
  if (beforeLoad) await context.addInitScript(beforeLoad);
  const page = await context.newPage();
  const problems = [];
  const console = [];
  page.on('console', (entry) => {
    console.push(entry.text());
    if (entry.type() === 'error' || entry.type() === 'warning') {
      problems.push(`console ${entry.type()}: ${entry.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
  const started = Date.now();
  await page.goto(url);
  await page.waitForSelector(`body[data-state="${waitForState}"]`);
  if (waitForState === 'running') await waitForFrames(page, 1);
  return { page, context, problems, console, loadMilliseconds: Date.now() - started };
}

// One browser for a file of tests, launched before them and closed after
// them, and `withPage(options, body)`, which runs body with a page of it
// opened by openPage, in a context of its own that is closed afterwards.
export function browserForTests() {
  let browser;
  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
  });
  return async function withPage(options, body) {
    const opened = await openPage(browser, options);
    try {
      await body(opened);
    } finally {
      await opened.context.close();
    }
  };
}

export function framesDrawn(page) {
  return page.$eval('#vantrel', (canvas) => Number(canvas.dataset.frames ?? 0));
}

export function waitForFrames(page, count) {
  return page.waitForFunction(
    (n) => Number(document.getElementById('vantrel').dataset.frames ?? 0) >= n,
    count,
  );
}

// Waits until everything the last input asked for is drawn: a redraw is
// asked for while a key is handled and drawn at the next animation frame,
// so two frames later it has happened, or was never asked for.
export function settle(page) {
  return page.evaluate(
    () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))),
  );
}

// Presses keys the way a person would, each a Playwright key name
// ('w', 'Shift+M', 'ArrowLeft'), and waits until the page has drawn what
// they ask for.
export async function press(page, keys) {
  for (const key of keys) await page.keyboard.press(key);
  await settle(page);
}

// A static web server for one folder, on the loopback address, at a port
// the system picks; a folder's address serves its index.html.
export async function serveFolder(folder) {
  const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript' };
  const server = http.createServer((request, response) => {
    // A folder's address is its index.html, as static hosts serve it.
    let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(folder, path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
      });
      response.end(body);
    });
  });
  await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((closed) => server.close(closed)),
  };
}

// An editor mounted as the page's own code would mount one:
// vantrelPage.createEditor on an element of its own in the page's main,
// `window.testEditor` its interface, `window.editorChanges` every text its
// onChange was given, in order.
export function mountEditor(page, { doc = '', label = 'Your GLSL' } = {}) {
  return page.evaluate(({ doc, label }) => {
    const parent = document.createElement('section');
    parent.id = 'test-editor';
    parent.setAttribute('aria-label', 'An editor under test');
    document.querySelector('main').append(parent);
    window.editorChanges = [];
    window.testEditor = vantrelPage.createEditor({
      parent, doc, label, onChange: (text) => window.editorChanges.push(text),
    });
  }, { doc, label });
}
