#include "lab/link.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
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
        flags("embed", &s.embed),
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

// Each range, once: its words, as the alert and the panel say them, and the
// values it takes, from `low` to `high` (an infinity where it has no end),
// and `alsoTaken` besides (NaN where there is none); and the span of the
// panel's slider, from `slideLow` to `slideHigh` in steps of `slideStep`:
// the values a learner tries, within the range (a field takes the rest).
// Rows in Range's order.
struct RangeRow {
    Range range;
    const char* words;
    float low, high;
    float alsoTaken;
    float slideLow, slideHigh, slideStep;
};

constexpr float unlimited = std::numeric_limits<float>::infinity();
constexpr float none = std::numeric_limits<float>::quiet_NaN();

// A position's and a direction's values are any one by one: readValues
// judges the w, and the three of a direction together. The scene's lights
// are 5 from its middle, so a position slides to twice that; a cutoff
// slides to 180 through the values over 90 that are refused.
constexpr RangeRow rangeTable[] = {
    {Range::colour, "any number", -unlimited, unlimited, none, 0, 1, 0.01F},
    {Range::flag, "0 or 1", 0, 1, none, 0, 1, 1},
    {Range::position, "w is 0 (directional) or 1 (positional)", -unlimited, unlimited, none, -10,
     10, 0.1F},
    {Range::capResolution, "a whole number from 3 to 512", 3, maxLinkedCapResolution, none, 3,
     maxLinkedCapResolution, 1},
    {Range::azimuth, "-180 to 180", -180, 180, none, -180, 180, 1},
    {Range::elevation, "-80 to 80", -80, 80, none, -80, 80, 1},
    // The single-precision 0.1 that the `r` key stops at.
    {Range::moveRate, "0.1 to 10", 0.1F, 10, none, 0.1F, 10, 0.1F},
    {Range::upTo128, "0 to 128", 0, 128, none, 0, 128, 1},
    {Range::cutoff, "0 to 90, or 180", 0, 90, 180, 0, 180, 1},
    {Range::nonNegative, "0 or more", 0, unlimited, none, 0, 2, 0.01F},
    {Range::direction, "a direction, not all zero", -unlimited, unlimited, none, -1, 1, 0.05F},
};

constexpr bool rowsInRangesOrder() {
    size_t row = 0;
    for (const RangeRow& r : rangeTable) {
        if (static_cast<size_t>(r.range) != row++) {
            return false;
        }
    }
    return row == static_cast<size_t>(Range::direction) + 1;
}
static_assert(rowsInRangesOrder(), "rangeTable has a row per Range, in its order");

// The number a text ends in, 0 if none.
constexpr int lastNumberIn(const char* text) {
    int number = 0;
    for (; *text != '\0'; ++text) {
        number = *text >= '0' && *text <= '9' ? number * 10 + (*text - '0') : 0;
    }
    return number;
}
static_assert(lastNumberIn(rangeTable[static_cast<size_t>(Range::capResolution)].words) ==
                  maxLinkedCapResolution,
              "the cap's range says the largest resolution the link takes");

static const RangeRow& rowOf(Range range) {
    return rangeTable[static_cast<size_t>(range)];
}

static const char* rangeText(Range range) {
    return rowOf(range).words;
}

// A flag's 0 to 1 holds only 0 and 1 because readValues takes a flag's
// values as whole numbers; a position's w, a decimal, it checks itself.
static bool inRange(Range range, float v) {
    const RangeRow& row = rowOf(range);
    return (v >= row.low && v <= row.high) || v == row.alsoTaken;
}

// What an item's values must be, in words for a value typed in a field.
static std::string needsOf(Range range) {
    return range == Range::colour ? "a number" : rangeText(range);
}

