#include "core/exercise_check.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/explain.h"
#include "core/renderer.h"
#include "lab/link.h"

static LabState viewState(const Exercise& exercise, const ExerciseView& view) {
    const std::string items = view.items[0] == '\0' ? "" : std::string("&") + view.items;
    LabState state = readLabLink(exercise.link + items).state;
    // The buffers' cap: the check draws what the picture's resolution gives.
    state.switches.capResolution = coreRenderer.capResolution;
    return state;
}

// The scene as `state` has it, drawn with `program` (null: the renderer's
// own) into the framebuffer bound, read back with rows from the top.
static std::vector<uint8_t> drawnWith(const LabState& state, const CoreProgram* program, int width,
                                      int height) {
    coreRenderer.lab = state;
    CoreFrameDraw draw{coreRenderer.meshes, false, nullptr, nullptr};
    draw.program = program;
    drawCoreScene(draw);
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
    std::vector<uint8_t> read(rows.size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::copy_n(read.begin() + static_cast<long>(row * (height - 1 - y)), row,
                    rows.begin() + static_cast<long>(row * y));
    }
    return rows;
}

static long pixelsBeyondOneLevel(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    long beyond = 0;
    for (size_t k = 0; k + 3 < a.size(); k += 4) {
        for (size_t c = 0; c < 3; ++c) {
            if (std::abs(a[k + c] - b[k + c]) > 1) {
                ++beyond;
                break;
            }
        }
    }
    return beyond;
}

// A framebuffer of the check's own, bound with its viewport, and what it
// put aside of the renderer's: its lab, its size and the framebuffer shown.
struct OwnFramebuffer {
    LabState lab;
    int shownWidth, shownHeight;
    GLint shownFramebuffer;
    GLuint framebuffer;
    GLuint targets[2];
};

