/*
 * Holds the screen globals, which start out as a 1024 by 768 screen, and derives the scene's from
 * them; code that writes SCREEN_WIDTH or SCREEN_HEIGHT directly must call computeSceneGlobals
 * afterwards.
 */
#include "config/Screen.h"

double SCREEN_WIDTH = 1024;
double SCREEN_HEIGHT = 768;
double SCENE_HEIGHT = 1024 * 0.5633802816901409;
double SCENE_PADDING = 768 - 1024 * 0.5633802816901409;
bool TABLET = true;
double MENU_ZOOM = 1;
double PADDER_ZOOM = 0.8;

void computeSceneGlobals() {
    TABLET = SCREEN_WIDTH == 1024 || SCREEN_WIDTH == 2048;
    SCENE_HEIGHT = SCREEN_WIDTH * 0.5633802816901409;
    SCENE_PADDING = SCREEN_HEIGHT - SCENE_HEIGHT;
}

void setScreenSize(double width, double height) {
    SCREEN_WIDTH = width;
    SCREEN_HEIGHT = height;
    computeSceneGlobals();
}
