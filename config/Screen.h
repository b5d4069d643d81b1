#pragma once

// Screen and scene globals. The screen size is fixed before the configuration loads;
// the scene globals follow from it (the scene is a 71:40 strip at the top of the screen).
extern double SCREEN_WIDTH;
extern double SCREEN_HEIGHT;
extern double SCENE_HEIGHT;   // pixels: SCREEN_WIDTH * 40/71
extern double SCENE_PADDING;  // pixels below the scene; 0 or negative on 71:40 or wider screens
extern bool TABLET;           // the width is exactly 1024 or 2048; nothing depends on it
extern double MENU_ZOOM;      // factor in the menu's layout data
extern double PADDER_ZOOM;    // factor in the padding layers' data, read when the level data is built

// Sets the screen size in pixels and recomputes the scene globals.
void setScreenSize(double width, double height);

// Recomputes SCENE_HEIGHT, SCENE_PADDING and TABLET from the current screen size.
void computeSceneGlobals();
