/*
 * Exported C entry points that mark the library open or closed; no other state is kept.
 */
#include "PemiPim.h"

#define PIM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
bool g_open = false;
}

PIM_EXPORT int OpenPim(void *host_window, int, int, int) {
    // A null host window leaves the library closed, so OpenPim returns 0; the three int arguments
    // are ignored.
    g_open = host_window != nullptr;
    return g_open ? 1 : 0;
}

PIM_EXPORT void ClosePim(void) { g_open = false; }
