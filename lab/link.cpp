#include "lab/link.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "lab/text.h"

// What values an item takes.
enum class Kind {
    flag,     // 0 or 1
    integer,  // a whole number
    number,   // a decimal
};

// The range of each value, as GL (or the program) takes it.
enum class Range {
    colour,         // r, g, b, a: GL clamps none of them
    flag,           // 0 or 1
    position,       // x, y and z any, w 0 (directional) or 1 (positional)
    capResolution,  // 3 to maxLinkedCapResolution
    azimuth,        // -180 to 180
    elevation,      // -80 to 80
    moveRate,       // 0.1 to 10
    upTo128,        // spot exponent, shininess
    cutoff,         // 0 to 90, or 180
    nonNegative,    // attenuation
    direction,      // a spot direction: not of no length
};

// One name of the link and the values it stands for. Exactly one of the
// pointers is set, for `count` values.
struct Field {
    std::string name;
    Kind kind;
    int count;
    Range range;
    float* numbers;
    bool* flags;
    int32_t* integer;
};

static Field numbers(std::string name, float* values, int count, Range range = Range::colour) {
    return {std::move(name), Kind::number, count, range, values, nullptr, nullptr};
}
static Field flags(std::string name, bool* values, int count = 1) {
    return {std::move(name), Kind::flag, count, Range::flag, nullptr, values, nullptr};
}
static Field integer(std::string name, int32_t* value, Range range) {
    return {std::move(name), Kind::integer, 1, range, nullptr, nullptr, value};
}

// Every name of the link, in the order the link writes them.
static std::vector<Field> fieldsOf(LabState& s) {
    LabSwitches& w = s.switches;
    std::vector<Field> fields = {
        integer("wireframeMode", &w.wireframeMode, Range::flag),
        integer("cullBackFaces", &w.cullBackFaces, Range::flag),
        flags("smoothShading", &w.smoothShading),
        flags("directionalLights", &w.directionalLights),
        integer("capResolution", &w.capResolution, Range::capResolution),
        numbers("azimuth", &w.azimuth, 1, Range::azimuth),
        numbers("elevation", &w.elevation, 1, Range::elevation),
        numbers("moveRate", &w.moveRate, 1, Range::moveRate),
        flags("lightOn", w.lightOn, labLightCount),
        flags("perPixel", &s.perPixel),
        flags("lightsBeforeView", &s.lightsBeforeView),
    };
    for (int i = 0; i < labLightCount; ++i) {
        LabLight& l = s.lights[i];
        const std::string light = "GL_LIGHT" + std::to_string(i) + ".";
        fields.push_back(numbers(light + "GL_POSITION", l.position, 4, Range::position));
        fields.push_back(numbers(light + "GL_AMBIENT", l.ambient, 4));
        fields.push_back(numbers(light + "GL_DIFFUSE", l.diffuse, 4));
        fields.push_back(numbers(light + "GL_SPECULAR", l.specular, 4));
        fields.push_back(
            numbers(light + "GL_SPOT_DIRECTION", l.spotDirection, 3, Range::direction));
        fields.push_back(numbers(light + "GL_SPOT_EXPONENT", &l.spotExponent, 1, Range::upTo128));
        fields.push_back(numbers(light + "GL_SPOT_CUTOFF", &l.spotCutoff, 1, Range::cutoff));
        fields.push_back(numbers(light + "GL_CONSTANT_ATTENUATION", &l.constantAttenuation, 1,
                                 Range::nonNegative));
        fields.push_back(
            numbers(light + "GL_LINEAR_ATTENUATION", &l.linearAttenuation, 1, Range::nonNegative));
        fields.push_back(numbers(light + "GL_QUADRATIC_ATTENUATION", &l.quadraticAttenuation, 1,
                                 Range::nonNegative));
    }
    fields.push_back(numbers("GL_LIGHT_MODEL_AMBIENT", s.lightModel.ambient, 4));
    fields.push_back(flags("GL_LIGHT_MODEL_LOCAL_VIEWER", &s.lightModel.localViewer));
    fields.push_back(flags("GL_LIGHT_MODEL_TWO_SIDE", &s.lightModel.twoSide));
    fields.push_back(flags("GL_NORMALIZE", &s.normalize));
    for (int k = 0; k < labObjectCount; ++k) {
        LabMaterial& m = s.materials[k];
        const std::string object = std::string(labObjectName[k]) + ".";
        fields.push_back(numbers(object + "GL_AMBIENT", m.ambient, 4));
        fields.push_back(numbers(object + "GL_DIFFUSE", m.diffuse, 4));
        fields.push_back(numbers(object + "GL_SPECULAR", m.specular, 4));
        fields.push_back(numbers(object + "GL_EMISSION", m.emission, 4));
        fields.push_back(numbers(object + "GL_SHININESS", &m.shininess, 1, Range::upTo128));
    }
    return fields;
}

