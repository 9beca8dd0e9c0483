// The page in Chromium: engine-tests.mjs says what, and how the engines differ.
import { engineTests } from './engine-tests.mjs';

engineTests('chromium');
