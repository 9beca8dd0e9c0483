// One frame of vantrel-core: what vantrel's drawFrame does through the
// matrix stack, glLightfv and glMaterialfv, done with matrices worked out
// here and uniforms set from the lab's state, in the order the lab's call
// list makes its calls. Nothing is allocated here.
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "core/matrices.h"
#include "core/renderer.h"
#include "lab/scene_switches.h"
#include "mesh/spot_lines.h"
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

// What glMaterialfv set on both faces before each object, now the material
// uniforms: the whole material, every time, so nothing of the object drawn
// before stays in force by accident.
static void setMaterial(const CoreUniforms& u, const LabMaterial& m) {
    glUniform4fv(u.material.emission, 1, m.emission);
    glUniform4fv(u.material.ambient, 1, m.ambient);
    glUniform4fv(u.material.diffuse, 1, m.diffuse);
    glUniform4fv(u.material.specular, 1, m.specular);
    glUniform1f(u.material.shininess, m.shininess);
}

// The lights as glLightfv left them: the position and spot direction
// carried into eye space by the model-view matrix at the moment they were
// sent (the view, unless the lab sends them before it), so that they turn
// with the scene or stay with the eye.
static void setLights(const CoreUniforms& u, const LabState& lab, const glm::mat4& view) {
    for (int i = 0; i < labLightCount; ++i) {
        const LabLight& l = lab.lights[i];
        const LabEyeLight eye = lightInEyeSpace(lab, i, glm::value_ptr(view));
        const LightUniforms& at = u.lights[i];
        glUniform4fv(at.position, 1, eye.position);
        glUniform3fv(at.spotDirection, 1, eye.spotDirection);
        glUniform4fv(at.ambient, 1, l.ambient);
        glUniform4fv(at.diffuse, 1, l.diffuse);
        glUniform4fv(at.specular, 1, l.specular);
        glUniform1f(at.spotExponent, l.spotExponent);
        glUniform1f(at.spotCutoff, l.spotCutoff);
        glUniform1f(at.constantAttenuation, l.constantAttenuation);
        glUniform1f(at.linearAttenuation, l.linearAttenuation);
        glUniform1f(at.quadraticAttenuation, l.quadraticAttenuation);
    }
    glUniform4fv(u.lightModelAmbient, 1, lab.lightModel.ambient);
    // The switches (each light's, the local viewer, two sides, GL_NORMALIZE)
    // are the program's constants: it was made for them.
}

static void setPlace(const CoreUniforms& u, const glm::mat4& modelView,
                     const glm::mat4& projection) {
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
// the vertex stage needs for all three; the program, made for the frame's
// switches, does what they ask (litAtProvokingVertex, cullEdgesFacingAway).
// Where a line's colour does not depend on its polygon (smooth, unculled,
// one-sided, and the markers' lines, which have none) the same lines are
// drawn over the mesh's shared vertices instead, each lit once, not once a
// polygon's corner. A marker's line is provoked by its own second end, as
// flat shading has it.
static void drawEdges(const MeshBuffers& b, bool overSharedVertices) {
    if (overSharedVertices) {
        glBindVertexArray(b.lineArray);
        glDrawElements(GL_LINES, b.lineIndexCount, GL_UNSIGNED_INT, nullptr);
    } else {
        glBindVertexArray(b.edgeArray);
        glDrawElements(GL_LINES, b.edgeIndexCount, GL_UNSIGNED_INT, nullptr);
    }
}

// A light's spotlight axis and cone, from the buffers kept for it: made
// again, without the heap, only where its cutoff or direction is not the
// one they were made for. They change with the light's state alone, and
// most frames draw them as the last one did.
static void drawSpotlight(int light) {
    const LabLight& l = coreRenderer.lab.lights[light];
    const MeshBuffers& b = coreRenderer.spotLines[light];
    float(&madeFor)[4] = coreRenderer.spotLinesMadeFor[light];
    if (madeFor[0] != l.spotCutoff || madeFor[1] != l.spotDirection[0] ||
        madeFor[2] != l.spotDirection[1] || madeFor[3] != l.spotDirection[2]) {
        const SpotLines lines = spotLines(l.spotCutoff, l.spotDirection, spotLineLength);
        MeshVertex vertices[spotLineEndCount];
        spotLineVertices(lines, vertices);
        glBindBuffer(GL_ARRAY_BUFFER, b.vertexBuffer);
        glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof vertices, vertices);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        madeFor[0] = l.spotCutoff;
        for (int k = 0; k < 3; ++k) {
            madeFor[k + 1] = l.spotDirection[k];
        }
        ++coreRenderer.spotLineUploads;
    }
    drawEdges(b, true);
}