// A decimal as the link takes it: an optional minus, digits with an
// optional point (or a point and digits), an optional exponent. Nothing
// else: no "inf", "nan", hexadecimal, spaces or plus signs.
static bool isDecimal(const std::string& text) {
    size_t at = 0;
    const size_t n = text.size();
    auto digitsFrom = [&](size_t& k) {
        const size_t first = k;
        while (k < n && text[k] >= '0' && text[k] <= '9') {
            ++k;
        }
        return k - first;
    };
    if (at < n && text[at] == '-') {
        ++at;
    }
    size_t whole = digitsFrom(at);
    size_t fraction = 0;
    if (at < n && text[at] == '.') {
        ++at;
        fraction = digitsFrom(at);
    }
    if (whole + fraction == 0) {
        return false;
    }
    if (at < n && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < n && (text[at] == '-' || text[at] == '+')) {
            ++at;
        }
        if (digitsFrom(at) == 0) {
            return false;
        }
    }
    return at == n;
}

static const char* rangeText(Range range) {
    switch (range) {
        case Range::colour: return "any number";
        case Range::flag: return "0 or 1";
        case Range::position: return "w is 0 (directional) or 1 (positional)";
        case Range::capResolution: return "a whole number from 3 to 1000";
        case Range::azimuth: return "-180 to 180";
        case Range::elevation: return "-80 to 80";
        case Range::moveRate: return "0.1 to 10";
        case Range::upTo128: return "0 to 128";
        case Range::cutoff: return "0 to 90, or 180";
        case Range::nonNegative: return "0 or more";
        case Range::direction: return "a direction, not all zero";
    }
    return "";
}

static bool inRange(Range range, float v) {
    switch (range) {
        case Range::colour: return true;
        case Range::flag: return v == 0 || v == 1;
        case Range::position: return true;  // judged on w alone
        case Range::capResolution: return v >= 3 && v <= maxLinkedCapResolution;
        case Range::azimuth: return v >= -180 && v <= 180;
        case Range::elevation: return v >= -80 && v <= 80;
        // The single-precision 0.1 that the `r` key stops at.
        case Range::moveRate: return v >= 0.1F && v <= 10;
        case Range::upTo128: return v >= 0 && v <= 128;
        case Range::cutoff: return (v >= 0 && v <= 90) || v == 180;
        case Range::nonNegative: return v >= 0;
        case Range::direction: return true;  // judged on all three together
    }
    return false;
}

// The values of one item, checked against its field; "" when they are
// good, or why not.
static std::string readValues(const Field& field, const std::string& text, float* values) {
    std::vector<std::string> words;
    size_t from = 0;
    while (true) {
        const size_t comma = text.find(',', from);
        words.push_back(
            text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) {
            break;
        }
        from = comma + 1;
    }
    if (static_cast<int>(words.size()) != field.count) {
        return "takes " + std::to_string(field.count) + (field.count == 1 ? " value" : " values") +
               ", not " + std::to_string(words.size());
    }
    for (int k = 0; k < field.count; ++k) {
        const std::string& word = words[k];
        // A decimal of many digits, as the program never writes one, is
        // not read: it would tell nothing a float can hold.
        if (word.size() > 40 || !isDecimal(word)) {
            return "\"" + word + "\" is not a number";
        }
        const float value = strtof(word.c_str(), nullptr);
        if (!std::isfinite(value)) {
            return "\"" + word + "\" is too large for a float";
        }
        if (field.kind != Kind::number && value != std::floor(value)) {
            return "\"" + word + "\" is not a whole number";
        }
        if (!inRange(field.range, value)) {
            return "\"" + word + "\" is out of range: " + rangeText(field.range);
        }
        values[k] = value;
    }
    if (field.range == Range::direction && values[0] == 0 && values[1] == 0 && values[2] == 0) {
        return std::string("out of range: ") + rangeText(Range::direction);
    }
    // A position's w alone says directional or positional.
    if (field.range == Range::position && !inRange(Range::flag, values[3])) {
        return std::string("out of range: ") + rangeText(Range::position);
    }
    return "";
}

