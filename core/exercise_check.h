// An exercise checked (lab/exercises.h): the exercise's state drawn by
// vantrel-core's renderer in each of the views the check looks at, once
// with the learner's function in the equation and once with the
// equation's own, pixel by pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lab/exercises.h"
#include "lab/explain.h"
#include "lab/state.h"

struct ExerciseViewCheck {
    std::string name;
    long beyond;  // pixels whose red, green or blue differ by more than one level
    // RGBA, rows from the top, width by height: the learner's picture and GL's.
    std::vector<uint8_t> learner, gl;
};

struct ExerciseCheck {
    bool built;  // false: the learner's text does not compile, errors say why
    std::vector<CompileError> errors;
    long beyond;  // over every view
    int width, height;
    std::vector<ExerciseViewCheck> views;
};

// The exercise's state at the picture's cap resolution (the scene's, whose
// mesh is uploaded first if it is not yet), with `source` in place of the exercise's function,
// drawn width by height into a framebuffer of its own in each view. The
// renderer's state, framebuffer, viewport and programs are left as they
// were; the learner's program is deleted again.
ExerciseCheck checkExercise(const Exercise& exercise, const std::string& source, int width,
                            int height);

// Two states of the lab's scene compared, as an exercise's check compares
// its pictures: each drawn width by height into a framebuffer of its own
// with the renderer's programs, at its own cap resolution (the cap's
// buffers are filled again for a state whose resolution they do not hold,
// and left holding the scene's), and the pixels counted whose red, green
// or blue differ by more than one level. The renderer's state, framebuffer
// and viewport are left as they were.
struct StatesCompared {
    long beyond;
    // RGBA, rows from the top, width by height.
    std::vector<uint8_t> first, second;
};
StatesCompared compareStates(const LabState& first, const LabState& second, int width, int height);

// The pixel (x, y) of view `view` (from the top left of its width by
// height) explained by vantrel-core's explanation (core/explain.h): with
// the learner's function in the equation (`source`), or with GL's own
// (`source` empty). The renderer's state and programs are left as they
// were; the learner's programs are deleted again.
PixelExplanation explainExercisePixel(const Exercise& exercise, const std::string& source, int view,
                                      int x, int y, int width, int height);