// Filled: every vertex is lit where it is (the flat output picks the
// provoking one's colour), and GL culls the triangles itself.
static void drawTriangles(const MeshBuffers& b) {
    glBindVertexArray(b.triangleArray);
    glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr);
}

// A solid object, filled or in wireframe as the switches say.
static void drawSolid(const LabSwitches& s, const MeshBuffers& b, bool overSharedVertices) {
    if (s.wireframeMode == 1) {
        drawEdges(b, overSharedVertices);
    } else {
        drawTriangles(b);
    }
}

// Lines whose colour is their ends' own: neither lit at the provoking
// vertex nor looking at which way their polygon faces.
bool linesOverSharedVertices(const CoreProgramKey& key) {
    return !key.litAtProvokingVertex && !key.edgesFaceTheirPolygon;
}

static bool drawn(const CoreFrameDraw& draw, LabHit hit) {
    return (draw.only == LabHit::background || draw.only == hit) &&
           (draw.leftOut == nullptr || !draw.leftOut[static_cast<int>(hit)]);
}

static void tellObject(const CoreFrameDraw& draw, LabHit hit) {
    if (draw.beforeObject != nullptr) {
        draw.beforeObject(hit, draw.context);
    }
}

void drawCoreScene(const CoreFrameDraw& draw) {
    const LabState& lab = coreRenderer.lab;
    const LabSwitches& s = lab.switches;
    const MeshBuffers* meshes = draw.meshes;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const bool explaining = draw.explainedTermCount > 0;
    const CoreProgramKey key = coreProgramKeyOf(lab, draw.provokingColorOnly, explaining);
    const CoreProgram* program = draw.program != nullptr ? draw.program : coreProgramFor(key);
    coreRenderer.current = program;
    if (program == nullptr) {
        return;  // a test's shaders that do not build: the frame stays cleared
    }
    glUseProgram(program->program);
    const CoreUniforms& u = program->uniforms;
    const bool overSharedVertices = linesOverSharedVertices(key);
    if (drawsEdgeLists(key)) {
        // The first frame of a state that draws them makes them.
        makeEdgeListsWhereMissing();
    }
    if (explaining) {
        glUniform1iv(u.explainedTerms, draw.explainedTermCount, draw.explainedTerms);
        glUniform1i(u.explainedTermCount, draw.explainedTermCount);
    }

    // glEnable(GL_CULL_FACE) stays: it culls the filled triangles. The edges
    // of wireframe are culled by the vertex stage.
    if (s.cullBackFaces == 1) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }

    const glm::mat4 projection = projectionMatrix(coreRenderer.width, coreRenderer.height);
    const glm::mat4 view = viewMatrix(s.azimuth, s.elevation);
    setLights(u, lab, view);

    // Markers for the lights that are on and positional, lit by their
    // emission alone, their light's diffuse colour: black ambient, diffuse
    // and specular. Fixed function leaves the figure's shininess in force
    // from the frame before; with no specular it shows nowhere. Each stands
    // where GL keeps its light, under the model-view matrix the position
    // was sent with: the view, or none at all when the lights are sent
    // before it, fixed to the eye. A directional light has no place and no
    // marker. A spotlight's marker carries its axis and cone, along its
    // direction as sent with the position.
    const glm::mat4 lightsSentUnder = lab.lightsBeforeView ? glm::mat4(1.0F) : view;
    LabMaterial marker = {{0, 0, 0, 1},
                          {0, 0, 0, 1},
                          {0, 0, 0, 1},
                          {0, 0, 0, 1},
                          lab.material(LabObject::figure).shininess};
    for (int i = 0; i < labLightCount; ++i) {
        const LabLight& l = lab.lights[i];
        if (l.position[3] != 0 && s.lightOn[i] && drawn(draw, LabHit::marker)) {
            for (int k = 0; k < 4; ++k) {
                marker.emission[k] = l.diffuse[k];
            }
            setMaterial(u, marker);
            setPlace(u, lightsSentUnder * markerModelAt(l.position), projection);
            tellObject(draw, LabHit::marker);
            drawEdges(meshes[static_cast<int>(CoreObject::marker)], true);
            if (l.spotCutoff < 180) {
                drawSpotlight(i);
            }
        }
    }

    glm::mat4 places[figurePartCount];
    if (drawn(draw, LabHit::floor)) {
        setMaterial(u, lab.material(LabObject::floor));
        corePlacesOf(LabHit::floor, places);
        setPlace(u, places[0], projection);
        tellObject(draw, LabHit::floor);
        drawSolid(s, meshes[static_cast<int>(CoreObject::floor)], overSharedVertices);
    }

    if (drawn(draw, LabHit::cone)) {
        setMaterial(u, lab.material(LabObject::cone));
        corePlacesOf(LabHit::cone, places);
        setPlace(u, places[0], projection);
        tellObject(draw, LabHit::cone);
        drawSolid(s, meshes[static_cast<int>(CoreObject::cone)], overSharedVertices);
    }

    if (drawn(draw, LabHit::cap)) {
        setMaterial(u, lab.material(LabObject::cap));
        corePlacesOf(LabHit::cap, places);
        setPlace(u, places[0], projection);
        tellObject(draw, LabHit::cap);
        drawSolid(s, meshes[static_cast<int>(CoreObject::cap)], overSharedVertices);
    }

    if (drawn(draw, LabHit::figure)) {
        setMaterial(u, lab.material(LabObject::figure));
        tellObject(draw, LabHit::figure);
        corePlacesOf(LabHit::figure, places);
        for (const glm::mat4& part : places) {
            setPlace(u, part, projection);
            drawSolid(s, meshes[static_cast<int>(CoreObject::figurePart)], overSharedVertices);
        }
    }

    glBindVertexArray(0);
}

