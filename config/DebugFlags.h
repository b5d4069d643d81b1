#pragma once

// Build-time flags; an unset macro counts as false.
extern bool DEBUG;
extern bool GODMODE;

// Switched on together by DEBUG at start-up.
extern bool PERFORMANCE_BOX;  // frame rate, memory and distance boxes on the HUD
extern bool LOGGING;          // loggers print
extern bool FAR_TRAVEL;       // the first fast-start level is 3500 m
extern bool FAST_FFWD;        // fast-forward factor 50 instead of 20
extern bool ALL_OBJECTS;      // the first obstacle row draws from every obstacle kind

// Start-up step: DEBUG switches on the five flags above; otherwise they are left as they are.
void applyDebugFlags();
