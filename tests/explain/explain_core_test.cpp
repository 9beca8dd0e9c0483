// A pixel of vantrel-core explained by the renderer's own programs, drawn
// into a float target once per term. Per pixel, each term is the twin's
// (support/twin_explain.h, the same equation fed by fixed-function GL's own
// state), and the terms add up to the pixel vantrel-core shows. Per
// vertex, the pixel's vertices' colours are those fixed-function GL lit
// the very polygon (or line) with, as its feedback mode hands them back,
// and they blend to the pixel shown. Either way GL is left as it was.
#include "platform/gl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/explain.h"
#include "support/core_lab.h"
#include "support/explain_cases.h"
#include "support/explanation_text.h"
#include "support/feedback.h"
#include "support/twin_explain.h"

namespace {

// The pixel of a case in vantrel-core's picture, from the lower left, or
// false if the point is not in the picture.
bool pixelOf(const ExplainCase& c, const Image& shown, int fromLeft, int fromTop, int& x, int& y) {
    if (c.nearestLit) {
        int best = -1;
        int nearestX = 0;
        int nearestY = 0;
        for (int dy = -8; dy <= 8; ++dy) {
            for (int dx = -8; dx <= 8; ++dx) {
                const int px = fromLeft + dx;
                const int py = fromTop + dy;
                if (px < 0 || py < 0 || px >= shown.width || py >= shown.height) {
                    continue;
                }
                const Pixel p = shown.at(px, py);
                if (p.red + p.green + p.blue > 0 && (best < 0 || dx * dx + dy * dy < best)) {
                    best = dx * dx + dy * dy;
                    nearestX = px;
                    nearestY = py;
                }
            }
        }
        if (best < 0) {
            return false;
        }
        fromLeft = nearestX;
        fromTop = nearestY;
    }
    x = fromLeft;
    y = shown.height - 1 - fromTop;
    return x >= 0 && y >= 0 && x < shown.width && y < shown.height;
}

int levelOf(float value) {
    return static_cast<int>(std::lround(std::min(std::max(value, 0.0F), 1.0F) * 255));
}

// What fixed function rasterises of the lab's frame.
std::vector<FedPrimitive> fixedFunctionFeedbackOf(const LabState& state) {
    const GlCallList calls = labCalls(state);
    return feedbackOf([&calls] {
        runGlCalls(calls.setUp);
        runGlCalls(calls.frame);
    });
}

// The depth at (px, py) of a convex polygon that covers it, or false.
bool depthInPolygon(const FedPrimitive& p, double px, double py, double& depth) {
    const auto& [ax, ay, az] = p.vertices[0].position;
    for (size_t k = 1; k + 1 < p.vertices.size(); ++k) {
        const auto& [bx, by, bz] = p.vertices[k].position;
        const auto& [cx, cy, cz] = p.vertices[k + 1].position;
        const double area = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
        if (area == 0) {
            continue;
        }
        const double u = ((bx - px) * (cy - py) - (cx - px) * (by - py)) / area;
        const double v = ((cx - px) * (ay - py) - (ax - px) * (cy - py)) / area;
        const double w = 1 - u - v;
        if (u >= 0 && v >= 0 && w >= 0) {
            depth = u * az + v * bz + w * cz;
            return true;
        }
    }
    return false;
}

double distanceToLine(const FedPrimitive& p, double px, double py) {
    const auto& [ax, ay, az] = p.vertices[0].position;
    const auto& [bx, by, bz] = p.vertices[1].position;
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 == 0 ? 0 : std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0);
    return std::hypot(ax + t * dx - px, ay + t * dy - py);
}

// Allowed between a colour the core program lit a vertex with and fixed
// function's: the proof of the core renderer holds them to a level.
constexpr float vertexTolerance = 1.5F / 255;

bool sameColor(const float* a, const float* b) {
    for (int k = 0; k < 4; ++k) {
        if (std::fabs(a[k] - b[k]) > vertexTolerance) {
            return false;
        }
    }
    return true;
}

