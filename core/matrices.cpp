#include "core/matrices.h"

#include <glm/gtc/matrix_transform.hpp>

#include "scene/layout.h"
#include "scene/scene_state.h"

glm::mat4 projectionMatrix(int width, int height) {
    // gluPerspective works in double precision; GL keeps the result in
    // single precision.
    const glm::dmat4 lens = glm::perspective(glm::radians(lensFieldOfView),
                                             lensAspect(width, height), lensNear, lensFar);
    return glm::mat4(lens);
}

// glRotatef's turn of `degrees` about a unit axis. GL takes the angle to
// radians and its sine and cosine in double precision, so that a turn of 90
// degrees is as near exact as a float gets; GLM does the same in double.
static glm::mat4 turned(const glm::mat4& m, float degrees, const glm::dvec3& axis) {
    return m * glm::mat4(glm::rotate(glm::dmat4(1.0), glm::radians(double{degrees}), axis));
}

glm::mat4 viewMatrix(float azimuth, float elevation) {
    glm::mat4 view = glm::translate(glm::mat4(1.0F), glm::vec3(0.0F, eyeDrop, eyeDistance));
    view = turned(view, elevation, glm::dvec3(1, 0, 0));
    return turned(view, azimuth, glm::dvec3(0, 1, 0));
}

glm::mat4 markerModel(int light) {
    const HomogeneousPoint& at = scene.lightPosition[light];
    const float position[3] = {at.x, at.y, at.z};
    return markerModelAt(position);
}

glm::mat4 markerModelAt(const float position[3]) {
    return glm::translate(glm::mat4(1.0F), glm::vec3(position[0], position[1], position[2]));
}

glm::mat4 coneModel() {
    const glm::mat4 placed =
        glm::translate(glm::mat4(1.0F), glm::vec3(conePlace[0], conePlace[1], conePlace[2]));
    return turned(placed, coneTurn, glm::dvec3(1, 0, 0));
}

glm::mat4 capModel() {
    return glm::translate(glm::mat4(1.0F), glm::vec3(capCentre[0], capCentre[1], capCentre[2]));
}

glm::mat4 figurePartModel(int part) {
    const FigurePart& p = figureParts[part];
    glm::mat4 model = glm::translate(glm::mat4(1.0F), glm::vec3(p.x, p.y, 0.0F));
    model = turned(model, p.angle, glm::dvec3(0, 0, 1));
    model = turned(model, 90.0F, glm::dvec3(0, 1, 0));
    return glm::scale(model, glm::vec3(figureWidth, figureWidth, p.length));
}

glm::mat3 normalMatrix(const glm::mat4& modelView) {
    return glm::transpose(glm::inverse(glm::mat3(modelView)));
}
