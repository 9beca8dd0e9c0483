/*
 * Holds the lighting exercises and does the text work that lets a learner rewrite one function of
 * the GLSL equation. An exercise's name is also the name of its function: startingText finds that
 * function and offers its signature with an unfinished body, and equationWith puts the learner's
 * source in the function's place between two #line directives. compileErrorsOf relies on those
 * line numbers to carry a compiler's log back to the learner's own lines. The functions are found
 * by plain text search, not by parsing, so the equation has to keep to the layout definitionOf
 * expects.
 */
#include "lab/exercises.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

// In the order a course meets the terms. Each state is filled, so that
// faces show, and is where the classic wrong answers of its term show
// (tests/exercises/ draws each against fixed function).
const std::vector<Exercise>& exercises() {
    // Built on the first call and never changed after that, so pointers and references into it
    // stay valid for the rest of the run. Each name must match a function of the equation exactly;
    // startingText searches for it.
    static const std::vector<Exercise> list = {
        {"diffuse",
         "Diffuse: Lambert's law",
         "Give the diffuse factor of one light at a point: the cosine of the angle between the "
         "surface's normal and the way to the light, N.L, both of unit length. The equation "
         "multiplies the light's diffuse colour and the material's by it. A surface that faces "
         "away from the light gets none of it.",
         "    // N.L, and nothing where the surface faces away.\n"
         "    return 0.0;\n",
         {"dot(a, b) is the cosine of the angle between two vectors of unit length.",
          "Where the surface faces away, N.L is below zero: a light takes nothing away."},
         "wireframeMode=0&azimuth=30&elevation=20",
         false},
        {"specular",
         "Specular: GL's half vector",
         "Give the highlight of one light: N.H to the power of the shininess, where H, the half "
         "vector, lies halfway between the way to the light and the way to the viewer. Here the "
         "viewer is infinitely far away: toViewer is (0, 0, 1) at every point. Where the surface "
         "faces away from the light there is no highlight at all. The equation multiplies the "
         "light's specular colour and the material's by it.",
         "    // N.H to the power of the shininess, H halfway between toLight and toViewer.\n"
         "    return 0.0;\n",
         {"H is normalize(toLight + toViewer), not the reflected light.",
          "powerOf(cosine, exponent) raises a cosine to a power as GL does, 0 to the power 0 "
          "included.",
          "Test N.L first: a light behind the surface gives no highlight, whatever N.H is."},
         "wireframeMode=0&perPixel=1&elevation=30&GL_LIGHT1.GL_POSITION=0,-0.2,1,0&"
         "floor.GL_SHININESS=2&cone.GL_SHININESS=8&cap.GL_SHININESS=8&figure.GL_SHININESS=8",
         false},
        {"local_viewer",
         "The local viewer",
         "With GL_LIGHT_MODEL_LOCAL_VIEWER the half vector takes the way from the point to the "
         "eye, not the far viewer's (0, 0, 1). Give that way, of unit length. In eye "
         "coordinates the eye sits at the origin, and `eye` is the point.",
         "    // The way from the point to the eye.\n"
         "    return vec3(0.0, 0.0, 1.0);\n",
         {"The eye is at (0, 0, 0) in eye coordinates.", "A way from A to B is B - A, normalised."},
         "wireframeMode=0&perPixel=1&GL_LIGHT_MODEL_LOCAL_VIEWER=1&floor.GL_SHININESS=8",
         false},
        {"attenuation",
         "Attenuation: the fall-off with distance",
         "Give how much of a positional light reaches a point at distance d: one over the "
         "constant factor plus the linear factor times d plus the quadratic factor times the "
         "square of d. Here the lights fall off linearly and with the square of the distance.",
         "    // 1 / (constant + linear d + quadratic d^2)\n"
         "    return 1.0;\n",
         {"The quadratic factor multiplies d * d.",
          "GL's own keeps the divisor above zero: max(fallOff, smallestNormalFloat)."},
         "wireframeMode=0&GL_LIGHT0.GL_LINEAR_ATTENUATION=0.3&"
         "GL_LIGHT2.GL_QUADRATIC_ATTENUATION=0.06",
         false},
        {"spot",
         "Spot: cutoff and exponent",
         "Give a spotlight's factor at a point: nothing outside its cone, whose half-angle is "
         "the cutoff in degrees; inside, the cosine of the angle between the spot's direction "
         "and the way from the light to the point, raised to the spot exponent. toLight and "
         "spotDirection are of unit length.",
         "    // 0 outside the cone; inside, the cosine off the axis to the exponent.\n"
         "    return 1.0;\n",
         {"The way from the light to the point is -toLight.",
          "cos() takes radians: radians(cutoff) turns degrees into them.",
          "The exponent raises the point's own cosine, not the cutoff's."},
         "wireframeMode=0&perPixel=1&GL_LIGHT1.GL_SPOT_DIRECTION=0.3,-1,0&"
         "GL_LIGHT1.GL_SPOT_CUTOFF=35&GL_LIGHT1.GL_SPOT_EXPONENT=10",
         false},
        {"two_sided",
         "Two-sided lighting: the back face's normal",
         "With GL_LIGHT_MODEL_TWO_SIDE a face seen from behind is lit as a front of its own, "
         "with the back material. Give the normal it is lit with, from the front face's. Here "
         "the scene is seen from below, and a light shines from under the floor.",
         "    // The normal of the face seen from behind.\n"
         "    return normal;\n",
         {"The back of a face points the other way."},
         "wireframeMode=0&elevation=-30&GL_LIGHT1.GL_POSITION=0,-3,0,1&"
         "GL_LIGHT_MODEL_TWO_SIDE=1&GL_LIGHT0.GL_AMBIENT=0,0,0,1&GL_LIGHT1.GL_AMBIENT=0,0,0,1&"
         "GL_LIGHT2.GL_AMBIENT=0,0,0,1",
         true},
        {"per_pixel_normal",
         "Per pixel: the blended normal",
         "Lit per pixel, each pixel's normal is blended from its face's vertices' normals, and "
         "between them it is shorter than one. With GL_NORMALIZE give the normal the pixel is "
         "lit with, from the blended one. The cap is coarse here, so that the blend shows.",
         "    // The normal the pixel is lit with.\n"
         "    return interpolated;\n",
         {"A normal of unit length is what N.L and N.H need.", "GLSL has normalize()."},
         "wireframeMode=0&perPixel=1&capResolution=5&cap.GL_SHININESS=10&"
         "cone.GL_SHININESS=10&azimuth=25",
         false},
        {"ambient",
         "Ambient: the global and the lights'",
         "Give an ambient term: the light's ambient colour on the material's, as much of it as "
         "reaches the point through distance (attenuation) and cone (spot). The equation calls "
         "it for each light, and once for the light model's ambient, with attenuation and spot "
         "both 1. Here two lights fall off with distance.",
         "    // The light's ambient on the material's, as much as reaches the point.\n"
         "    return lightAmbient * materialAmbient;\n",
         {"Colours multiply channel by channel: lightAmbient * materialAmbient.",
          "The ambient falls off as the diffuse and specular do."},
         "wireframeMode=0&GL_LIGHT0.GL_CONSTANT_ATTENUATION=3&"
         "GL_LIGHT1.GL_LINEAR_ATTENUATION=0.8&GL_LIGHT_MODEL_AMBIENT=0,0,0,1",
         false},
    };
    return list;
}

