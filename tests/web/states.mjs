// The program's named states (docs/states.txt), as the keys a person
// presses in the page: Playwright's names for the list's X key names.
import fs from 'node:fs';
import path from 'node:path';
import { repository } from './harness.mjs';

export const statesFile = path.join(repository, 'docs/states.txt');
export const picturesFolder = path.join(repository, 'docs/pictures');
export const labPicturesFile = path.join(repository, 'docs/lab-pictures.txt');
export const labPicturesFolder = path.join(repository, 'docs/lab');

const specialNames = {
  Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown',
  Home: 'Home', End: 'End', Prior: 'PageUp', Page_Up: 'PageUp', Next: 'PageDown',
  Page_Down: 'PageDown', Escape: 'Escape', space: 'Space',
};

// An X key name as Playwright presses it: a capital letter with Shift.
export function playwrightKey(xName) {
  if (xName in specialNames) return specialNames[xName];
  if (/^[A-Z]$/.test(xName)) return `Shift+${xName}`;
  if (/^[a-z0-9]$/.test(xName)) return xName;
  if (/^F\d+$/.test(xName)) return xName;
  throw new Error(`no Playwright name for the X key ${xName}`);
}

// What the picture is drawn with, which decides how far two rasterisers
// may disagree: wireframe at start until w, smooth until s.
function kindOf(xKeys) {
  const presses = (key) => xKeys.filter((k) => k === key).length;
  if (presses('w') % 2 === 1) return 'filled';
  return presses('s') % 2 === 1 ? 'flat wireframe' : 'smooth wireframe';
}

// [{ name, keys, kind, fields }], in the list's order: keys as Playwright
// presses them, fields as the list's FIELD=VALUE words.
export function readStates(file = statesFile) {
  const states = [];
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const words = [];
    for (const word of line.trim().split(/\s+/)) {
      if (word === '' || word.startsWith('#')) break;
      words.push(word);
    }
    if (words.length === 0) continue;
    const [name, ...rest] = words;
    const xKeys = [];
    const fields = {};
    for (const word of rest) {
      if (word.includes('=')) {
        const [field, ...value] = word.split('=');
        fields[field] = value.join('=');
        continue;
      }
      const [key, times = '1'] = word.split('*');
      for (let i = 0; i < Number(times); ++i) xKeys.push(key);
    }
    states.push({ name, keys: xKeys.map(playwrightKey), kind: kindOf(xKeys), fields });
  }
  return states;
}

// The lab's lessons (docs/lab-pictures.txt): [{ name, link }], in the
// list's order, the link as the page's address fragment holds it.
export function readLabLessons(file = labPicturesFile) {
  const lessons = [];
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const words = line.trim().split(/\s+/);
    if (words[0] === '' || words[0].startsWith('#')) continue;
    const [name, link = ''] = words;
    lessons.push({ name, link });
  }
  return lessons;
}
