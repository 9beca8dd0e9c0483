// vantrel-core's programs: one for each state of the switches a frame has
// (CoreProgramKey), built the first time a frame needs it and kept, so that
// going back to a state costs nothing. Nothing here allocates: the slots
// are the renderer's, the prelude a buffer on the stack.
#include "core/renderer.h"

#include <cstdio>

// The least recently used program gives up its slot when every slot is
// taken; the one in use never does, as it was used last.
static CoreProgram& freeSlot() {
    if (coreRenderer.programCount < coreProgramSlots) {
        return coreRenderer.programs[coreRenderer.programCount++];
    }
    CoreProgram* oldest = &coreRenderer.programs[0];
    for (CoreProgram& p : coreRenderer.programs) {
        if (p.lastUse < oldest->lastUse) {
            oldest = &p;
        }
    }
    glDeleteProgram(oldest->program);
    *oldest = CoreProgram{};
    return *oldest;
}

static CoreProgram* cached(uint32_t packed) {
    for (int i = 0; i < coreRenderer.programCount; ++i) {
        if (coreRenderer.programs[i].key == packed && coreRenderer.programs[i].program != 0) {
            return &coreRenderer.programs[i];
        }
    }
    return nullptr;
}

static CoreProgram* build(const CoreProgramKey& key) {
    char prelude[1024];
    coreProgramPrelude(key, prelude, sizeof prelude);
    LightingShaders shaders = coreRenderer.shaders[key.perPixel ? 1 : 0];
    shaders.prelude = prelude;
    CoreUniforms uniforms{};
    const GLuint program =
        buildCoreProgram(shaders, uniforms, coreRenderer.complaint, sizeof coreRenderer.complaint);
    if (program == 0) {
        return nullptr;
    }
    ++coreRenderer.programsBuilt;
    CoreProgram& slot = freeSlot();
    slot = {packedKey(key), program, uniforms, ++coreRenderer.programUses};
    return &slot;
}

const CoreProgram* coreProgramFor(const CoreProgramKey& key) {
    CoreProgram* program = cached(packedKey(key));
    if (program == nullptr) {
        program = build(key);
    }
    if (program != nullptr) {
        program->lastUse = ++coreRenderer.programUses;
    }
    return program;
}

// The states one key (or one of the page's switches) away from the lab's:
// a light on or off (1, 2, 3), directional or positional (h), wireframe
// (w), shading (s), culling (c), per pixel or per vertex.
static int keysOneAway(const LabState& lab, CoreProgramKey* keys) {
    int count = 0;
    auto add = [&](LabState next) { keys[count++] = coreProgramKeyOf(next, false, false); };
    for (int i = 0; i < labLightCount; ++i) {
        LabState next = lab;
        next.switches.lightOn[i] = !next.switches.lightOn[i];
        add(next);
    }
    LabState turned = lab;
    placeLights(turned, lab.lights[0].position[3] != 0);
    add(turned);
    LabState next = lab;
    next.switches.wireframeMode = lab.switches.wireframeMode == 1 ? 0 : 1;
    add(next);
    next = lab;
    next.switches.smoothShading = !lab.switches.smoothShading;
    add(next);
    next = lab;
    next.switches.cullBackFaces = lab.switches.cullBackFaces == 1 ? 0 : 1;
    add(next);
    next = lab;
    next.perPixel = !lab.perPixel;
    add(next);
    return count;
}

// The programs explaining a pixel of the lab's state draws with, but the
// frame's own: the terms' (per pixel, whatever the state), the object's
// number where the meshes are too large to be drawn whole (the lab's
// lighting), and per vertex flat shading's, for the corners.
static int explainingKeys(const LabState& lab, CoreProgramKey* keys) {
    LabState perPixel = lab;
    perPixel.perPixel = true;
    keys[0] = coreProgramKeyOf(perPixel, false, true);
    keys[1] = coreProgramKeyOf(lab, false, true);
    keys[2] = coreProgramKeyOf(lab, true, false);
    return lab.perPixel ? 1 : 3;
}

int buildProgramsAhead(int most) {
    // Those one key away first: a key pressed waits for its frame, a click
    // only for its explanation.
    CoreProgramKey keys[labLightCount + 5 + 3];
    int count = keysOneAway(coreRenderer.lab, keys);
    if (coreRenderer.explaining.clicked) {
        count += explainingKeys(coreRenderer.lab, keys + count);
    }
    int built = 0;
    for (int k = 0; k < count && built < most; ++k) {
        if (cached(packedKey(keys[k])) == nullptr && build(keys[k]) != nullptr) {
            ++built;
        }
    }
    return built;
}

bool useCoreShaders(const LightingShaders& shaders, bool perPixel) {
    coreRenderer.shaders[perPixel ? 1 : 0] = shaders;
    // Every program goes: the next frames build theirs from these texts.
    for (int i = 0; i < coreRenderer.programCount; ++i) {
        glDeleteProgram(coreRenderer.programs[i].program);
        coreRenderer.programs[i] = CoreProgram{};
    }
    coreRenderer.programCount = 0;
    coreRenderer.explaining.explainedAhead = false;  // the renderer's code went with them
    LabState lab = coreRenderer.lab;
    lab.perPixel = perPixel;
    return coreProgramFor(coreProgramKeyOf(lab, false, false)) != nullptr;
}