// Whether the explanation's vertices are distinct vertices of `p`, by
// their colours.
bool verticesAreOf(const PixelExplanation& e, const FedPrimitive& p) {
    const int n = static_cast<int>(p.vertices.size());
    std::vector<int> pick(static_cast<size_t>(e.vertexCount), 0);
    // Every injective choice of the primitive's vertices, few as they are.
    for (int code = 0; code < n * n * n; ++code) {
        int rest = code;
        bool distinct = true;
        for (int v = 0; v < e.vertexCount; ++v) {
            pick[static_cast<size_t>(v)] = rest % n;
            rest /= n;
            for (int u = 0; u < v; ++u) {
                distinct = distinct && pick[static_cast<size_t>(u)] != pick[static_cast<size_t>(v)];
            }
        }
        if (!distinct) {
            continue;
        }
        bool all = true;
        for (int v = 0; v < e.vertexCount; ++v) {
            all = all &&
                  sameColor(
                      e.vertexColors[v],
                      p.vertices[static_cast<size_t>(pick[static_cast<size_t>(v)])].color.data());
        }
        if (all) {
            return true;
        }
    }
    return false;
}

// How near the best blend of the vertices' colours comes to the pixel, in
// levels: weights from 0 to 1 adding up to 1, on a fine grid.
int blendDistance(const PixelExplanation& e, const Pixel& shown) {
    constexpr int steps = 400;
    int best = 256;
    for (int i = 0; i <= steps; ++i) {
        for (int j = 0; e.vertexCount == 3 ? j <= steps - i : j == 0; ++j) {
            const float w[3] = {static_cast<float>(i) / steps, static_cast<float>(j) / steps,
                                static_cast<float>(steps - i - j) / steps};
            const int target[3] = {shown.red, shown.green, shown.blue};
            int worst = 0;
            for (int k = 0; k < 3; ++k) {
                float blended = 0;
                for (int v = 0; v < e.vertexCount; ++v) {
                    blended += w[e.vertexCount == 3 ? v : (v == 0 ? 0 : 2)] * e.vertexColors[v][k];
                }
                worst = std::max(worst, std::abs(levelOf(blended) - target[k]));
            }
            best = std::min(best, worst);
        }
    }
    return best;
}

// Fixed function lighting the frame's polygons, smooth, so that feedback
// gives each vertex its own colour: the polygon in front at the pixel (or a
// line through it) has the explanation's vertices among its own.
void expectVerticesOfFixedFunction(const PixelExplanation& e, const LabState& state, int x, int y,
                                   bool edges) {
    LabState smooth = state;
    smooth.switches.smoothShading = true;
    const std::vector<FedPrimitive> fed = fixedFunctionFeedbackOf(smooth);
    const double px = x + 0.5;
    const double py = y + 0.5;
    const FedPrimitive* front = nullptr;
    double frontDepth = 2;
    bool anyLine = false;
    for (const FedPrimitive& p : fed) {
        if (p.line != edges) {
            continue;
        }
        if (edges) {
            anyLine = anyLine || (distanceToLine(p, px, py) <= 1.0 && verticesAreOf(e, p));
            continue;
        }
        double depth = 0;
        if (depthInPolygon(p, px, py, depth) && depth < frontDepth) {
            frontDepth = depth;
            front = &p;
        }
    }
    if (edges) {
        EXPECT_TRUE(anyLine) << "no line through the pixel has ends of these colours";
    } else {
        ASSERT_NE(front, nullptr) << "fixed function draws no polygon at the pixel";
        EXPECT_TRUE(verticesAreOf(e, *front))
            << "the corners are not the colours fixed function lit the polygon's vertices with";
    }
}

class CoreExplain : public CoreLab, public ::testing::WithParamInterface<ExplainCase> {
  protected:
    // The case's state, its pixel in vantrel-core's picture and the pixel
    // shown there; false if the pixel is not in the picture.
    // The case's state, lit per pixel or per vertex, the pixel of the point
    // in vantrel-core's picture, from the lower left, and what it shows.
    struct Prepared {
        LabState state;
        int x = 0;
        int y = 0;
        Pixel shown{};
    };