static OwnFramebuffer openOwnFramebuffer(int width, int height) {
    OwnFramebuffer own{coreRenderer.lab, coreRenderer.width, coreRenderer.height, 0, 0, {0, 0}};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &own.shownFramebuffer);
    glGenFramebuffers(1, &own.framebuffer);
    glGenRenderbuffers(2, own.targets);
    glBindRenderbuffer(GL_RENDERBUFFER, own.targets[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, own.targets[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, own.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              own.targets[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, own.targets[1]);
    glViewport(0, 0, width, height);
    coreRenderer.width = width;
    coreRenderer.height = height;
    return own;
}

// The renderer's lab, size and framebuffer back, the check's own deleted.
static void closeOwnFramebuffer(OwnFramebuffer& own) {
    coreRenderer.lab = own.lab;
    coreRenderer.width = own.shownWidth;
    coreRenderer.height = own.shownHeight;
    coreRenderer.current = nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(own.shownFramebuffer));
    glViewport(0, 0, own.shownWidth, own.shownHeight);
    glDeleteFramebuffers(1, &own.framebuffer);
    glDeleteRenderbuffers(2, own.targets);
}

ExerciseCheck checkExercise(const Exercise& exercise, const std::string& source, int width,
                            int height) {
    ExerciseCheck check{false, {}, 0, width, height, {}};
    // The cap at the picture's resolution, as the next frame would have
    // it: a link that opens the exercise may have changed it just now.
    uploadCapIfResolutionChanged();
    const std::vector<ExerciseView> views = viewsOf(exercise);
    // Every view has the switches of the exercise's state: one program.
    const CoreProgramKey key = coreProgramKeyOf(viewState(exercise, views[0]), false, false);
    const std::string equation = equationWith(lightingEquation.text, exercise.name, source);
    LightingShaders shaders = coreShaders(key.perPixel);
    shaders.equation.text = equation.c_str();
    char prelude[1024];
    coreProgramPrelude(key, prelude, sizeof prelude);
    shaders.prelude = prelude;
    CoreProgram learner{};
    static char complaint[4096];
    learner.program = buildCoreProgram(shaders, learner.uniforms, complaint, sizeof complaint);
    if (learner.program == 0) {
        // The compiler's log follows the first line, which names the files.
        const std::string log = complaint;
        const size_t after = log.find(":\n");
        check.errors =
            compileErrorsOf(after == std::string::npos ? log : log.substr(after + 2), source);
        return check;
    }
    check.built = true;

    OwnFramebuffer own = openOwnFramebuffer(width, height);
    for (const ExerciseView& view : views) {
        const LabState state = viewState(exercise, view);
        ExerciseViewCheck drawn{view.name, 0, drawnWith(state, &learner, width, height),
                                drawnWith(state, nullptr, width, height)};
        drawn.beyond = pixelsBeyondOneLevel(drawn.learner, drawn.gl);
        check.beyond += drawn.beyond;
        check.views.push_back(std::move(drawn));
    }
    closeOwnFramebuffer(own);
    glDeleteProgram(learner.program);
    return check;
}

StatesCompared compareStates(const LabState& first, const LabState& second, int width, int height) {
    StatesCompared compared{0, {}, {}};
    OwnFramebuffer own = openOwnFramebuffer(width, height);
    const std::pair<const LabState*, std::vector<uint8_t>*> drawings[2] = {
        {&first, &compared.first}, {&second, &compared.second}};
    for (const auto& [state, pixels] : drawings) {
        // The cap's buffers hold one resolution: a state pinned at another
        // is drawn with its own.
        const int resolution = state->switches.capResolution;
        if (coreRenderer.capResolution != resolution) {
            uploadMesh(CoreObject::cap, meshOf(CoreObject::cap, resolution));
            coreRenderer.capResolution = resolution;
        }
        *pixels = drawnWith(*state, nullptr, width, height);
    }
    uploadCapIfResolutionChanged();
    closeOwnFramebuffer(own);
    compared.beyond = pixelsBeyondOneLevel(compared.first, compared.second);
    return compared;
}

PixelExplanation explainExercisePixel(const Exercise& exercise, const std::string& source, int view,
                                      int x, int y, int width, int height) {
    const LabState lab = coreRenderer.lab;
    const int shownWidth = coreRenderer.width;
    const int shownHeight = coreRenderer.height;
    // The renderer's programs stay as they are, put aside while the
    // explanation builds its own from the learner's equation.
    static CoreProgram kept[coreProgramSlots];
    const int keptCount = coreRenderer.programCount;
    const LightingShaders keptShaders[2] = {coreRenderer.shaders[0], coreRenderer.shaders[1]};
    static std::string equation;
    const bool learner = !source.empty();
    if (learner) {
        std::copy(std::begin(coreRenderer.programs), std::end(coreRenderer.programs), kept);
        coreRenderer.programCount = 0;
        equation = equationWith(lightingEquation.text, exercise.name, source);
        for (LightingShaders& shaders : coreRenderer.shaders) {
            shaders.equation.text = equation.c_str();
        }
    }
    const std::vector<ExerciseView> views = viewsOf(exercise);
    coreRenderer.lab = viewState(exercise, views[static_cast<size_t>(view) % views.size()]);
    coreRenderer.width = width;
    coreRenderer.height = height;
    glViewport(0, 0, width, height);
    const PixelExplanation explained = explainCorePixel(x, height - 1 - y);
    if (learner) {
        for (int i = 0; i < coreRenderer.programCount; ++i) {
            glDeleteProgram(coreRenderer.programs[i].program);
        }
        std::copy(std::begin(kept), std::end(kept), coreRenderer.programs);
        coreRenderer.programCount = keptCount;
        coreRenderer.shaders[0] = keptShaders[0];
        coreRenderer.shaders[1] = keptShaders[1];
    }
    coreRenderer.lab = lab;
    coreRenderer.width = shownWidth;
    coreRenderer.height = shownHeight;
    coreRenderer.current = nullptr;
    glViewport(0, 0, shownWidth, shownHeight);
    return explained;
}
