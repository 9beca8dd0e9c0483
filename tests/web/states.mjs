// The states the native golden images show (tests/frame_pixels_test.cpp),
// as the keys a person presses in the page, Playwright's names for them.
const times = (count, key) => Array(count).fill(key);

// kind: what the picture is drawn with, which decides how far the two
// rasterisers may disagree (pictures.test.mjs).
export const goldenStates = [
  { name: 'start', kind: 'smooth wireframe', keys: [] },
  { name: 'filled', kind: 'filled', keys: ['w'] },
  { name: 'red_light_off', kind: 'filled', keys: ['w', '1'] },
  { name: 'culled_from_below', kind: 'filled', keys: ['w', ...times(10, 'ArrowDown'), 'c'] },
  { name: 'flat_filled', kind: 'filled', keys: ['w', 's'] },
  { name: 'directional_filled', kind: 'filled', keys: ['w', 'h'] },
  {
    name: 'turned_filled',
    kind: 'filled',
    keys: ['w', ...times(10, 'ArrowLeft'), ...times(5, 'ArrowUp')],
  },
  {
    name: 'cap_resolution_20',
    kind: 'smooth wireframe',
    keys: [...times(14, 'Shift+M'), ...times(3, 'ArrowUp')],
  },
  {
    name: 'cap_resolution_3_filled',
    kind: 'filled',
    keys: ['m', 'm', 'm', 'w', ...times(10, 'ArrowUp')],
  },
];