    bool prepare(const ExplainCase& c, bool perPixel, Prepared& p) {
        LabState& state = p.state;
        state = stateOf({c.name, c.link});
        state.perPixel = perPixel;
        // The twin's frame first, for the projection to find the point by.
        const GLuint twin = build(lightingShaders(true));
        drawnBy(twin, state);
        glDeleteProgram(twin);
        int fromLeft = 0;
        int fromTop = 0;
        projectToImage(c.point[0], c.point[1], c.point[2], fromLeft, fromTop);
        const Image picture = coreFrameOf(state);
        if (!pixelOf(c, picture, fromLeft, fromTop, p.x, p.y)) {
            return false;
        }
        p.shown = picture.at(p.x, picture.height - 1 - p.y);
        return true;
    }

    // The core renderer's explanation of the pixel, and a check that GL is
    // as it was: the bindings, the scissor, and the next frame's picture.
    PixelExplanation explainedByCore(const LabState& state, int x, int y) {
        const Image before = coreFrameOf(state);
        glutSetWindow(coreWindow);
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        const PixelExplanation e = explainCorePixel(x, y);
        GLint programAfter = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &programAfter);
        GLint viewportAfter[4];
        glGetIntegerv(GL_VIEWPORT, viewportAfter);
        GLint framebuffer[2] = {-1, -1};
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer[0]);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &framebuffer[1]);
        GLint vertexArray = -1;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        EXPECT_EQ(programAfter, program);
        EXPECT_TRUE(std::equal(viewport, viewport + 4, viewportAfter));
        EXPECT_EQ(framebuffer[0], 0);
        EXPECT_EQ(framebuffer[1], 0);
        EXPECT_EQ(vertexArray, 0);
        EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
        const DebugMessages messages = takeDebugMessages();
        EXPECT_EQ(messages.errors, 0) << (messages.lines.empty() ? "" : messages.lines[0]);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        glutSetWindow(window);
        const Image after = coreFrameOf(state);
        EXPECT_EQ(compareImages(before, after, 0).differingPixels, 0)
            << "the frame after the explanation differs from the frame before";
        EXPECT_FALSE(e.noFloatTarget);
        return e;
    }
};

// The largest differences from the twin, over every case: printed at the end.
float largestTermDifference = 0;
std::string largestTermName;

void expectNearTerm(const char* what, float core, float twin) {
    const float difference = std::fabs(core - twin);
    // Float noise: the two renderers' matrices differ in their last bits
    // (GLM's and GL's own), and a high power of N.H makes more of that.
    EXPECT_LE(difference, 2e-4F + 2e-3F * std::fabs(twin)) << what;
    if (difference > largestTermDifference) {
        largestTermDifference = difference;
        largestTermName = what;
    }
}

void expectNear3(const std::string& what, const float* core, const float* twin) {
    for (int k = 0; k < 3; ++k) {
        expectNearTerm((what + "[" + std::to_string(k) + "]").c_str(), core[k], twin[k]);
    }
}

// Every term of the equation at the point, against the twin's explanation
// of the same pixel, lit per pixel.
void expectTermsOfTwin(const PixelExplanation& core, const PixelExplanation& twin) {
    expectNear3("eye", core.eye, twin.eye);
    expectNear3("normal", core.normal, twin.normal);
    EXPECT_EQ(core.face, twin.face);
    expectNear3("emission", core.emission, twin.emission);
    expectNear3("global ambient", core.globalAmbient, twin.globalAmbient);
    for (int i = 0; i < labLightCount; ++i) {
        const LabLightTerms& a = core.lights[i];
        const LabLightTerms& b = twin.lights[i];
        const std::string light = "GL_LIGHT" + std::to_string(i) + " ";
        EXPECT_EQ(a.on, b.on);
        expectNearTerm((light + "attenuation").c_str(), a.attenuation, b.attenuation);
        expectNearTerm((light + "spot").c_str(), a.spot, b.spot);
        expectNear3(light + "ambient", a.ambient, b.ambient);
        expectNearTerm((light + "N.L").c_str(), a.normalDotLight, b.normalDotLight);
        expectNear3(light + "diffuse", a.diffuse, b.diffuse);
        expectNearTerm((light + "N.H").c_str(), a.normalDotHalf, b.normalDotHalf);
        expectNearTerm((light + "N.H to the shininess").c_str(), a.highlight, b.highlight);
        expectNear3(light + "specular", a.specular, b.specular);
        expectNearTerm((light + "distance").c_str(), a.distance, b.distance);
        expectNearTerm((light + "cosine off the spot's axis").c_str(), a.alongAxis, b.alongAxis);
    }
    expectNear3("sum", core.sum, twin.sum);
}

