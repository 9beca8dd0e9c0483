// The renderer: the lens on resize and the whole scene drawn every frame.
#pragma once

// GLUT reshape callback: viewport and perspective for the new size.
void handleResize(int width, int height);

// GLUT display callback: clears and draws the scene from scratch.
void drawFrame();

// The pieces of a frame, in the order drawFrame draws them.
void drawLightMarker(int i);
void drawMushroomCap();
void drawEllipsoidFigure();

// The shapes alone, each in its place in the scene, drawn with whatever
// material is set: for the lab, which sets every material itself.
void drawMarkerSphere();  // at the current origin: the light's place
// A spotlight's axis and cone as lines from the current origin, along the
// direction (x, y, z) in the current coordinates, `cutoff` degrees (0 to 90)
// from the axis.
void drawSpotLines(float cutoff, float x, float y, float z);
void drawFloorQuad();
void drawUprightCone();
void drawMushroomCap(int resolution);
