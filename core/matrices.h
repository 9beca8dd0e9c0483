// The matrices fixed-function GL kept on its stacks, worked out by the
// program: the lens gluPerspective made, the view turns glRotatef made, each
// object's place, and the normal matrix GL derived from the model-view
// matrix. Plain GLM: no GL context needed.
#pragma once

#include <glm/glm.hpp>

// gluPerspective's lens for a window of that size (0 taken as 1).
glm::mat4 projectionMatrix(int width, int height);

// The view: the eye 35 units away, then the tilt about x and the turn about
// y, as glTranslatef and the two glRotatef calls of every frame made it.
glm::mat4 viewMatrix(float azimuth, float elevation);

// Each object's model matrix, in the scene's coordinates.
glm::mat4 markerModel(int light);
glm::mat4 markerModelAt(const float position[3]);  // wherever the lab puts the light
glm::mat4 coneModel();
glm::mat4 capModel();
glm::mat4 figurePartModel(int part);

// GL's normal matrix: the inverse transpose of the model-view matrix's upper
// 3 by 3. It keeps normals perpendicular to a scaled surface; their length
// it does not keep (the shader normalises them, as GL_NORMALIZE did).
glm::mat3 normalMatrix(const glm::mat4& modelView);