TEST_P(CoreExplain, PerPixelEveryTermIsTheTwinsAndTheSumIsThePixelShown) {
    const ExplainCase& c = GetParam();
    Prepared p;
    ASSERT_TRUE(prepare(c, true, p)) << "the point is not in the picture";

    const PixelExplanation core = explainedByCore(p.state, p.x, p.y);
    const GLuint twinProgram = build(lightingShaders(true));
    const PixelExplanation twin = explainPixel(twinProgram, p.state, p.x, p.y);
    glDeleteProgram(twinProgram);
    printf("%s", describeExplanation(core).c_str());
    EXPECT_EQ(explanation_text::problemsOfText(core, p.state), "");

    ASSERT_EQ(core.hit, c.hit);
    ASSERT_EQ(twin.hit, c.hit);
    EXPECT_FALSE(core.perVertex);
    EXPECT_NEAR(core.rgb[0], p.shown.red, 1);
    EXPECT_NEAR(core.rgb[1], p.shown.green, 1);
    EXPECT_NEAR(core.rgb[2], p.shown.blue, 1);
    expectTermsOfTwin(core, twin);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(core.rgb[k], twin.rgb[k], 1);
    }
    printf("largest difference from the twin so far: %g (%s)\n", largestTermDifference,
           largestTermName.c_str());
}

TEST_P(CoreExplain, PerVertexTheVerticesAreGlsAndBlendToThePixelShown) {
    const ExplainCase& c = GetParam();
    Prepared p;
    ASSERT_TRUE(prepare(c, false, p)) << "the point is not in the picture";

    const PixelExplanation e = explainedByCore(p.state, p.x, p.y);
    printf("%s", describeExplanation(e).c_str());
    EXPECT_EQ(explanation_text::problemsOfText(e, p.state), "");
    ASSERT_EQ(e.hit, c.hit);
    EXPECT_TRUE(e.perVertex);
    // The equation at the point itself, beside the vertices: the terms
    // per-pixel lighting would show there.
    const GLuint twinProgram = build(lightingShaders(true));
    expectTermsOfTwin(e, explainPixel(twinProgram, p.state, p.x, p.y));
    glDeleteProgram(twinProgram);
    EXPECT_NEAR(e.rgb[0], p.shown.red, 1);
    EXPECT_NEAR(e.rgb[1], p.shown.green, 1);
    EXPECT_NEAR(e.rgb[2], p.shown.blue, 1);
    if (c.hit == LabHit::background) {
        EXPECT_EQ(e.vertexCount, 0);
        return;
    }
    const bool edges = c.hit == LabHit::marker || p.state.switches.wireframeMode == 1;
    ASSERT_EQ(e.vertexCount, edges ? 2 : 3);

    if (p.state.switches.smoothShading) {
        const int distance = blendDistance(e, p.shown);
        printf("the vertices' colours blend to the pixel shown within %d levels\n", distance);
        EXPECT_LE(distance, 2);
    } else {
        // Flat: the triangle is its last corner's colour, nothing blended;
        // an edge, its last end's.
        const float* last = e.vertexColors[e.vertexCount - 1];
        EXPECT_NEAR(levelOf(last[0]), p.shown.red, 1);
        EXPECT_NEAR(levelOf(last[1]), p.shown.green, 1);
        EXPECT_NEAR(levelOf(last[2]), p.shown.blue, 1);
    }

    expectVerticesOfFixedFunction(e, p.state, p.x, p.y, edges);
}