// The match is exact, upper and lower case included. The pointer leads into the static list, so
// the caller must not free it; an unknown name gives nullptr.
const Exercise* exerciseNamed(const std::string& name) {
    for (const Exercise& e : exercises()) {
        if (name == e.name) {
            return &e;
        }
    }
    return nullptr;
}

// Two views for each exercise, and a third where fromBelow is set. The turned view looks from
// above (elevation 35), so an exercise about faces seen from behind also needs a turned view from
// its own side (elevation -50).
std::vector<ExerciseView> viewsOf(const Exercise& exercise) {
    std::vector<ExerciseView> views = {{"as it opens", ""}, {"turned", "azimuth=-60&elevation=35"}};
    if (exercise.fromBelow) {
        views.push_back({"from below, turned", "azimuth=70&elevation=-50"});
    }
    return views;
}

// Where the function's definition starts: its name after a type at the
// start of a line, then '('.
static size_t definitionOf(const std::string& equation, const std::string& name) {
    // The space in front and the parenthesis behind keep longer names out: a search for spot does
    // not stop at spotDirection. Calls can still match, and the loop sorts those out.
    const std::string called = " " + name + "(";
    for (size_t at = equation.find(called); at != std::string::npos;
         at = equation.find(called, at + 1)) {
        const size_t lineStart = equation.rfind('\n', at) + 1;  // npos + 1 is 0
        // All that stands before the name must be one word of letters and digits. "vec3 ambient("
        // passes; an indented call or "x = ambient(" fails at its first space. A type with a
        // qualifier in front fails as well, and a prototype would pass, so the equation must
        // define the function without either.
        bool typeOnly = at > lineStart;
        for (size_t k = lineStart; k < at && typeOnly; ++k) {
            // The cast matters: isalnum is undefined for a negative char, which a byte above 127
            // can be.
            typeOnly = std::isalnum(static_cast<unsigned char>(equation[k])) != 0;
        }
        if (typeOnly) {
            return lineStart;
        }
    }
    return std::string::npos;
}

