/*
 * Turns a lab state into an ordered list of GL calls kept as data, and turns such a list into C
 * text. labCalls builds the set-up and the frame for the given state, builds both again for
 * labStart(), and marks the calls the start lacks. Each part is appended through a Calls object,
 * so the order of the statements in setUpCalls and frameCalls is the order of the list.
 * markChanged compares calls by the text glCallText prints, so a change to the printing can also
 * change which calls are marked.
 */
#include "lab/calls.h"

#include <map>

#include "lab/text.h"
#include "scene/layout.h"

// Every enumerator has a case and there is no default, so a compiler that warns about unhandled
// enumerators will point at a new name added without its text. The return after the switch is left
// for values outside the enum.
const char* glNameText(GlName name) {
    switch (name) {
        case GlName::none: return "";
        case GlName::depthTest: return "GL_DEPTH_TEST";
        case GlName::cullFace: return "GL_CULL_FACE";
        case GlName::back: return "GL_BACK";
        case GlName::frontAndBack: return "GL_FRONT_AND_BACK";
        case GlName::line: return "GL_LINE";
        case GlName::fill: return "GL_FILL";
        case GlName::smooth: return "GL_SMOOTH";
        case GlName::flat: return "GL_FLAT";
        case GlName::lighting: return "GL_LIGHTING";
        case GlName::normalize: return "GL_NORMALIZE";
        case GlName::lightModelAmbient: return "GL_LIGHT_MODEL_AMBIENT";
        case GlName::lightModelLocalViewer: return "GL_LIGHT_MODEL_LOCAL_VIEWER";
        case GlName::lightModelTwoSide: return "GL_LIGHT_MODEL_TWO_SIDE";
        case GlName::glFalse: return "GL_FALSE";
        case GlName::glTrue: return "GL_TRUE";
        case GlName::light0: return "GL_LIGHT0";
        case GlName::light1: return "GL_LIGHT1";
        case GlName::light2: return "GL_LIGHT2";
        case GlName::ambient: return "GL_AMBIENT";
        case GlName::diffuse: return "GL_DIFFUSE";
        case GlName::specular: return "GL_SPECULAR";
        case GlName::emission: return "GL_EMISSION";
        case GlName::shininess: return "GL_SHININESS";
        case GlName::position: return "GL_POSITION";
        case GlName::spotDirection: return "GL_SPOT_DIRECTION";
        case GlName::spotExponent: return "GL_SPOT_EXPONENT";
        case GlName::spotCutoff: return "GL_SPOT_CUTOFF";
        case GlName::constantAttenuation: return "GL_CONSTANT_ATTENUATION";
        case GlName::linearAttenuation: return "GL_LINEAR_ATTENUATION";
        case GlName::quadraticAttenuation: return "GL_QUADRATIC_ATTENUATION";
        case GlName::colorAndDepthBufferBits: return "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT";
        case GlName::modelview: return "GL_MODELVIEW";
    }
    return "";
}

// The word in front of the parenthesis. A comment has none, and glCallText returns before it would
// ask for one. The program's own draw functions are printed just as GL's are.
static const char* functionText(GlFunction function) {
    switch (function) {
        case GlFunction::comment: return "";
        case GlFunction::glEnable: return "glEnable";
        case GlFunction::glDisable: return "glDisable";
        case GlFunction::glCullFace: return "glCullFace";
        case GlFunction::glPolygonMode: return "glPolygonMode";
        case GlFunction::glShadeModel: return "glShadeModel";
        case GlFunction::glLightModelfv: return "glLightModelfv";
        case GlFunction::glLightModeli: return "glLightModeli";
        case GlFunction::glLightfv: return "glLightfv";
        case GlFunction::glLightf: return "glLightf";
        case GlFunction::glMaterialfv: return "glMaterialfv";
        case GlFunction::glMaterialf: return "glMaterialf";
        case GlFunction::glClear: return "glClear";
        case GlFunction::glMatrixMode: return "glMatrixMode";
        case GlFunction::glLoadIdentity: return "glLoadIdentity";
        case GlFunction::glTranslatef: return "glTranslatef";
        case GlFunction::glRotatef: return "glRotatef";
        case GlFunction::glPushMatrix: return "glPushMatrix";
        case GlFunction::glPopMatrix: return "glPopMatrix";
        case GlFunction::drawMarkerSphere: return "drawMarkerSphere";
        case GlFunction::drawSpotLines: return "drawSpotLines";
        case GlFunction::drawFloorQuad: return "drawFloorQuad";
        case GlFunction::drawUprightCone: return "drawUprightCone";
        case GlFunction::drawMushroomCap: return "drawMushroomCap";
        case GlFunction::drawEllipsoidFigure: return "drawEllipsoidFigure";
    }
    return "";
}

