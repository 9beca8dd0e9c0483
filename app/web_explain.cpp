// The page asks why a pixel of the canvas has its colour: vantrel-core's
// explanation of it (core/explain.h), drawn by the renderer's own programs,
// handed to the page (web/page/explain.js) as JSON. Only the web build
// links this file.
#include <emscripten.h>

#include <string>

#include "core/explain.h"

extern "C" {
// (x, y) a pixel of the drawing buffer, from its lower left. The text
// stays the module's until the next call, for the page to read it with
// UTF8ToString.
EMSCRIPTEN_KEEPALIVE const char* vantrelExplainPixel(int x, int y) {
    static std::string answer;
    answer = explanationAsJson(explainCorePixel(x, y));
    return answer.c_str();
}
}