int corePlacesOf(LabHit object, glm::mat4 (&modelViews)[figurePartCount]) {
    const LabSwitches& s = coreRenderer.lab.switches;
    const glm::mat4 view = viewMatrix(s.azimuth, s.elevation);
    switch (object) {
        case LabHit::floor: modelViews[0] = view; return 1;
        case LabHit::cone: modelViews[0] = view * coneModel(); return 1;
        case LabHit::cap: modelViews[0] = view * capModel(); return 1;
        case LabHit::figure:
            for (int part = 0; part < figurePartCount; ++part) {
                modelViews[part] = view * figurePartModel(part);
            }
            return figurePartCount;
        default: return 0;
    }
}

// One program a call, so that a key pressed meanwhile waits for one build
// at most (docs/frame-cost.md has what a build costs), and none once every
// state one key away has its program. Then, once no frame has come for
// settledMilliseconds (the learner has stopped at a state) and if a pixel
// has been explained before (in the page, which takes clicks), one
// explanation ahead: half a second in the page, the first time a state's
// programs draw (docs/frame-cost.md), and a key pressed meanwhile waits for
// it. A timer waits, not the idle function, which the desktop's toolkit
// calls without pause. The toolkit's loop calls both, where the program's
// one window is current.
constexpr int settledMilliseconds = 500;
static int framesDrawn;

static void explainAheadIfSettled(int framesThen) {
    if (framesThen == framesDrawn) {
        explainAhead();
    }
}

static void buildAheadWhileIdle() {
    if (buildProgramsAhead(1) == 0) {
        glutIdleFunc(nullptr);
        glutTimerFunc(settledMilliseconds, explainAheadIfSettled, framesDrawn);
    }
}

void drawCoreFrame() {
    // The keys change the scene: its switches reach the lab before anything
    // is drawn from it.
    followScene(coreRenderer.lab, scene);
    uploadCapIfResolutionChanged();
    drawCoreScene({coreRenderer.meshes, false, nullptr, nullptr});
    glutSwapBuffers();
    // With the frame shown, the programs of the states one key away are
    // built while the program waits for input, and a click explained ahead.
    ++framesDrawn;
    glutIdleFunc(buildAheadWhileIdle);
}