// One past the brace that closes the body opened after `from`.
static size_t endOfBody(const std::string& text, size_t from) {
    // Counts braces from the first one on: "{ if (a) { b; } }" goes 1, 2, 1, 0 and ends at the
    // last. Braces inside comments count too, so they have to be balanced there. A body that never
    // closes gives npos.
    const size_t open = text.find('{', from);
    if (open == std::string::npos) {
        return std::string::npos;
    }
    int depth = 0;
    for (size_t k = open; k < text.size(); ++k) {
        depth += text[k] == '{' ? 1 : text[k] == '}' ? -1 : 0;
        if (depth == 0) {
            return k + 1;
        }
    }
    return std::string::npos;
}

// The definition from its type to its closing brace, without the line break after it. A missing
// function or an unclosed body gives an empty string, as npos is passed on from either search.
std::string functionText(const std::string& equation, const std::string& name) {
    const size_t start = definitionOf(equation, name);
    const size_t end = start == std::string::npos ? start : endOfBody(equation, start);
    return end == std::string::npos ? "" : equation.substr(start, end - start);
}

// Cuts the definition at its first brace and trims the white space before it: "float f(float d) {"
// gives "float f(float d)". A parameter list over several lines is kept whole. If the function is
// not found, the result is empty.
std::string signatureOf(const std::string& equation, const std::string& name) {
    const std::string text = functionText(equation, name);
    const size_t brace = text.find('{');
    size_t end = brace == std::string::npos ? 0 : brace;
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1])) != 0) {
        --end;
    }
    return text.substr(0, end);
}

// The starting body has to end with a line break, as the table's do, so that the closing brace
// gets a line of its own.
std::string startingText(const std::string& equation, const Exercise& exercise) {
    return signatureOf(equation, exercise.name) + " {\n" + exercise.startingBody + "}\n";
}

// The source replaces the whole definition, signature included. The directives make its first line
// count as learnerLineOffset + 1 and the rest of the equation start at afterLearnerLineOffset + 1.
// The line break before the second one is needed because a directive must begin its own line, even
// when the source ends without a break. An empty result means the function was not found.
std::string equationWith(const std::string& equation, const std::string& name,
                         const std::string& source) {
    const size_t start = definitionOf(equation, name);
    const size_t end = start == std::string::npos ? start : endOfBody(equation, start);
    if (end == std::string::npos) {
        return "";
    }
    // #line N: the next line is line N (GLSL 3.30 and ES 3.00).
    return equation.substr(0, start) + "\n#line " + std::to_string(learnerLineOffset + 1) + "\n" +
           source + "\n#line " + std::to_string(afterLearnerLineOffset + 1) + "\n" +
           equation.substr(end);
}

// Reads a decimal at `at`, moving past it; -1 if there is none.
static int numberAt(const std::string& text, size_t& at) {
    // No digit here leaves `at` where it was, so the caller can try something else from the same
    // place. A sign is not accepted, so -1 cannot be mistaken for a number that was read.
    if (at >= text.size() || std::isdigit(static_cast<unsigned char>(text[at])) == 0) {
        return -1;
    }
    // The limit leaves room for one more step: 100000000 * 10 + 9 is 1000000009, still below
    // 2147483647, and is then cut back. The remaining digits are still read, so `at` ends behind
    // the whole number.
    int value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
        // A number past any line's stays at its largest, not past int's.
        value = std::min(value * 10 + (text[at] - '0'), 100000000);
        ++at;
    }
    return value;
}

// Moves past the expected text if it stands exactly at `at`, and otherwise changes nothing, so
// that alternatives can be chained with ||. `at` must not lie beyond the end of the text, where
// compare throws.
static bool skip(const std::string& text, size_t& at, const std::string& expected) {
    if (text.compare(at, expected.size(), expected) != 0) {
        return false;
    }
    at += expected.size();
    return true;
}