// Which functions take their numbers through a pointer: GLfloat arrays.
static bool takesArray(GlFunction function) {
    // Having several numbers is not the test: glTranslatef and glRotatef take theirs as separate
    // arguments and must stay out of this list, or they would be printed with an array where C
    // expects plain floats.
    return function == GlFunction::glLightModelfv || function == GlFunction::glLightfv ||
           function == GlFunction::glMaterialfv;
}

// Writes the function, the enum names, the numbers and the closing parenthesis, in that order.
// glLightf with light1, spotCutoff and the number 35 becomes glLightf(GL_LIGHT1, GL_SPOT_CUTOFF,
// 35); and a call with neither names nor numbers becomes glLoadIdentity(); with empty parentheses.
// A comment entry must have a non-null text.
std::string glCallText(const GlCall& call) {
    if (call.function == GlFunction::comment) {
        return std::string("// ") + call.comment;
    }
    std::string text = std::string(functionText(call.function)) + "(";
    // Empty until a name has been written, so the first argument gets no comma in front. That
    // holds for glTranslatef too, which has no names and begins with its numbers.
    const char* separator = "";
    for (const GlName name : call.names) {
        if (name != GlName::none) {
            text += separator;
            text += glNameText(name);
            separator = ", ";
        }
    }
    if (call.count > 0) {
        text += separator;
        const bool array = takesArray(call.function);
        text += array ? "(GLfloat[]){" : "";
        for (int k = 0; k < call.count; ++k) {
            // The cap's resolution is a whole number carried as a float, so it is printed through
            // int: 5.0f gives 5. Reading numbers[0] is enough because frameCalls gives this
            // function exactly one number.
            text += (k == 0 ? "" : ", ") + (call.function == GlFunction::drawMushroomCap
                                                ? std::to_string(static_cast<int>(call.numbers[0]))
                                                : shortestDecimal(call.numbers[k]));
        }
        text += array ? "}" : "";
    }
    return text + ");";
}

namespace {

// Builds one part of the list, a call at a time.
class Calls {
  public:
    // Keeps a reference to the caller's vector, which must outlive this object; each method
    // appends at its end.
    explicit Calls(std::vector<GlCall>& into) : calls(into) {}

    // Stores the pointer and not the characters, so the text must live as long as the list does.
    // The callers here pass string literals.
    void comment(const char* text) {
        calls.push_back({GlFunction::comment, {}, 0, {}, text, false});
    }
    // Names not given stay none, which the printer leaves out. The mark starts as false and is set
    // later by markChanged.
    void call(GlFunction function, GlName a = GlName::none, GlName b = GlName::none,
              GlName c = GlName::none) {
        calls.push_back({function, {a, b, c}, 0, {}, nullptr, false});
    }
    // Copies the values into the entry, so a caller may pass a local array. The count may be at
    // most 4, the room in GlCall; places past the count stay zero.
    void numbers(GlFunction function, GlName a, GlName b, const float* values, int count) {
        GlCall made{function, {a, b, GlName::none}, count, {}, nullptr, false};
        for (int k = 0; k < count; ++k) {
            made.numbers[k] = values[k];
        }
        calls.push_back(made);
    }
    void number(GlFunction function, GlName a, GlName b, float value) {
        numbers(function, a, b, &value, 1);
    }
    // Off is sent as a glDisable and not left out: the set-up is made again over the state GL
    // already has, where a capability once enabled would otherwise stay on.
    void switchOn(GlName capability, bool on) {
        call(on ? GlFunction::glEnable : GlFunction::glDisable, capability);
    }

  private:
    std::vector<GlCall>& calls;
};

}  // namespace