// A learner's clicks in turn, each after a change to what the explanation
// keeps from the click before (the float target the frame's size, each
// small mesh's turned copies): the window larger, the cap made finer,
// wireframe, flat culled wireframe (the edge lists) at two resolutions,
// flat, the window smaller, per pixel. Each click is explained as it would
// be afresh: per vertex its corners are fixed function's vertices and blend
// to the pixel shown, per pixel the sum is the pixel shown.
TEST_F(CoreExplain, ClicksInTurnAreExplainedAsShownAfterEachChange) {
    struct Step {
        const char* link;
        bool perPixel;
        int width, height;  // the window's size the renderer hears of; 0: as it is
    };
    const Step steps[] = {
        {"wireframeMode=0", false, 200, 150},
        {"wireframeMode=0", false, 0, 0},
        {"wireframeMode=0&capResolution=7", false, 0, 0},
        {"wireframeMode=1&capResolution=7", false, 0, 0},
        // From the edge lists, made for the state, and the cap's made again
        // at another resolution.
        {"wireframeMode=1&capResolution=7&cullBackFaces=1&smoothShading=0", false, 0, 0},
        {"wireframeMode=1&capResolution=6&cullBackFaces=1&smoothShading=0", false, 0, 0},
        {"wireframeMode=1&capResolution=6&cullBackFaces=1", false, 0, 0},
        {"wireframeMode=0&capResolution=5&smoothShading=0", false, 0, 0},
        {"wireframeMode=0&capResolution=5", false, 200, 150},
        {"wireframeMode=0&capResolution=5", true, 0, 0},
    };
    const ExplainCase cap = explainCases[2];
    ASSERT_EQ(cap.hit, LabHit::cap);
    glutSetWindow(coreWindow);
    const int fullWidth = coreRenderer.width;
    const int fullHeight = coreRenderer.height;
    glutSetWindow(window);
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.link) + (step.perPixel ? " per pixel " : " per vertex ") +
                     std::to_string(step.width) + "x" + std::to_string(step.height));
        const bool resized = step.width != 0;
        ExplainCase c = cap;
        c.link = step.link;
        c.nearestLit = std::string(step.link).find("wireframeMode=1") != std::string::npos;
        glutSetWindow(coreWindow);
        handleCoreResize(resized ? step.width : fullWidth, resized ? step.height : fullHeight);
        glutSetWindow(window);
        Prepared p;
        if (resized) {
            p.state = stateOf({c.name, c.link});
            p.state.perPixel = step.perPixel;
        } else {
            ASSERT_TRUE(prepare(c, step.perPixel, p));
        }
        const Image picture = coreFrameOf(p.state);
        // In the smaller frame, the first pixel of the cap's on a grid.
        for (int at = 0; resized && at < step.width * step.height; at += 7) {
            glutSetWindow(coreWindow);
            const bool ofTheCap =
                explainCorePixel(at % step.width, at / step.width).hit == LabHit::cap;
            glutSetWindow(window);
            if (ofTheCap) {
                p.x = at % step.width;
                p.y = at / step.width;
                break;
            }
        }
        p.shown = picture.at(p.x, picture.height - 1 - p.y);
        const PixelExplanation e = explainedByCore(p.state, p.x, p.y);
        ASSERT_EQ(e.hit, LabHit::cap);
        EXPECT_NEAR(e.rgb[0], p.shown.red, 1);
        EXPECT_NEAR(e.rgb[1], p.shown.green, 1);
        EXPECT_NEAR(e.rgb[2], p.shown.blue, 1);
        if (step.perPixel) {
            continue;
        }
        const bool edges = p.state.switches.wireframeMode == 1;
        if (p.state.switches.smoothShading) {
            EXPECT_LE(blendDistance(e, p.shown), 2);
        }
        // Flat wireframe lights both ends of a line at its polygon's
        // provoking vertex, often neither end: no line's own ends to hold
        // them to.
        if (!resized && !(edges && !p.state.switches.smoothShading)) {
            expectVerticesOfFixedFunction(e, p.state, p.x, p.y, edges);
        }
    }
    glutSetWindow(coreWindow);
    handleCoreResize(fullWidth, fullHeight);
    glutSetWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Pixels, CoreExplain, ::testing::ValuesIn(explainCases),
                         [](const ::testing::TestParamInfo<ExplainCase>& info) {
                             return std::string(info.param.name);
                         });

