// The program's end (Escape), with that exit status. On the desktop the
// process ends there (scene/program_end.cpp). A page has no process to
// end: the page's entry (app/web_main.cpp) defines it instead, stops the
// program in the page, and returns.
#pragma once

void endProgram(int status);
