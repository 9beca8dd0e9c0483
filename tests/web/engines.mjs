// The page in each of the three engines learners use, behind one small
// driver: Chromium (Debian's chromium, by playwright-core, as harness.mjs
// opens it), Firefox (Debian's firefox-esr, by puppeteer-core over WebDriver
// BiDi) and WebKit, Safari's engine (WebKitGTK's MiniBrowser, by
// selenium-webdriver through Debian's WebKitWebDriver). None of the clients
// fetches a browser. Firefox and WebKit draw WebGL 2 only with a display:
// scripts/test-web runs the tests on a virtual one (scripts/with-display).
//
//   const engine = await launchEngine('firefox');
//   const page = await engine.open({ url, viewport, touch });  // touch: Chromium's
//                                       // context needs it for a tap; the others tap without
//   await page.press(['w', 'Shift+M', 'ArrowLeft']);  // and keyDown, keyUp
//   await page.click(420, 222);         // CSS pixels from the canvas's top left
//   await page.tap(420, 222);           // a touch pointer
//   await page.attribute('#explain', 'data-rgb');
//   await page.fragment();              // the address's '#...'
//   await page.evaluate(fn, arg);  await page.waitFor(fn, arg);  await page.reload();
//   const picture = await page.canvasPicture();
//   page.problems                       // console errors and warnings, uncaught errors
//   await page.close();  await engine.close();
//
// Keys are named as Playwright names them ('w', 'Shift+M', 'ArrowLeft',
// 'Escape', 'Tab'); each driver presses them as real key events.
import { spawn } from 'node:child_process';
import net from 'node:net';
import fs from 'node:fs';
import { launchBrowser, openPage, pageUrl, settle as settleChromium } from './harness.mjs';
import { decodePng } from './pictures.mjs';
import { Key, Pointer } from 'selenium-webdriver/lib/input.js';

export const engineNames = ['chromium', 'firefox', 'webkit'];

const firefoxPath = process.env.VANTREL_FIREFOX ?? '/usr/bin/firefox-esr';
const webkitDriverPath = process.env.VANTREL_WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver';
const miniBrowserPath =
  process.env.VANTREL_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

const defaultViewport = { width: 1000, height: 900 };

// Runs in the page: resolves two animation frames from now, when what the
// last input asked for has been drawn (as harness.mjs's settle says).
const twoFrames = () =>
  new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true))));

function needDisplay(engine) {
  if (!process.env.DISPLAY) {
    throw new Error(`${engine} draws WebGL 2 only on a display: run the tests under ` +
                    'scripts/with-display (scripts/test-web does)');
  }
}

// Waits until `check` (a function run in the page, given `arg`) is true.
async function poll(page, check, arg, { timeout = 30000, what = String(check) } = {}) {
  const until = Date.now() + timeout;
  for (;;) {
    if (await page.evaluate(check, arg)) return;
    if (Date.now() > until) {
      const problems = page.problems.length ? `; the console: ${page.problems.join('; ')}` : '';
      throw new Error(`waited ${timeout} ms for ${what}${problems}`);
    }
    await new Promise((wait) => setTimeout(wait, 25));
  }
}

// What every engine's page does the same way, given the engine's own
// evaluate and its inputs.
class Page {
  constructor(engine) {
    this.engine = engine;
    this.problems = [];
  }

  waitFor(check, arg, options) {
    return poll(this, check, arg, options);
  }

  waitForState(state) {
    return this.waitFor((s) => document.body.dataset.state === s, state,
                        { what: `body[data-state="${state}"]` });
  }

  async waitForFrames(count) {
    await this.waitFor(
      (n) => Number(document.getElementById('vantrel').dataset.frames ?? 0) >= n, count,
      { what: `${count} frames drawn` });
  }

  settle() {
    return this.evaluate(twoFrames);
  }

  attribute(selector, name) {
    return this.evaluate(([s, n]) => document.querySelector(s)?.getAttribute(n) ?? null,
                         [selector, name]);
  }

  fragment() {
    return this.evaluate(() => location.hash);
  }

