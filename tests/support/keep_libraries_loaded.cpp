// Sanitizer builds only. The GL driver is loaded with dlopen and unloaded
// at exit, before LeakSanitizer looks at what is left: its allocations would
// then come from an unnamed module that no suppression can match. Leaving
// every library loaded lets the suppressions name the library each one
// comes from.
extern "C" int dlclose(void* /*handle*/) {
    return 0;
}