// Lines count from 1, as in the compiler's messages. A number past the last line gives an empty
// string.
static std::string lineOf(const std::string& text, int line) {
    size_t start = 0;
    for (int k = 1; k < line && start != std::string::npos; ++k) {
        start = text.find('\n', start);
        start = start == std::string::npos ? start : start + 1;
    }
    if (start == std::string::npos) {
        return "";
    }
    // On a last line without a line break, find gives npos and the length becomes huge; substr
    // then stops at the end of the text.
    return text.substr(start, text.find('\n', start) - start);
}

// The first name the message quotes ('x' or `x'), found on the line.
static int columnOfQuotedName(const std::string& message, const std::string& line) {
    // Gives a column counted from 1, or 0 if no quoted name is on the line. For "`foo' undeclared"
    // and the line "    return foo;" the name is found at index 11, so the column is 12. Either
    // mark may open a quotation, but the closing one is always a plain quote.
    for (size_t open = message.find_first_of("'`"); open != std::string::npos;
         open = message.find_first_of("'`", open + 1)) {
        const size_t close = message.find('\'', open + 1);
        if (close == std::string::npos) {
            return 0;
        }
        const std::string quoted = message.substr(open + 1, close - open - 1);
        // An empty quotation has to be passed over, because searching for an empty string succeeds
        // at index 0 and would point at column 1.
        const size_t at = quoted.empty() ? std::string::npos : line.find(quoted);
        if (at != std::string::npos) {
            return static_cast<int>(at) + 1;
        }
        // Goes on behind the closing quote; otherwise that quote would be read as the opening of
        // the text between two names.
        open = close;
    }
    return 0;
}

std::vector<CompileError> compileErrorsOf(const std::string& log, const std::string& source) {
    std::vector<CompileError> errors;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        end = end == std::string::npos ? log.size() : end;
        const std::string text = log.substr(start, end - start);
        start = end + 1;
        if (text.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        size_t at = 0;
        // ANGLE: "ERROR: S:L: message"; Mesa: "S:L(C): error: message".
        const bool angle = skip(text, at, "ERROR: ") || skip(text, at, "WARNING: ");
        // The number of the source string is read only to get past it. In "0:1002(12): error:
        // text" the line is 1002 and the column 12; the part in parentheses is tried for Mesa's
        // form alone.
        const int sourceString = numberAt(text, at);
        int line = -1;
        int column = 0;
        if (sourceString >= 0 && skip(text, at, ":")) {
            line = numberAt(text, at);
            if (!angle && skip(text, at, "(")) {
                column = numberAt(text, at);
                skip(text, at, ")");
            }
        }
        // A line in neither form, such as a summary like "2 errors", is kept whole with no place,
        // so nothing the compiler said is lost.
        if (line < 0 || !skip(text, at, ":")) {
            errors.push_back({0, 0, text});
            continue;
        }
        skip(text, at, " ");
        if (!angle) {
            // Only one of the two can be there: the second is tried if the first did not match,
            // and having neither is fine.
            skip(text, at, "error: ") || skip(text, at, "warning: ");
        }
        const std::string message = text.substr(at);
        if (line <= learnerLineOffset || line > afterLearnerLineOffset) {
            errors.push_back({0, 0, message});
            continue;
        }
        // The name the message quotes, found on the line, where the
        // compiler's column is rough (Mesa's counts from the statement's
        // indent) or missing (ANGLE gives none).
        line -= learnerLineOffset;
        const int quotedAt = columnOfQuotedName(message, lineOf(source, line));
        errors.push_back({line, quotedAt > 0 ? quotedAt : column, message});
    }
    return errors;
}

// Takes the first item beginning with "exercise=" from the link's problems. A known name is
// removed from the list and returned. An unknown one stays there with a reason that lists the
// valid names, and the result is empty, as it is when there is no such item.
std::string takeExerciseItem(std::vector<LabLinkProblem>& problems) {
    const std::string itemName = "exercise=";
    for (auto problem = problems.begin(); problem != problems.end(); ++problem) {
        if (problem->item.compare(0, itemName.size(), itemName) != 0) {
            continue;
        }
        const std::string name = problem->item.substr(itemName.size());
        if (exerciseNamed(name) != nullptr) {
            // The name was copied out before this, since erase destroys the problem it came from.
            // It also makes the iterator invalid, so the loop must be left at once.
            problems.erase(problem);
            return name;
        }
        std::string names;
        for (const Exercise& e : exercises()) {
            names += (names.empty() ? "" : ", ") + std::string(e.name);
        }
        problem->why = "no such exercise: the exercises are " + names;
        problem->value.clear();
        problem->needs.clear();
        return "";
    }
    return "";
}