  // The canvas's box in the viewport, in CSS pixels.
  canvasBox() {
    return this.evaluate(() => {
      const box = document.getElementById('vantrel').getBoundingClientRect();
      return { x: box.left, y: box.top, width: box.width, height: box.height };
    });
  }

  // Reloads the page, from its address as it is now, and waits as open does.
  async reload() {
    await this.reloadPage();
    await this.waitForState('running');
    await this.waitForFrames(1);
  }

  // Presses keys the way a person would and waits until the page has drawn
  // what they ask for.
  async press(keys) {
    for (const key of keys) await this.pressKey(key);
    await this.settle();
  }
}

// Splits 'Shift+ArrowLeft' into its modifiers and its key.
function splitKey(name) {
  const parts = name === '+' ? ['+'] : name.split('+');
  return { modifiers: parts.slice(0, -1), key: parts[parts.length - 1] };
}

// The character a WebDriver key action sends for a key Playwright names by
// its place ('KeyM', 'Digit1', 'Space') or its character ('m'); the engine
// applies Shift itself (Shift and '1' is '!'), but a letter is sent as the
// capital it types.
function characterOf(name, shifted) {
  if (name === 'Space') return ' ';
  const letter = /^Key([A-Z])$/.exec(name);
  if (letter) return shifted ? letter[1] : letter[1].toLowerCase();
  const digit = /^Digit([0-9])$/.exec(name);
  if (digit) return digit[1];
  if (name.length === 1) return name;
  return null;
}

// A key as WebDriver's key actions send it, in either of its protocols: a
// named key as its code point (selenium-webdriver's table), any other as
// its character.
function webDriverKey(name, shifted = false) {
  const named = {
    Shift: Key.SHIFT, Control: Key.CONTROL, Alt: Key.ALT, Meta: Key.META,
    ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT, ArrowUp: Key.ARROW_UP,
    ArrowDown: Key.ARROW_DOWN, Escape: Key.ESCAPE, Enter: Key.ENTER, Tab: Key.TAB,
    Home: Key.HOME, End: Key.END, PageUp: Key.PAGE_UP, PageDown: Key.PAGE_DOWN,
    Backspace: Key.BACK_SPACE, Delete: Key.DELETE,
  };
  if (name in named) return named[name];
  if (/^F\d+$/.test(name)) return Key[name];
  const character = characterOf(name, shifted);
  if (character === null) throw new Error(`no WebDriver key for ${name}`);
  return character;
}

// Keys, each held with its modifiers, as one sequence of WebDriver's key
// actions: [{ type: 'keyDown' or 'keyUp', value }]. Sent at once, they come
// as fast as a person types them: a request for each key would take a
// driver 20 to 100 ms.
function keyActions(keys) {
  const actions = [];
  const stroke = (type, value) => actions.push({ type, value });
  for (const name of keys) {
    const { modifiers, key } = splitKey(name);
    for (const modifier of modifiers) stroke('keyDown', webDriverKey(modifier));
    const value = webDriverKey(key, modifiers.includes('Shift'));
    stroke('keyDown', value);
    stroke('keyUp', value);
    for (const modifier of [...modifiers].reverse()) stroke('keyUp', webDriverKey(modifier));
  }
  return actions;
}

// A page whose keys go as WebDriver's key actions, through the engine's own
// sendKeys: Firefox's over BiDi, WebKit's over classic WebDriver. The
// driver may answer before the page has had every key of a long
// sequence (w M*97 Up*20): the state is taken as reached once the program's
// link has held still for a quarter of a second.
const keyedByWebDriver = (EnginePage) => class extends EnginePage {
  async press(keys) {
    await this.sendKeys(keyActions(keys));
    await this.waitFor(heldStill, 250, { what: 'the program\'s link held still after the keys' });
    await this.settle();
  }

  keyDown(key) {
    return this.sendKeys([{ type: 'keyDown', value: webDriverKey(key) }]);
  }

  keyUp(key) {
    return this.sendKeys([{ type: 'keyUp', value: webDriverKey(key) }]);
  }
};

