// The exercises: each asks a learner to write one term of the lighting
// equation, one function of glsl/lighting.glsl, and checks the picture the
// equation then draws against the picture of the file's own function. The
// list is kept here once; the page (web/page/exercises.js) and the tests
// read it. GL-free: the equation's text is given to these functions, as
// the program embeds it from the file when it is built.
#pragma once

#include <string>
#include <vector>

#include "lab/link.h"

struct Exercise {
    const char* name;  // the link's `#exercise=NAME`, and the function's name in lighting.glsl
    const char* title;
    const char* task;  // a few sentences: what the function gives, from what
    // The body the editor starts with, after the function's signature as
    // the file has it: a comment and a return that compiles.
    const char* startingBody;
    std::vector<const char*> hints;
    // The lab's link items of the state it opens in, chosen so that its
    // term shows: every classic wrong answer of it fails there.
    const char* link;
    // Whether the check also looks from below, where back faces show.
    bool fromBelow;
};

const std::vector<Exercise>& exercises();
// The exercise of that name, or null.
const Exercise* exerciseNamed(const std::string& name);

// One view the check draws: the exercise's state with these items after
// it, in the link's form.
struct ExerciseView {
    const char* name;   // "as it opens", "turned", "from below"
    const char* items;  // "" for the state itself
};
std::vector<ExerciseView> viewsOf(const Exercise& exercise);

// The function `name` as `equation` has it, from the first letter of its
// return type to its closing brace; "" if the equation has no function of
// that name.
std::string functionText(const std::string& equation, const std::string& name);
// Its first line up to the opening brace: "float diffuse(vec3 normal, vec3 toLight)".
std::string signatureOf(const std::string& equation, const std::string& name);
// What the editor starts with: the signature, then the starting body.
std::string startingText(const std::string& equation, const Exercise& exercise);

// The equation with the function `name` replaced by `source`, the
// learner's text. Its lines are numbered from learnerLineOffset + 1 on, and
// what follows from afterLearnerLineOffset + 1, so that a line the
// compiler's log names tells the learner's own. (A source string of their
// own would say it too, but Mesa names string 0 for most mistakes in an
// expression.) "" if there is no such function.
constexpr int learnerLineOffset = 10000;
constexpr int afterLearnerLineOffset = 20000;
std::string equationWith(const std::string& equation, const std::string& name,
                         const std::string& source);

// One message of a compiler's log, at the learner's line and column
// (from 1; 0 where the compiler gave none, or the message is not of the
// learner's text but of the equation after it).
struct CompileError {
    int line, column;
    std::string message;  // the compiler's words
};
// The log of a stage compiled from equationWith's text: Mesa's lines
// ("1:3(12): error: ..."), ANGLE's ("ERROR: 1:3: ..."). The column is the
// first place on the learner's line of the name the message quotes, or
// else the compiler's. A line of the log that is neither is kept whole, at line 0.
std::vector<CompileError> compileErrorsOf(const std::string& log, const std::string& source);

// A link that opens an exercise holds `exercise=NAME` among the lab's
// items, which the lab's reader names among its problems. This takes the
// first such item out of them and returns NAME, where it names an
// exercise; an unknown one stays among the problems, saying which
// exercises there are. "" where the link opens none.
std::string takeExerciseItem(std::vector<LabLinkProblem>& problems);
