#pragma once

// Writes the five lines of key help to standard output.
void printUsage();