const heldStill = (milliseconds) => new Promise((answer) => {
  if (document.body.dataset.state !== 'running') {
    answer(true);  // ended, Escape among the keys: there is no link to wait for
    return;
  }
  const link = () => Module.UTF8ToString(Module._vantrelLabLink());
  const before = link();
  setTimeout(() => answer(link() === before), milliseconds);
});

// A page of Playwright's or Puppeteer's, whose pages, mice and touch screens
// are called alike.
class ClientPage extends Page {
  constructor(engine, page, context) {
    super(engine);
    this.page = page;
    this.context = context;
  }

  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  reloadPage() {
    return this.page.reload();
  }

  async click(x, y) {
    const box = await this.canvasBox();
    await this.page.mouse.click(box.x + x, box.y + y);
  }

  async tap(x, y) {
    const box = await this.canvasBox();
    await this.page.touchscreen.tap(box.x + x, box.y + y);
  }

  close() {
    return this.context.close();
  }
}

// ---- Chromium: playwright-core, as the other browser tests open it.

class ChromiumPage extends ClientPage {
  constructor(opened) {
    super('chromium', opened.page, opened.context);
    this.problems = opened.problems;
  }

  settle() {
    return settleChromium(this.page);
  }

  pressKey(key) {
    return this.page.keyboard.press(key);
  }

  keyDown(key) {
    return this.page.keyboard.down(key);
  }

  keyUp(key) {
    return this.page.keyboard.up(key);
  }

  async canvasPicture() {
    return decodePng(await this.page.locator('#vantrel').screenshot());
  }
}

async function launchChromium() {
  // Playwright's launch already passes --no-sandbox, which a root user needs.
  const browser = await launchBrowser();
  return {
    name: 'chromium',
    async open({ url = pageUrl, viewport = defaultViewport, touch = false,
                 waitForState = 'running' } = {}) {
      return new ChromiumPage(await openPage(browser, { url, viewport, hasTouch: touch,
                                                        waitForState }));
    },
    close: () => browser.close(),
  };
}

// ---- Firefox: puppeteer-core over WebDriver BiDi.

class FirefoxPage extends keyedByWebDriver(ClientPage) {
  constructor(page, context) {
    super('firefox', page, context);
    page.on('console', (entry) => {
      if (entry.type() === 'error' || entry.type() === 'warn') {
        this.problems.push(`console ${entry.type()}: ${entry.text()}`);
      }
    });
    page.on('pageerror', (error) => this.problems.push(`uncaught: ${error.message}`));
  }

  // BiDi's key actions, through the input source Puppeteer's keyboard uses.
  async sendKeys(actions) {
    await this.page.mainFrame().browsingContext.performActions(
      [{ type: 'key', id: '__puppeteer_keyboard', actions }]);
  }

  async canvasPicture() {
    const canvas = await this.page.$('#vantrel');
    return decodePng(Buffer.from(await canvas.screenshot()));
  }
}

async function launchFirefox() {
  needDisplay('Firefox');
  const { default: puppeteer } = await import('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: firefoxPath,
    // Headless Firefox gives the page no WebGL 2 here; on the (virtual)
    // display it draws with Mesa's llvmpipe, as the desktop program does.
    headless: false,
    extraPrefsFirefox: {
      // Nothing but the page: no updates, telemetry or first-run pages.
      'app.update.enabled': false,
      'browser.shell.checkDefaultBrowser': false,
      'datareporting.policy.dataSubmissionEnabled': false,
    },
  });
  return {
    name: 'firefox',
    async open({ url = pageUrl, viewport = defaultViewport, waitForState = 'running' } = {}) {
      const context = await browser.createBrowserContext();
      const page = new FirefoxPage(await context.newPage(), context);
      await page.page.setViewport(viewport);
      await page.page.goto(url);
      await page.waitForState(waitForState);
      if (waitForState === 'running') await page.waitForFrames(1);
      return page;
    },
    close: () => browser.close(),
  };
}

// ---- WebKit: selenium-webdriver, WebKitWebDriver and MiniBrowser.

