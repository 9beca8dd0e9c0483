// frame_instructions CASE MODE RESOLUTION FRAMES: draws FRAMES frames of one
// case after a warm-up frame, counting instructions under callgrind for the
// frames only. Instruction counts repeat exactly from run to run, where
// times on a shared machine do not. scripts/count-instructions runs it.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame_cases.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr,
                "usage: %s empty|frame|cap|cap_from_arrays|glsl_frame|core_frame|core_program|"
                "core_explain|core_pixel_frame|core_pixel_explain|core_first_explain|"
                "core_edge_frame|core_first_edge_frame wire|filled "
                "RESOLUTION "
                "FRAMES\n",
                argv[0]);
        return 2;
    }
    const std::string caseArgument = argv[1];
    FrameCase frameCase = FrameCase::empty;
    for (const FrameCase each :
         {FrameCase::empty, FrameCase::frame, FrameCase::cap, FrameCase::capFromArrays,
          FrameCase::glslFrame, FrameCase::coreFrame, FrameCase::coreProgram,
          FrameCase::coreExplain, FrameCase::corePixelFrame, FrameCase::corePixelExplain,
          FrameCase::coreFirstExplain, FrameCase::coreEdgeFrame, FrameCase::coreFirstEdgeFrame}) {
        if (caseName(each) == caseArgument) {
            frameCase = each;
        }
    }
    const PolygonMode mode =
        std::string(argv[2]) == "wire" ? PolygonMode::wire : PolygonMode::filled;
    const int resolution = atoi(argv[3]);
    const int frames = atoi(argv[4]);

    prepareCase(frameCase, mode, resolution);
    drawCase(frameCase);  // the renderer compiles its shaders on first use

    for (int frame = 0; frame < frames; ++frame) {
        setUpFrame(frameCase);
        CALLGRIND_TOGGLE_COLLECT;
        drawCase(frameCase);
        CALLGRIND_TOGGLE_COLLECT;
    }
    return 0;
}