// Indexed like the state's lights, as is lightComments below. If labLightCount grows, both tables
// need a new entry: the missing ones would be GlName::none here and a null pointer there.
static const GlName lightNames[labLightCount] = {GlName::light0, GlName::light1, GlName::light2};

static GlName glBoolean(bool value) {
    return value ? GlName::glTrue : GlName::glFalse;
}

// Sends each setting whatever its value, so the result does not depend on what was set before. The
// lights' positions and spot directions are missing on purpose: GL transforms them by the current
// model-view matrix, so they belong to the frame.
static void setUpCalls(const LabState& s, Calls& c) {
    c.comment("Set-up: the state every frame is drawn with, made again whenever it changes");
    c.call(GlFunction::glEnable, GlName::depthTest);
    // Names the side to cull even while culling is off. It has no effect until GL_CULL_FACE is
    // enabled, which the next call decides.
    c.call(GlFunction::glCullFace, GlName::back);
    c.switchOn(GlName::cullFace, s.switches.cullBackFaces != 0);
    c.call(GlFunction::glPolygonMode, GlName::frontAndBack,
           s.switches.wireframeMode != 0 ? GlName::line : GlName::fill);
    c.call(GlFunction::glShadeModel, s.switches.smoothShading ? GlName::smooth : GlName::flat);
    c.call(GlFunction::glEnable, GlName::lighting);
    // Off, the scaled spheres' and the cap's normals reach the equation at
    // the length the model-view matrix leaves them.
    c.switchOn(GlName::normalize, s.normalize);

    c.comment("The light model");
    c.numbers(GlFunction::glLightModelfv, GlName::lightModelAmbient, GlName::none,
              s.lightModel.ambient, 4);
    c.call(GlFunction::glLightModeli, GlName::lightModelLocalViewer,
           glBoolean(s.lightModel.localViewer));
    c.call(GlFunction::glLightModeli, GlName::lightModelTwoSide, glBoolean(s.lightModel.twoSide));

    static const char* const lightComments[labLightCount] = {"GL_LIGHT0", "GL_LIGHT1", "GL_LIGHT2"};
    for (int i = 0; i < labLightCount; ++i) {
        const LabLight& l = s.lights[i];
        const GlName light = lightNames[i];
        // This comment is also the heading markChanged files the light's calls under, so equal
        // lines of two lights are never taken for each other.
        c.comment(lightComments[i]);
        // A light that is off still gets its colours and factors below, so switching it alters one
        // line of this part.
        c.switchOn(light, s.switches.lightOn[i]);
        c.numbers(GlFunction::glLightfv, light, GlName::ambient, l.ambient, 4);
        c.numbers(GlFunction::glLightfv, light, GlName::diffuse, l.diffuse, 4);
        c.numbers(GlFunction::glLightfv, light, GlName::specular, l.specular, 4);
        c.number(GlFunction::glLightf, light, GlName::spotExponent, l.spotExponent);
        c.number(GlFunction::glLightf, light, GlName::spotCutoff, l.spotCutoff);
        c.number(GlFunction::glLightf, light, GlName::constantAttenuation, l.constantAttenuation);
        c.number(GlFunction::glLightf, light, GlName::linearAttenuation, l.linearAttenuation);
        c.number(GlFunction::glLightf, light, GlName::quadraticAttenuation, l.quadraticAttenuation);
    }
}

// GL keeps a light's position and spot direction in eye coordinates, as
// the model-view matrix is when they are sent.
static void lightPlaceCalls(const LabState& s, Calls& c) {
    for (int i = 0; i < labLightCount; ++i) {
        const LabLight& l = s.lights[i];
        // A position has four numbers, the last one 0 for a directional light; a spot direction
        // has three, as GL reads only x, y and z.
        c.numbers(GlFunction::glLightfv, lightNames[i], GlName::position, l.position, 4);
        c.numbers(GlFunction::glLightfv, lightNames[i], GlName::spotDirection, l.spotDirection, 3);
    }
}