// A port that was free a moment ago, for WebKitWebDriver to listen on.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Runs in the page, just after it has loaded: WebDriver's classic protocol,
// all that WebKitWebDriver speaks, reads no console, and MiniBrowser writes
// its console to standard output only when it is not driven (see
// webkitConsoleAtStart). From here on the page's console errors and
// warnings and its uncaught errors are kept for close() to read.
function keepProblems() {
  const problems = (window.vantrelTestProblems = []);
  for (const [level, name] of [['error', 'error'], ['warn', 'warn']]) {
    const original = console[level].bind(console);
    console[level] = (...args) => {
      problems.push(`console ${name}: ${args.map(String).join(' ')}`);
      original(...args);
    };
  }
  window.addEventListener('error', (event) => problems.push(`uncaught: ${event.message} ${event.filename}:${event.lineno}:${event.colno} ${event.error?.stack}`));
  window.addEventListener('unhandledrejection', (event) =>
    problems.push(`uncaught: ${event.reason?.message ?? event.reason}`));
}

class WebKitPage extends keyedByWebDriver(Page) {
  constructor(driver, webdriver) {
    super('webkit');
    this.driver = driver;
    this.webdriver = webdriver;
  }

  // executeAsyncScript, so that a function that returns a promise is waited for.
  async evaluate(fn, arg) {
    const answer = await this.driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       Promise.resolve().then(() => (${fn})(arguments[0]))
         .then((value) => done({ value: value === undefined ? null : value }),
               (error) => done({ error: String(error) + ' ' + (error && error.stack) }));`,
      arg === undefined ? null : arg);
    if ('error' in answer) throw new Error(`in the page: ${answer.error}`);
    return answer.value;
  }

  async load(address, waitForState) {
    await this.driver.get(address);
    await this.evaluate(keepProblems);
    await this.waitForState(waitForState);
    if (waitForState === 'running') await this.waitForFrames(1);
  }

  async reload() {
    await this.readProblems();
    await this.load(await this.driver.getCurrentUrl(), 'running');
  }

  async readProblems() {
    this.problems.push(...await this.evaluate(() => window.vantrelTestProblems ?? []));
  }

  async sendKeys(actions) {
    let chain = this.driver.actions();
    for (const { type, value } of actions) chain = chain[type](value);
    await chain.perform();
  }

  // A pointer's place, from the canvas's centre, as WebDriver's element
  // origin counts it.
  async fromCentre(x, y) {
    const canvas = await this.driver.findElement(this.webdriver.By.id('vantrel'));
    const box = await this.canvasBox();
    return { canvas, x: Math.round(x - box.width / 2), y: Math.round(y - box.height / 2) };
  }

  async click(x, y) {
    const { canvas, x: dx, y: dy } = await this.fromCentre(x, y);
    await this.driver.actions().move({ origin: canvas, x: dx, y: dy }).click().perform();
  }

  // A touch pointer's tap. WebKitGTK's WebDriver takes it, and gives the
  // page a mouse's pointer events and a click (pointerType "mouse", no
  // touch events): it has no touch screen to simulate.
  async tap(x, y) {
    const { canvas, x: dx, y: dy } = await this.fromCentre(x, y);
    const finger = new Pointer('finger', Pointer.Type.TOUCH);
    await this.driver.actions()
      .insert(finger, finger.move({ origin: canvas, x: dx, y: dy }),
              finger.press(), finger.release())
      .perform();
  }

  // WebKitGTK's screenshot of the canvas element alone comes back wrong (its
  // upper part black, the scene cut off and moved down): the canvas is cut
  // from a screenshot of the whole page instead, which is right.
  async canvasPicture() {
    const page = decodePng(Buffer.from(await this.driver.takeScreenshot(), 'base64'));
    const box = await this.canvasBox();
    const [left, top] = [Math.round(box.x), Math.round(box.y)];
    const [width, height] = [Math.round(box.width), Math.round(box.height)];
    const picture = { width, height, data: Buffer.alloc(width * height * 4) };
    for (let y = 0; y < height; ++y) {
      const from = ((top + y) * page.width + left) * 4;
      page.data.copy(picture.data, y * width * 4, from, from + width * 4);
    }
    return picture;
  }

  async close() {
    try {
      await this.readProblems();
    } finally {
      await this.driver.quit();
    }
  }
}

// Ends a process and the processes it started: WebKitWebDriver leaves its
// MiniBrowsers running when it is ended. Synchronous, for process exit.
function endWithChildren(pid) {
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      // pid (name) state ppid ...: the name may hold spaces and brackets.
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      if (Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]) === pid) {
        process.kill(Number(entry));
      }
    } catch {
      // gone meanwhile
    }
  }
  try {
    process.kill(pid);
  } catch {
    // gone already
  }
}

async function launchWebKit() {
  needDisplay('WebKit');
  const webdriver = await import('selenium-webdriver');
  const port = await freePort();
  const server = spawn(webkitDriverPath, [`--port=${port}`], { stdio: ['ignore', 'pipe', 'pipe'] });
  // Should the tests end without closing the engine (an uncaught error),
  // nothing of it stays.
  const endServer = () => endWithChildren(server.pid);
  process.on('exit', endServer);
  let output = '';
  server.stdout.on('data', (chunk) => { output += chunk; });
  server.stderr.on('data', (chunk) => { output += chunk; });
  const exited = new Promise((done) => server.on('exit', done));
  const url = `http://127.0.0.1:${port}`;
  for (let tries = 0; ; ++tries) {  // until it answers
    try {
      await fetch(`${url}/status`);
      break;
    } catch {
      if (tries > 200 || server.exitCode !== null) {
        throw new Error(`WebKitWebDriver did not start: ${output}`);
      }
      await new Promise((wait) => setTimeout(wait, 50));
    }
  }
  return {
    name: 'webkit',
    // A MiniBrowser of its own for each page: a fresh profile, as the
    // other engines' contexts have.
    async open({ url: address = pageUrl, viewport = defaultViewport, waitForState = 'running' } = {}) {
      const driver = await new webdriver.Builder()
        .usingServer(url)
        .withCapabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: miniBrowserPath, args: ['--automation'] },
        })
        .build();
      const page = new WebKitPage(driver, webdriver);
      try {
        // The window's size holds MiniBrowser's own frame: what the page
        // has of it is set by the difference.
        const window = driver.manage().window();
        await window.setRect({ width: viewport.width, height: viewport.height });
        const inner = await driver.executeScript('return [innerWidth, innerHeight]');
        await window.setRect({ width: 2 * viewport.width - inner[0],
                               height: 2 * viewport.height - inner[1] });
        await page.load(address, waitForState);
      } catch (error) {
        await driver.quit();
        throw error;
      }
      return page;
    },
    async close() {
      process.off('exit', endServer);
      endServer();
      await exited;
    },
  };
}