// The explaining draws keep of the hit object only its primitives that can
// reach the pixel, in a mesh large enough to be worth sorting (the cap's
// here). Over the whole picture, on a grid (and, for lines, at every few
// pixels they light), at a cap fine enough that a few of its thousands of
// triangles or lines are kept, every pixel an object shows is explained
// as shown: per pixel the sum clamped, per vertex the blend drawn and, flat,
// the provoking corner's colour, are the pixel's colour. A primitive
// wrongly left out leaves the hit object with nothing at the pixel.
struct PictureCase {
    const char* name;
    const char* link;
    bool perPixel;
};

const PictureCase pictureCases[] = {
    {"per_pixel_filled", "wireframeMode=0&capResolution=96", true},
    {"per_vertex_filled", "wireframeMode=0&capResolution=96", false},
    {"per_vertex_flat_turned", "wireframeMode=0&smoothShading=0&capResolution=80&azimuth=140",
     false},
    {"per_pixel_wireframe", "wireframeMode=1&capResolution=72", true},
    {"per_vertex_wireframe", "wireframeMode=1&capResolution=72&elevation=60", false},
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name << " #" << c.link;
}

class CoreExplainPicture : public CoreLab, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(CoreExplainPicture, EveryPixelShownIsExplainedAsShown) {
    const PictureCase& c = GetParam();
    LabState state = stateOf({c.name, c.link});
    state.perPixel = c.perPixel;
    const Image picture = coreFrameOf(state);
    const bool lines = state.switches.wireframeMode == 1;
    glutSetWindow(coreWindow);
    int explained = 0;
    int wrong = 0;
    int lit = 0;
    for (int fromTop = 0; fromTop < picture.height; ++fromTop) {
        for (int x = 0; x < picture.width; ++x) {
            const Pixel shown = picture.at(x, fromTop);
            const bool onGrid = x % 10 == 0 && fromTop % 10 == 0;
            const bool aLitPixelOfLines =
                lines && shown.red + shown.green + shown.blue > 0 && lit++ % 15 == 0;
            if (!onGrid && !aLitPixelOfLines) {
                continue;
            }
            const int y = picture.height - 1 - fromTop;
            const PixelExplanation e = explainCorePixel(x, y);
            if (e.hit == LabHit::background) {
                EXPECT_FALSE(aLitPixelOfLines)
                    << "a lit pixel of the lines shows nothing at " << x << "," << y;
                continue;
            }
            ++explained;
            const int levels[3] = {shown.red, shown.green, shown.blue};
            bool same = true;
            for (int k = 0; k < 3; ++k) {
                same = same && std::abs(e.rgb[k] - levels[k]) <= 1;
                if (e.perVertex && !state.switches.smoothShading) {
                    same = same &&
                           std::abs(levelOf(e.vertexColors[e.vertexCount - 1][k]) - levels[k]) <= 1;
                }
            }
            if (!same && wrong++ < 5) {
                ADD_FAILURE() << "the pixel at " << x << "," << y << " of object "
                              << static_cast<int>(e.hit) << " shows " << levels[0] << ","
                              << levels[1] << "," << levels[2] << ", explained as " << e.rgb[0]
                              << "," << e.rgb[1] << "," << e.rgb[2];
            }
        }
    }
    glutSetWindow(window);
    printf("%d pixels of objects explained, %d not as shown\n", explained, wrong);
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(explained, 200);
}

INSTANTIATE_TEST_SUITE_P(Pictures, CoreExplainPicture, ::testing::ValuesIn(pictureCases),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