static void store(const Field& field, const float* values) {
    for (int k = 0; k < field.count; ++k) {
        switch (field.kind) {
            case Kind::number: field.numbers[k] = values[k]; break;
            case Kind::flag: field.flags[k] = values[k] != 0; break;
            case Kind::integer: field.integer[k] = static_cast<int32_t>(values[k]); break;
        }
    }
}

static std::string unknownNameWhy(const std::string& name) {
    // GL_LIGHT3 and above are lights GL has, but the scene does not use.
    if (name.compare(0, 8, "GL_LIGHT") == 0 && name.size() > 8 && name[8] >= '0' &&
        name[8] <= '9') {
        return "no such light: the scene has GL_LIGHT0 to GL_LIGHT2";
    }
    return "no such name";
}

struct PendingItem {
    size_t field;
    float values[4];
};

LabLinkReading readLabLink(const std::string& fragment) {
    return readLabLinkOnto(labStart(), fragment);
}

LabLinkReading readLabLinkOnto(const LabState& base, const std::string& fragment) {
    LabLinkReading reading{base, {}};
    std::string link = fragment.compare(0, 1, "#") == 0 ? fragment.substr(1) : fragment;
    if (link.size() > maxLabLinkLength) {
        // The item cut in two by the limit is not read either.
        const size_t lastWhole = link.rfind('&', maxLabLinkLength);
        const size_t keep = lastWhole == std::string::npos ? 0 : lastWhole;
        reading.problems.push_back({link.substr(keep, 40) + "...",
                                    "the link is longer than " + std::to_string(maxLabLinkLength) +
                                        " characters: the rest is not read"});
        link.resize(keep);
    }

    LabState& state = reading.state;
    const std::vector<Field> fields = fieldsOf(state);
    std::vector<PendingItem> pending;
    size_t from = 0;
    while (from <= link.size()) {
        size_t end = link.find('&', from);
        if (end == std::string::npos) {
            end = link.size();
        }
        const std::string item = link.substr(from, end - from);
        from = end + 1;
        if (item.empty()) {
            continue;  // "a=1&&b=2", a trailing '&'
        }
        const size_t equals = item.find('=');
        if (equals == std::string::npos) {
            reading.problems.push_back({item, "not NAME=VALUES"});
            continue;
        }
        const std::string name = item.substr(0, equals);
        size_t f = 0;
        while (f < fields.size() && fields[f].name != name) {
            ++f;
        }
        if (f == fields.size()) {
            reading.problems.push_back({item, unknownNameWhy(name)});
            continue;
        }
        PendingItem good{f, {}};
        const std::string why = readValues(fields[f], item.substr(equals + 1), good.values);
        if (!why.empty()) {
            reading.problems.push_back({item, why});
            continue;
        }
        pending.push_back(good);
    }

    // directionalLights first, so that a position's own w wins over it.
    // Like the `h` key, it sets each light's w and keeps its x, y and z.
    for (const PendingItem& item : pending) {
        if (fields[item.field].flags == &state.switches.directionalLights) {
            store(fields[item.field], item.values);
            for (LabLight& light : state.lights) {
                light.position[3] = state.switches.directionalLights ? 0.0F : 1.0F;
            }
        }
    }
    for (const PendingItem& item : pending) {
        store(fields[item.field], item.values);
    }
    return reading;
}

