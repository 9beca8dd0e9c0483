// The page's exercises (web/page/exercises.js): their list, an exercise
// checked, and the exercise a link opens. Only the web build links it.
#pragma once

#include <string>

// The exercise the link last opened names (lab/exercises.h's
// takeExerciseItem), "" for none: the page asks with
// _vantrelOpenedExercise.
void openExerciseOfLink(const std::string& name);