// Sets all five properties for both faces each time. GL keeps a material until it is replaced, so
// a property left out would come from whatever was drawn before, such as the emission a marker was
// given.
static void materialCalls(const LabMaterial& m, Calls& c) {
    c.numbers(GlFunction::glMaterialfv, GlName::frontAndBack, GlName::ambient, m.ambient, 4);
    c.numbers(GlFunction::glMaterialfv, GlName::frontAndBack, GlName::diffuse, m.diffuse, 4);
    c.numbers(GlFunction::glMaterialfv, GlName::frontAndBack, GlName::specular, m.specular, 4);
    c.numbers(GlFunction::glMaterialfv, GlName::frontAndBack, GlName::emission, m.emission, 4);
    c.number(GlFunction::glMaterialf, GlName::frontAndBack, GlName::shininess, m.shininess);
}

// Each marker is drawn under the model-view matrix its light's position
// and spot direction were sent with, so that it stands where GL keeps the
// light: in the scene, or fixed to the eye when they were sent before the
// view. A directional light has no place, only a way the light comes
// from, and no marker, either way: a marker anywhere would show a place
// it does not have.
static void markerCalls(const LabState& s, Calls& c) {
    c.comment("The markers of the positional lights that are on, in their lights' colours");
    // With ambient, diffuse and specular black, the lighting adds nothing and the emission set for
    // each light is the whole colour. The objects drawn later set their own materials again.
    const float black[4] = {0, 0, 0, 1};
    c.numbers(GlFunction::glMaterialfv, GlName::frontAndBack, GlName::ambient, black, 4);
    c.numbers(GlFunction::glMaterialfv, GlName::frontAndBack, GlName::diffuse, black, 4);
    c.numbers(GlFunction::glMaterialfv, GlName::frontAndBack, GlName::specular, black, 4);
    for (int i = 0; i < labLightCount; ++i) {
        const LabLight& l = s.lights[i];
        if (l.position[3] == 0 || !s.switches.lightOn[i]) {
            continue;
        }
        c.numbers(GlFunction::glMaterialfv, GlName::frontAndBack, GlName::emission, l.diffuse, 4);
        // The push and pop keep each marker's translation to itself. Without them the next marker
        // would be placed relative to this one, and with the lights sent before the view, the
        // whole scene would be shifted too.
        c.call(GlFunction::glPushMatrix);
        c.numbers(GlFunction::glTranslatef, GlName::none, GlName::none, l.position, 3);
        c.call(GlFunction::drawMarkerSphere);
        // GL's cutoff is either 0 to 90 degrees or the special value 180, which means a light
        // shining in all directions, so 180 gets a marker without lines. The lines are drawn
        // inside the push and start at the light.
        if (l.spotCutoff < 180) {
            // A spotlight: its axis and cone, from the marker the way it points.
            const float spot[4] = {l.spotCutoff, l.spotDirection[0], l.spotDirection[1],
                                   l.spotDirection[2]};
            c.numbers(GlFunction::drawSpotLines, GlName::none, GlName::none, spot, 4);
        }
        c.call(GlFunction::glPopMatrix);
    }
}

// Lists one whole frame: clear, reset the model-view matrix, place the lights, draw.
// lightPlaceCalls and markerCalls run exactly once, on one side of the view transform, and stay
// together so that both see the same matrix.
static void frameCalls(const LabState& s, Calls& c) {
    c.comment("Every frame");
    c.call(GlFunction::glClear, GlName::colorAndDepthBufferBits);
    c.call(GlFunction::glMatrixMode, GlName::modelview);
    c.call(GlFunction::glLoadIdentity);
    if (s.lightsBeforeView) {
        c.comment("The lights, sent before the view transform: they stay fixed to the eye");
        lightPlaceCalls(s, c);
        markerCalls(s, c);
    }
    c.comment("The view: the scene 35 units away, turned by the arrow keys");
    // GL multiplies each new transform on the right, so a point meets them in reverse: it is
    // turned about y by the azimuth, tilted about x by the elevation, then moved away from the
    // eye. With the translation last, the scene would swing around the eye instead of turning in
    // place.
    const float away[3] = {0, eyeDrop, eyeDistance};
    const float tilt[4] = {s.switches.elevation, 1, 0, 0};
    const float turn[4] = {s.switches.azimuth, 0, 1, 0};
    c.numbers(GlFunction::glTranslatef, GlName::none, GlName::none, away, 3);
    c.numbers(GlFunction::glRotatef, GlName::none, GlName::none, tilt, 4);
    c.numbers(GlFunction::glRotatef, GlName::none, GlName::none, turn, 4);
    if (!s.lightsBeforeView) {
        c.comment("The lights, sent after the view transform: fixed in the scene, turning with it");
        lightPlaceCalls(s, c);
        markerCalls(s, c);
    }

    c.comment("The floor");
    materialCalls(s.material(LabObject::floor), c);
    c.call(GlFunction::drawFloorQuad);
    c.comment("The cone");
    materialCalls(s.material(LabObject::cone), c);
    c.call(GlFunction::drawUprightCone);
    c.comment("The cap");
    materialCalls(s.material(LabObject::cap), c);
    const float resolution = static_cast<float>(s.switches.capResolution);
    c.numbers(GlFunction::drawMushroomCap, GlName::none, GlName::none, &resolution, 1);
    c.comment("The figure");
    materialCalls(s.material(LabObject::figure), c);
    c.call(GlFunction::drawEllipsoidFigure);
}