// A character's bytes in UTF-8 at `at`: 1 to 4, or 0 where they are not
// one (a stray byte, an overlong form, a surrogate, beyond U+10FFFF).
static size_t characterAt(const std::string& text, size_t at) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned first = byte(at);
    if (first < 0x80) {
        return 1;
    }
    const size_t length = first >= 0xC2 && first <= 0xDF   ? 2
                          : first >= 0xE0 && first <= 0xEF ? 3
                          : first >= 0xF0 && first <= 0xF4 ? 4
                                                           : 0;
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    const unsigned second = byte(at + 1);
    if ((first == 0xE0 && second < 0xA0) || (first == 0xED && second >= 0xA0) ||
        (first == 0xF0 && second < 0x90) || (first == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

// Each character's bytes, a byte that is none counted as one of its own,
// so that text of any bytes has a length and cuts between characters.
static size_t nextCharacter(const std::string& text, size_t at) {
    return at + std::max<size_t>(1, characterAt(text, at));
}

static size_t characterCount(const std::string& text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at = nextCharacter(text, at)) {
        ++count;
    }
    return count;
}

static bool isUtf8(const std::string& text) {
    for (size_t at = 0; at < text.size(); at += characterAt(text, at)) {
        if (characterAt(text, at) == 0) {
            return false;
        }
    }
    return true;
}

// At most `characters` characters of `text`, "…" where some are left out.
static std::string shortened(const std::string& text, size_t characters) {
    size_t at = 0;
    for (size_t count = 0; at < text.size() && count < characters; ++count) {
        at = nextCharacter(text, at);
    }
    return at == text.size() ? text : text.substr(0, at) + "\u2026";
}

// C0's, DEL and C1's: no name or value holds one, and none can be shown.
static bool isControlCharacter(const std::string& text, size_t at) {
    const auto first = static_cast<unsigned char>(text[at]);
    if (first < 0x20 || first == 0x7F) {
        return true;
    }
    return first == 0xC2 && characterAt(text, at) == 2 &&
           static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

// Text from a link as the alert shows it: a control character, or a byte
// that is no UTF-8, escaped as an address would ("%00"), the rest as it is.
static std::string shownAsText(const std::string& text) {
    std::string shown;
    for (size_t at = 0; at < text.size();) {
        const size_t length = characterAt(text, at);
        if (length == 0 || isControlCharacter(text, at)) {
            for (size_t k = 0; k < std::max<size_t>(1, length); ++k) {
                char escaped[4];
                snprintf(escaped, sizeof escaped, "%%%02X",
                         static_cast<unsigned>(static_cast<unsigned char>(text[at + k])));
                shown += escaped;
            }
        } else {
            shown.append(text, at, length);
        }
        at += std::max<size_t>(1, length);
    }
    return shown;
}

static int hexDigit(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

// An item of the address as typed: "%20" a space, "%26" an '&' of the
// item's own. As a browser's decodeURIComponent would refuse it, an item
// with a '%' that starts no escape, or escapes that are no UTF-8, stays as
// it stands.
static std::string unescaped(const std::string& item) {
    std::string text;
    for (size_t k = 0; k < item.size(); ++k) {
        if (item[k] != '%') {
            text += item[k];
            continue;
        }
        if (k + 2 >= item.size() || hexDigit(item[k + 1]) < 0 || hexDigit(item[k + 2]) < 0) {
            return item;
        }
        text += static_cast<char>(hexDigit(item[k + 1]) * 16 + hexDigit(item[k + 2]));
        k += 2;
    }
    return isUtf8(text) ? text : item;
}

// How much of an item the alert names, and of a value a why quotes.
constexpr size_t maxNamedItemLength = 80;
constexpr size_t maxQuotedValueLength = 24;

// Why an item's values are not taken, and the value that is quoted.
struct ValuesProblem {
    std::string why;    // empty where they are taken
    std::string value;  // the value the why quotes first, with its quotes; empty if none
};

// A value as a why quotes it: shortened, since a why follows its item.
static std::string quoted(const std::string& word) {
    return "\"" + shortened(word, maxQuotedValueLength) + "\"";
}

// The values of one item, checked against its field.
static ValuesProblem readValues(const Field& field, const std::string& text, float* values) {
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
        return {"takes " + std::to_string(field.count) + (field.count == 1 ? " value" : " values") +
                    ", not " + std::to_string(words.size()),
                ""};
    }
    for (int k = 0; k < field.count; ++k) {
        const std::string& word = words[k];
        const std::string value = quoted(word);
        // A decimal of many digits, as the program never writes one, is
        // not read: it would tell nothing a float can hold.
        if (word.size() > 40 || !isDecimal(word)) {
            return {value + " is not a number", value};
        }
        const float number = strtof(word.c_str(), nullptr);
        if (!std::isfinite(number)) {
            return {value + " is too large for a float", value};
        }
        if (field.kind != Kind::number && number != std::floor(number)) {
            return {value + " is not a whole number", value};
        }
        if (!inRange(field.range, number)) {
            return {value + " is out of range: " + rangeText(field.range), value};
        }
        values[k] = number;
    }
    if (field.range == Range::direction && values[0] == 0 && values[1] == 0 && values[2] == 0) {
        return {std::string("out of range: ") + rangeText(Range::direction), ""};
    }
    // A position's w alone says directional or positional.
    if (field.range == Range::position && values[3] != 0 && values[3] != 1) {
        return {std::string("out of range: ") + rangeText(Range::position), ""};
    }
    return {};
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
    // The page opens the lessons its list has before the link reaches here.
    if (name == "lesson") {
        return "no such lesson: the page's Lessons list names them";
    }
    return "no such name";
}

struct PendingItem {
    size_t field;
    float values[4];
};

// One item as typed, against the fields: a problem with an empty why when
// it is taken (into `good`), or what is wrong with it.
static LabLinkProblem readItem(const std::vector<Field>& fields, const std::string& item,
                               PendingItem& good) {
    for (size_t at = 0; at < item.size(); at = nextCharacter(item, at)) {
        if (isControlCharacter(item, at)) {
            return {item,
                    "holds the control character " +
                        shownAsText(item.substr(at, nextCharacter(item, at) - at)),
                    "", ""};
        }
    }
    const size_t equals = item.find('=');
    if (equals == std::string::npos) {
        return {item, "not NAME=VALUES", "", ""};
    }
    const std::string name = item.substr(0, equals);
    size_t f = 0;
    while (f < fields.size() && fields[f].name != name) {
        ++f;
    }
    if (f == fields.size()) {
        return {item, unknownNameWhy(name), "", ""};
    }
    good.field = f;
    const ValuesProblem problem = readValues(fields[f], item.substr(equals + 1), good.values);
    return {problem.why.empty() ? "" : item, problem.why, problem.value,
            problem.why.empty() ? "" : needsOf(fields[f].range)};
}

// The link's items, split on '&' first and each then taken as typed, or
// unescaped first where the link is as the address holds it.
static LabLinkReading readItems(const LabState& base, const std::string& fragment, bool escaped) {
    LabLinkReading reading{base, {}};
    const size_t first = fragment.compare(0, 1, "#") == 0 ? 1 : 0;

    LabState& state = reading.state;
    const std::vector<Field> fields = fieldsOf(state);
    std::vector<PendingItem> pending;
    size_t read = 0;  // characters of the link, '&'s among them
    for (size_t from = first; from <= fragment.size();) {
        size_t end = fragment.find('&', from);
        if (end == std::string::npos) {
            end = fragment.size();
        }
        const std::string written = fragment.substr(from, end - from);
        const std::string item = escaped ? unescaped(written) : written;
        from = end + 1;
        read += characterCount(item);
        if (read > maxLabLinkLength) {
            // The item cut in two by the limit is not read either; named
            // first, as the alert may not name them all.
            reading.problems.insert(reading.problems.begin(),
                                    {shortened(item, 40),
                                     "the link is longer than " + std::to_string(maxLabLinkLength) +
                                         " characters: the rest is not read",
                                     "", ""});
            break;
        }
        ++read;  // its '&'
        if (item.empty()) {
            continue;  // "a=1&&b=2", a trailing '&'
        }
        PendingItem good{};
        LabLinkProblem problem = readItem(fields, item, good);
        if (problem.why.empty()) {
            pending.push_back(good);
        } else {
            reading.problems.push_back(std::move(problem));
        }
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

LabLinkReading readLabLink(const std::string& fragment) {
    return readItems(labStart(), fragment, false);
}

LabLinkReading readLabLinkOnto(const LabState& base, const std::string& fragment) {
    return readItems(base, fragment, false);
}

LabLinkReading readEscapedLabLink(const std::string& fragment) {
    return readItems(labStart(), fragment, true);
}

// Where a range has a lowest or highest value, for a control's min and max:
// the spot's cutoff goes up to 180.
static void limitsOf(Range range, LabFieldDescription& d) {
    const RangeRow& row = rowOf(range);
    d.hasMin = std::isfinite(row.low);
    d.hasMax = std::isfinite(row.high);
    d.min = d.hasMin ? row.low : 0;
    d.max = !d.hasMax                   ? 0
            : std::isnan(row.alsoTaken) ? row.high
                                        : std::max(row.high, row.alsoTaken);
    d.sliderMin = row.slideLow;
    d.sliderMax = row.slideHigh;
    d.sliderStep = row.slideStep;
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

std::vector<LinkAlertPiece> linkAlert(const std::vector<LabLinkProblem>& problems) {
    std::vector<LinkAlertPiece> pieces;
    auto say = [&pieces](const std::string& text) {
        if (!pieces.empty() && !pieces.back().fromLink) {
            pieces.back().text += text;
        } else {
            pieces.push_back({text, false});
        }
    };
    auto quote = [&pieces](const std::string& text) {
        pieces.push_back({shownAsText(text), true});
    };
    if (problems.empty()) {
        return pieces;
    }
    say("Part of the link was not understood; these settings keep their start values: ");
    const size_t named = std::min(problems.size(), maxNamedLinkProblems);
    for (size_t k = 0; k < named; ++k) {
        const LabLinkProblem& problem = problems[k];
        say(k == 0 ? "" : "; ");
        quote(shortened(problem.item, maxNamedItemLength));
        say(" (");
        // The why quotes its value first, and the value is the link's.
        if (!problem.value.empty() &&
            problem.why.compare(0, problem.value.size(), problem.value) == 0) {
            quote(problem.value);
            say(problem.why.substr(problem.value.size()));
        } else {
            say(problem.why);
        }
        say(")");
    }
    if (problems.size() > named) {
        say("; and " + std::to_string(problems.size() - named) + " more");
    }
    say(".");
    return pieces;
}

std::string describeLinkProblems(const std::vector<LabLinkProblem>& problems) {
    std::string text;
    for (const LinkAlertPiece& piece : linkAlert(problems)) {
        text += piece.text;
    }
    return text;
}

std::string describeRefusedValue(const LabLinkProblem& problem) {
    if (problem.needs.empty()) {
        return problem.why;
    }
    const std::string what = problem.value.empty() ? "Not taken"
                             : problem.value == "\"\""
                                 ? "An empty value is not taken"
                                 : shownAsText(problem.value) + " is not taken";
    return what + ": it must be " + problem.needs + ".";
}