// Where a range has a lowest or highest value, for a control's min and max.
static void limitsOf(Range range, LabFieldDescription& d) {
    d.hasMin = d.hasMax = true;
    switch (range) {
        case Range::flag: d.min = 0, d.max = 1; return;
        case Range::capResolution: d.min = 3, d.max = maxLinkedCapResolution; return;
        case Range::azimuth: d.min = -180, d.max = 180; return;
        case Range::elevation: d.min = -80, d.max = 80; return;
        case Range::moveRate: d.min = 0.1F, d.max = 10; return;
        case Range::upTo128: d.min = 0, d.max = 128; return;
        case Range::cutoff: d.min = 0, d.max = 180; return;
        case Range::nonNegative: d.min = 0, d.hasMax = false; return;
        case Range::colour:
        case Range::position:
        case Range::direction: d.hasMin = d.hasMax = false; return;
    }
}

static void valuesOf(const Field& field, float* values) {
    for (int k = 0; k < field.count; ++k) {
        switch (field.kind) {
            case Kind::number: values[k] = field.numbers[k]; break;
            case Kind::flag: values[k] = field.flags[k] ? 1.0F : 0.0F; break;
            case Kind::integer: values[k] = static_cast<float>(field.integer[k]); break;
        }
    }
}

std::vector<LabFieldDescription> describeLabFields(const LabState& state) {
    LabState current = state;
    LabState start = labStart();
    const std::vector<Field> fields = fieldsOf(current);
    const std::vector<Field> startFields = fieldsOf(start);
    std::vector<LabFieldDescription> described;
    for (size_t f = 0; f < fields.size(); ++f) {
        const Field& field = fields[f];
        LabFieldDescription d{};
        d.name = field.name;
        d.kind = field.kind == Kind::flag      ? LabFieldKind::flag
                 : field.kind == Kind::integer ? LabFieldKind::integer
                                               : LabFieldKind::number;
        d.count = field.count;
        d.range = rangeText(field.range);
        limitsOf(field.range, d);
        d.colour = field.range == Range::colour;
        d.homogeneous = field.range == Range::position;
        valuesOf(field, d.values);
        valuesOf(startFields[f], d.start);
        described.push_back(d);
    }
    return described;
}

static bool sameValues(const Field& a, const Field& b) {
    for (int k = 0; k < a.count; ++k) {
        const bool same = a.kind == Kind::number ? a.numbers[k] == b.numbers[k]
                          : a.kind == Kind::flag ? a.flags[k] == b.flags[k]
                                                 : a.integer[k] == b.integer[k];
        if (!same) {
            return false;
        }
    }
    return true;
}

std::string writeLabLink(const LabState& state) {
    LabState written = state;
    const std::vector<Field> fields = fieldsOf(written);
    // The positions are compared with those directionalLights gives: the
    // link says `directionalLights=1`, not every w.
    LabState start = labStart();
    const bool directionalAtStart = start.switches.directionalLights;
    start.switches.directionalLights = state.switches.directionalLights;
    placeLights(start, state.switches.directionalLights);
    const std::vector<Field> startFields = fieldsOf(start);

    std::string link;
    for (size_t f = 0; f < fields.size(); ++f) {
        const Field& field = fields[f];
        const bool isDirectional = field.flags == &written.switches.directionalLights;
        if (isDirectional ? state.switches.directionalLights == directionalAtStart
                          : sameValues(field, startFields[f])) {
            continue;
        }
        link += (link.empty() ? "" : "&") + field.name + "=";
        for (int k = 0; k < field.count; ++k) {
            link += k == 0 ? "" : ",";
            switch (field.kind) {
                case Kind::number: link += shortestDecimal(field.numbers[k]); break;
                case Kind::flag: link += field.flags[k] ? "1" : "0"; break;
                case Kind::integer: link += std::to_string(field.integer[k]); break;
            }
        }
    }
    return link;
}

std::string describeLinkProblems(const std::vector<LabLinkProblem>& problems) {
    if (problems.empty()) {
        return "";
    }
    std::string text =
        "Part of the link was not understood; these settings keep their start values: ";
    for (size_t k = 0; k < problems.size(); ++k) {
        text += (k == 0 ? "" : "; ") + problems[k].item + " (" + problems[k].why + ")";
    }
    return text + ".";
}
