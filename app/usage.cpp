#include "app/usage.h"

#include <cstdio>

void printUsage() {
    // The keys 1, 2, 3, s, h and Escape work too; the help leaves them for
    // the reader of the code to find.
    fprintf(stdout, "Arrow keys control viewpoint.\n");
    fprintf(stdout, "Press \"w\" to toggle wireframe mode.\n");
    fprintf(stdout, "Press \"c\" to toggle culling of back faces.\n");
    fprintf(stdout, "Press \"M\" or \"m\" to increase or decrease resolution of mushroom cap.\n");
    fprintf(stdout,
            "Press \"R\" or \"r\" to increase or decrease rate of movement (respectively).\n");
    // Out now, not at exit: a pipe or a log sees the help while the
    // program runs.
    fflush(stdout);
}