// A call is changed where the start has no call of the same text under
// the same comment: a light turned off, a colour, the lights moved in
// front of the view transform.
static void markChanged(std::vector<GlCall>& calls, const std::vector<GlCall>& start) {
    // How many times each line occurs in the start, keyed by its heading and its own text. A count
    // and not a set, because lines such as glPushMatrix(); repeat under one heading.
    std::map<std::string, int> startLines;
    std::string heading;
    for (const GlCall& call : start) {
        // A comment becomes the heading for itself and for the calls after it, up to the next
        // comment. A reworded or new comment therefore marks the whole block under it.
        heading = call.function == GlFunction::comment ? glCallText(call) : heading;
        ++startLines[heading + '\n' + glCallText(call)];
    }
    heading.clear();
    for (GlCall& call : calls) {
        heading = call.function == GlFunction::comment ? glCallText(call) : heading;
        // Indexing the map adds a missing line with the count 0, which is just the case that has
        // to be marked.
        int& left = startLines[heading + '\n' + glCallText(call)];
        call.changed = left == 0;
        // Each match uses up one of the start's lines. If the start has a line twice and this list
        // three times, the first two pass (2, then 1 left) and the third finds 0 and is marked. A
        // line the start has and this list lacks leaves no trace.
        left = left > 0 ? left - 1 : 0;
    }
}

// Fills both parts with every mark false, for the given state and for the start alike, so the two
// lists are built by the same code and differ only where the states do.
static GlCallList unmarkedCalls(const LabState& state) {
    GlCallList list;
    Calls setUp(list.setUp);
    setUpCalls(state, setUp);
    Calls frame(list.frame);
    frameCalls(state, frame);
    return list;
}

GlCallList labCalls(const LabState& state) {
    GlCallList list = unmarkedCalls(state);
    const GlCallList start = unmarkedCalls(labStart());
    // The parts are compared separately, so a call in the set-up is never matched by an equal line
    // in the start's frame.
    markChanged(list.setUp, start.setUp);
    markChanged(list.frame, start.frame);
    return list;
}

std::string printGlCalls(const GlCallList& calls) {
    std::string text;
    for (const std::vector<GlCall>* part : {&calls.setUp, &calls.frame}) {
        for (const GlCall& call : *part) {
            // A blank line goes in front of every comment but the first, which splits the text
            // into blocks. A comment that is itself changed gets the mark like a call.
            if (call.function == GlFunction::comment && !text.empty()) {
                text += '\n';
            }
            text += glCallText(call) + (call.changed ? "  // changed" : "") + '\n';
        }
    }
    return text;
}

LabHit objectDrawnBy(GlFunction function) {
    switch (function) {
        case GlFunction::drawMarkerSphere: return LabHit::marker;
        // A spotlight's lines belong to its marker.
        case GlFunction::drawSpotLines: return LabHit::marker;
        case GlFunction::drawFloorQuad: return LabHit::floor;
        case GlFunction::drawUprightCone: return LabHit::cone;
        case GlFunction::drawMushroomCap: return LabHit::cap;
        case GlFunction::drawEllipsoidFigure: return LabHit::figure;
        // State calls, matrix calls and comments all end here. A new draw function would too, and
        // count as background, until it gets a case of its own.
        default: return LabHit::background;
    }
}
