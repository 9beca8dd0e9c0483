// One frame of vantrel-core: what vantrel's drawFrame does through the
// matrix stack, glLightfv and glMaterialfv, done with matrices worked out
// here and uniforms set from the scene. Nothing is allocated here.
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "core/matrices.h"
#include "core/renderer.h"
#include "scene/layout.h"
#include "scene/scene_state.h"

CoreRenderer coreRenderer;

void handleCoreResize(int width, int height) {
    // The viewport takes the size as it comes, zero included; the lens
    // guards its aspect ratio against a zero (projectionMatrix).
    glViewport(0, 0, width, height);
    coreRenderer.width = width;
    coreRenderer.height = height;
}

// What glMaterialfv set before each object, now the material uniforms.
struct Material {
    Rgba emission, ambientAndDiffuse, specular;
};

static void setMaterial(const Material& m) {
    const MaterialUniforms& u = coreRenderer.uniforms.material;
    glUniform4fv(u.emission, 1, glArray(m.emission));
    glUniform4fv(u.ambient, 1, glArray(m.ambientAndDiffuse));
    glUniform4fv(u.diffuse, 1, glArray(m.ambientAndDiffuse));
    glUniform4fv(u.specular, 1, glArray(m.specular));
}

// The lights as glLightfv left them: the position carried into eye space by
// the view at the moment it was sent, so the lights turn with the scene; a
// light's ambient is its diffuse colour.
static void setLights(const glm::mat4& view) {
    const CoreUniforms& u = coreRenderer.uniforms;
    for (int i = 0; i < lightCount; ++i) {
        const HomogeneousPoint& at = scene.lightPosition[i];
        const glm::vec4 eyePosition = view * glm::vec4(at.x, at.y, at.z, at.w);
        glUniform4fv(u.lights[i].position, 1, glm::value_ptr(eyePosition));
        glUniform4fv(u.lights[i].ambient, 1, glArray(scene.lightColor[i]));
        glUniform4fv(u.lights[i].diffuse, 1, glArray(scene.lightColor[i]));
        glUniform4fv(u.lights[i].specular, 1, glArray(scene.lightSpecular[i]));
        glUniform1i(u.lights[i].on, scene.lightOn[i] ? 1 : 0);
    }
    glUniform4fv(u.lightModelAmbient, 1, glArray(scene.globalAmbient));
    glUniform1f(u.material.shininess, scene.materialShininess);
}

static void setPlace(const glm::mat4& modelView, const glm::mat4& projection) {
    const CoreUniforms& u = coreRenderer.uniforms;
    const glm::mat4 modelViewProjection = projection * modelView;
    const glm::mat3 normals = normalMatrix(modelView);
    glUniformMatrix4fv(u.modelView, 1, GL_FALSE, glm::value_ptr(modelView));
    glUniformMatrix4fv(u.modelViewProjection, 1, GL_FALSE, glm::value_ptr(modelViewProjection));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
}

// Wireframe without glPolygonMode: in line mode GL draws each polygon's
// own edges (a quad's four sides, every side of a strip's triangles), in
// the polygon's provoking colour under flat shading, and drops the edges of
// polygons that face away while culling is on. The edge list carries what
// the vertex stage needs for all three.
static void drawEdges(const MeshBuffers& b, bool ofPolygons) {
    const CoreUniforms& u = coreRenderer.uniforms;
    glUniform1i(u.litAtProvokingVertex, !scene.smoothShading && ofPolygons ? 1 : 0);
    glUniform1i(u.cullEdgesFacingAway, scene.cullBackFaces == 1 && ofPolygons ? 1 : 0);
    glBindVertexArray(b.edgeArray);
    glDrawArrays(GL_LINES, 0, b.edgeVertexCount);
}

// Filled: every vertex is lit where it is (the flat output picks the
// provoking one's colour), and GL culls the triangles itself. Set for every
// draw: a frame of wireframe before may have left them otherwise.
static void drawTriangles(const MeshBuffers& b) {
    const CoreUniforms& u = coreRenderer.uniforms;
    glUniform1i(u.litAtProvokingVertex, 0);
    glUniform1i(u.cullEdgesFacingAway, 0);
    glBindVertexArray(b.triangleArray);
    glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr);
}

// A solid object, filled or in wireframe as the scene says.
static void drawSolid(CoreObject object) {
    const MeshBuffers& b = coreRenderer.meshes[static_cast<int>(object)];
    if (scene.wireframeMode == 1) {
        drawEdges(b, true);
    } else {
        drawTriangles(b);
    }
}

void drawCoreFrame() {
    uploadCapIfResolutionChanged();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(coreRenderer.program);
    const CoreUniforms& u = coreRenderer.uniforms;

    // glEnable(GL_CULL_FACE) stays: it culls the filled triangles. The edges
    // of wireframe are culled by the vertex stage.
    if (scene.cullBackFaces == 1) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glUniform1i(u.flatShading, scene.smoothShading ? 0 : 1);

    const glm::mat4 projection = projectionMatrix(coreRenderer.width, coreRenderer.height);
    const glm::mat4 view = viewMatrix(scene.azimuth, scene.elevation);
    setLights(view);

    // Markers for the lights that are on and positional, lit by their
    // emission alone: black ambient, diffuse and specular.
    const Rgba& black = scene.blackColor;
    for (int i = 0; i < lightCount; ++i) {
        if (scene.lightPosition[i].w != 0 && scene.lightOn[i]) {
            setMaterial({scene.lightColor[i], black, black});
            setPlace(view * markerModel(i), projection);
            drawEdges(coreRenderer.meshes[static_cast<int>(CoreObject::marker)], false);
        }
    }

    // The floor's white specular stays in force for everything after it,
    // as it did in fixed function.
    const Rgba& specular = scene.floorSpecular;
    setMaterial({black, scene.floorColor, specular});
    setPlace(view, projection);
    drawSolid(CoreObject::floor);

    setMaterial({black, scene.coneColor, specular});
    setPlace(view * coneModel(), projection);
    drawSolid(CoreObject::cone);

    setMaterial({black, scene.capColor, specular});
    setPlace(view * capModel(), projection);
    drawSolid(CoreObject::cap);

    setMaterial({black, scene.figureColor, specular});
    for (int part = 0; part < figurePartCount; ++part) {
        setPlace(view * figurePartModel(part), projection);
        drawSolid(CoreObject::figurePart);
    }

    glBindVertexArray(0);
    glutSwapBuffers();
}