// The console of WebKit from the page's first moment, which a driven
// MiniBrowser does not show: a MiniBrowser of its own, not driven, writes
// it out until the program has printed its usage
// lines, and `settleMilliseconds` after. Returns its console's lines
// ("file:///...:1:22: CONSOLE ERROR ...").
export async function webkitConsoleAtStart(address = pageUrl, settleMilliseconds = 1000) {
  needDisplay('WebKit');
  const browser = spawn(miniBrowserPath, ['--enable-write-console-messages-to-stdout=true', address],
                        { stdio: ['ignore', 'pipe', 'pipe'] });
  let output = '';
  const exited = new Promise((done) => browser.on('exit', done));
  try {
    await new Promise((started, failed) => {
      const timer = setTimeout(() => failed(new Error(`no usage lines in 30 s: ${output}`)), 30000);
      // Its web process writes them to its standard error, whatever the
      // setting's name says.
      browser.stderr.on('data', (chunk) => {
        output += chunk;
        if (/CONSOLE LOG Press "R" or "r"/.test(output)) {
          clearTimeout(timer);
          setTimeout(started, settleMilliseconds);
        }
      });
      browser.on('exit', () => failed(new Error(`MiniBrowser ended: ${output}`)));
    });
  } finally {
    browser.kill();
    await exited;
  }
  return output.split('\n').filter((line) => / CONSOLE /.test(line));
}

export function launchEngine(name) {
  const launch = { chromium: launchChromium, firefox: launchFirefox, webkit: launchWebKit }[name];
  if (!launch) throw new Error(`no engine ${name}: ${engineNames.join(', ')}`);
  return launch();
}

