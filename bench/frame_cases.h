// What the benchmarks draw: whole frames, the cap alone, and the same cap
// drawn from client-side arrays, which is as fast as this renderer can take
// that stream of vertices. Every case ends with glFinish, so that the
// renderer's work is counted too.
#pragma once

#include <string>

enum class PolygonMode { wire, filled };

enum class FrameCase {
    empty,               // glClear and the buffer swap only
    frame,               // drawFrame
    cap,                 // drawMushroomCap alone
    capFromArrays,       // the identical stream through glDrawArrays
    glslFrame,           // drawFrame lit by the GLSL twin's per-vertex shader
    coreFrame,           // vantrel-core's frame, from buffers, in a core context
    coreProgram,         // vantrel-core's first frame of a new state: its program built, then drawn
    coreExplain,         // vantrel-core explaining the pixel at the top of the cap, lit per vertex
    corePixelFrame,      // vantrel-core's frame lit per pixel
    corePixelExplain,    // vantrel-core explaining the cap's top, lit per pixel
    coreFirstExplain,    // the same per vertex, every program built anew: a state's first click
    coreEdgeFrame,       // vantrel-core's frame in flat culled wireframe, from the edge lists
    coreFirstEdgeFrame,  // the same, the cap's edge list made first, as after the key
    coreAheadExplain,    // the same after a pause: the programs built and a click explained ahead
};

// Opens the window, once (vantrel-core's beside it, for its case), and puts
// the scene at its start values with the given resolution and polygon mode.
void prepareCase(FrameCase frameCase, PolygonMode mode, int capResolution);

// What a case undoes or does before each frame, not to be timed or
// counted: the cap's edge list given back, for the first frame that makes
// it again; every program dropped and the frame's built again, then what
// the program does while it idles (buildProgramsAhead, explainAhead), for
// a click after a pause.
void setUpFrame(FrameCase frameCase);
// Draws one frame of the case, and waits until the renderer has finished it.
void drawCase(FrameCase frameCase);
// Whether the case undoes or does something before each frame (setUpFrame).
bool setsUpEachFrame(FrameCase frameCase);

std::string caseName(FrameCase frameCase);
std::string modeName(PolygonMode mode);

// Vertices a cap of that resolution sends.
long capVertices(int capResolution);
