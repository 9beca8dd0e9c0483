// What the program prints and which keys redraw, as the desktop program
// does: the page's tests in every engine check the page against them.

// Exactly as the desktop program prints them.
export const usageLines = [
  'Arrow keys control viewpoint.',
  'Press "w" to toggle wireframe mode.',
  'Press "c" to toggle culling of back faces.',
  'Press "M" or "m" to increase or decrease resolution of mushroom cap.',
  'Press "R" or "r" to increase or decrease rate of movement (respectively).',
];

// Which keys ask for a new picture: the desktop's redraw column.
export const keys = [
  // [key as Playwright names it, redraws]
  ['w', true], ['c', true], ['s', true], ['1', true], ['2', true], ['3', true], ['h', true],
  ['Shift+KeyM', true], ['m', true], ['Shift+KeyR', false], ['r', false],
  // Shift is a special key of its own to freeglut, and redraws.
  ['Shift', true],
  ['ArrowLeft', true], ['ArrowRight', true], ['ArrowUp', true], ['ArrowDown', true],
  // Other special keys redraw the same picture; other keys do nothing, and
  // Shift+1 types '!', as on the desktop.
  ['Home', true], ['PageUp', true], ['F2', true],
  ['x', false], ['Shift+Digit1', false], ['Space', false], ['Enter', false],
];
