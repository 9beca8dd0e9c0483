// The program's named states (docs/states.txt), as the keys a person
// presses in the page: Playwright's names for the list's X key names.
import path from 'node:path';
import { repository } from './harness.mjs';
import { readStateList, readLabLessonList } from '../../scripts/lib/states.mjs';

export const statesFile = path.join(repository, 'docs/states.txt');
export const picturesFolder = path.join(repository, 'docs/pictures');
export const labPicturesFile = path.join(repository, 'docs/lab-pictures.txt');
export const labPicturesFolder = path.join(repository, 'docs/lab');
// The states that show the markers, and their fixed-function pictures.
export const markerStatesFile = path.join(repository, 'tests/lab/markers.txt');
export const markerPicturesFolder = path.join(repository, 'tests/lab/markers');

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
export function kindOf(xKeys) {
  const presses = (key) => xKeys.filter((k) => k === key).length;
  if (presses('w') % 2 === 1) return 'filled';
  return presses('s') % 2 === 1 ? 'flat wireframe' : 'smooth wireframe';
}

// [{ name, keys, kind, fields }], in the list's order: keys as Playwright
// presses them, fields as the list's FIELD=VALUE words.
export function readStates(file = statesFile) {
  return readStateList(file).map(({ name, keys, fields }) =>
    ({ name, keys: keys.map(playwrightKey), kind: kindOf(keys), fields }));
}

// The lab's lessons (docs/lab-pictures.txt): [{ name, link }], in the
// list's order, the link as the page's address fragment holds it.
export function readLabLessons(file = labPicturesFile) {
  return readLabLessonList(file);
}
