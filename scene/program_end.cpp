/*
 * Ends through std::exit: atexit handlers run, but callers' locals are not destroyed.
 */
#include "scene/program_end.h"

#include <cstdlib>

void endProgram(int status) {
    std::exit(status);
}
