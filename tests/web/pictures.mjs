// Pictures of the canvas, and how two of them differ.
import fs from 'node:fs';
import path from 'node:path';
import { PNG } from 'pngjs';
import { repository } from './harness.mjs';

export const browserGoldenFolder = path.join(repository, 'tests/web/golden');

// { width, height, data: RGBA bytes }
export function readPng(file) {
  return PNG.sync.read(fs.readFileSync(file));
}

export function decodePng(buffer) {
  return PNG.sync.read(buffer);
}

export function writePng(file, picture) {
  const png = new PNG({ width: picture.width, height: picture.height });
  picture.data.copy(png.data);
  fs.writeFileSync(file, PNG.sync.write(png));
}

// The canvas as the page shows it, one pixel a pixel at devicePixelRatio 1.
export async function canvasPicture(page) {
  return decodePng(await page.locator('#vantrel').screenshot());
}

function closeTo(a, i, b, j, levels) {
  return (
    Math.abs(a.data[i] - b.data[j]) <= levels &&
    Math.abs(a.data[i + 1] - b.data[j + 1]) <= levels &&
    Math.abs(a.data[i + 2] - b.data[j + 2]) <= levels
  );
}

// Whether some pixel of `other` within `reach` pixels of (x, y) is within
// `levels` of `picture`'s pixel there, in every colour channel.
function hasNeighbour(picture, other, x, y, reach, levels) {
  const i = (y * picture.width + x) * 4;
  for (let dy = -reach; dy <= reach; ++dy) {
    const oy = y + dy;
    if (oy < 0 || oy >= other.height) continue;
    for (let dx = -reach; dx <= reach; ++dx) {
      const ox = x + dx;
      if (ox < 0 || ox >= other.width) continue;
      if (closeTo(picture, i, other, (oy * other.width + ox) * 4, levels)) return true;
    }
  }
  return false;
}

// Two software rasterisers place the pixels of an edge differently. A
// pixel fails when no pixel within one pixel of it in the other picture is
// within 4 levels, looked at from both pictures; this counts the places
// where either fails. `failing` marks them, for a picture of the places.
export function neighbourDifference(a, b, { reach = 1, levels = 4 } = {}) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
  let count = 0;
  const failing = new Uint8Array(a.width * a.height);
  for (let y = 0; y < a.height; ++y) {
    for (let x = 0; x < a.width; ++x) {
      if (!hasNeighbour(a, b, x, y, reach, levels) || !hasNeighbour(b, a, x, y, reach, levels)) {
        failing[y * a.width + x] = 1;
        ++count;
      }
    }
  }
  return { count, failing };
}

// How many of the 640 by 360 = 230,400 pixels may fail, by what the
// picture is drawn with. Measured here: at most 6 in filled states, 111 in
// smooth wireframe (cap_resolution_20), 265 in flat wireframe
// (culled_flat_wireframe), where each shared edge is drawn twice, once per
// polygon, in two flat colours at the same depth, and the two rasterisers
// keep different ones.
export const allowedFailures = {
  'filled': 12,
  'smooth wireframe': 125,
  'flat wireframe': 300,
};
// From below without culling, the cone's base and the floor lie in one
// plane and fight for its pixels; which wins is each rasteriser's rounding
// of depth, and SwiftShader hands the cone's base wedges that llvmpipe
// gives the floor: 745 pixels measured (from_below; the lab's
// two_sided_from_below, 746).
export const allowedFromBelowUnculled = 800;

// Lit per pixel at a shininess of 90, the power of a cosine near 1 makes
// the two rasterisers' rounding into up to 7 levels in the highlights:
// 15 pixels measured (cap_6_per_pixel, 12 of them on the figure's
// highlights, 3 on the markers' edges).
export const allowedPerPixelFilled = 20;

// How many pixels of a named state (states.mjs) may fail.
export function allowanceOf(state) {
  return state.name === 'from_below' ? allowedFromBelowUnculled : allowedFailures[state.kind];
}

// How many pixels differ at all.
export function exactDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height) return a.width * a.height;
  let count = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    if (!closeTo(a, i, b, i, 0)) ++count;
  }
  return count;
}
