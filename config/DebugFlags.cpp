/*
 * Holds the runtime flags, with DEBUG and GODMODE seeded from build macros. GODMODE stands apart:
 * applyDebugFlags neither reads nor sets it.
 */
#include "config/DebugFlags.h"

#ifndef SKI_DEBUG
#define SKI_DEBUG 0
#endif
#ifndef SKI_GODMODE
#define SKI_GODMODE 0
#endif

bool DEBUG = SKI_DEBUG;
bool GODMODE = SKI_GODMODE;
bool PERFORMANCE_BOX = false;
bool LOGGING = false;
bool FAR_TRAVEL = false;
bool FAST_FFWD = false;
bool ALL_OBJECTS = false;

void applyDebugFlags() {
    if (!DEBUG) {
        return;
    }
    PERFORMANCE_BOX = true;
    LOGGING = true;
    FAR_TRAVEL = true;
    FAST_FFWD = true;
    ALL_OBJECTS = true;
}
