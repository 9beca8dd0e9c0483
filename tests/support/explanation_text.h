// The explanation's words read back against the numbers they are made
// from and the state the frame was drawn with: the summary names the object,
// the colour and the term that adds most (worked out here again, and
// again from the table's own column), each factor printed is the state's
// value (the light's as glLightfv set it, the material's), each product is
// the term the equation gave and what it adds is that times the light's
// attenuation and spot; a positional light's distance, a spot's angle off
// its axis and its cutoff, a back face's reversed normal and words for
// numbers beyond a float or too small to show are there where they belong.
// Lights that are off are not listed. The text is the summary, the lines,
// the caption and the rows' lines, each line holding its row's cells.
// Shared by the tests of the words alone and of the explanations real GL
// gives.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "lab/explain.h"
#include "lab/state.h"

namespace explanation_text {

// A text read from its start: literal words, then numbers as the text
// prints them, in words where a float cannot hold them.
class Reading {
  public:
    // The text is held by reference, not copied: the string passed in must outlive the Reading, so
    // a temporary will not do.
    explicit Reading(const std::string& text) : text_(text) {}

    // Moves on only on a match. A failed call leaves the place unchanged, which is what lets
    // number() try one wording after another from the same spot.
    bool word(const std::string& words) {
        if (text_.compare(at_, words.size(), words) != 0) {
            return false;
        }
        at_ += words.size();
        return true;
    }

    // Moves on to just after the next `words`, if there are any.
    bool past(const std::string& words) {
        const size_t found = text_.find(words, at_);
        if (found == std::string::npos) {
            return false;
        }
        at_ = found + words.size();
        return true;
    }

    // The words for special values are tried before strtof. `value` may be written even when the
    // result is false, so callers use it only after true.
    bool number(float& value) {
        if (word("not a number")) {
            value = NAN;
            return true;
        }
        if (word("minus infinite")) {
            value = -INFINITY;
            return true;
        }
        if (word("infinite")) {
            value = INFINITY;
            return true;
        }
        // strtof stops at the first character that is no part of a number, and `end` tells how far
        // it got: in "0.25, 1" it reads 0.25 and the place moves on by four, to the comma.
        const char* start = text_.c_str() + at_;
        char* end = nullptr;
        value = std::strtof(start, &end);
        // Not printf's own "inf" and "nan", nor a number after a space.
        if (end == start || *start == ' ' || std::isalpha(static_cast<unsigned char>(*start))) {
            return false;
        }
        at_ += static_cast<size_t>(end - start);
        return true;
    }

    // Reads the form "(0.1, 0.2, 1)", with a space after each comma. The parts are joined by &&,
    // so a failure stops midway with the place already moved: a Reading is not used again after a
    // failed triple.
    bool triple(float* v) {
        return word("(") && number(v[0]) && word(", ") && number(v[1]) && word(", ") &&
               number(v[2]) && word(")");
    }

    // A colour level is plain digits, so a sign is refused. The range is not checked here; rows()
    // compares the levels read with those that levelOf gives.
    bool level(int& value) {
        const char* start = text_.c_str() + at_;
        char* end = nullptr;
        const long read = std::strtol(start, &end, 10);
        if (end == start || *start == '-' || *start == '+') {
            return false;
        }
        at_ += static_cast<size_t>(end - start);
        value = static_cast<int>(read);
        return true;
    }

    // Unlike triple(), no brackets and no spaces: "12,34,56", the form rgbText() writes.
    bool rgb(int* v) { return level(v[0]) && word(",") && level(v[1]) && word(",") && level(v[2]); }

    // Callers end a reading with this where the whole string must match; without it, words after
    // the last number would go unnoticed.
    bool atEnd() const { return at_ == text_.size(); }

  private:
    const std::string& text_;
    size_t at_ = 0;
};

// Whether `printed` is `value` as the text gives it: to four significant
// digits, or in words.
inline bool says(float printed, float value) {
    // NaN equals nothing, itself included, so it is settled first: it matches only NaN.
    if (std::isnan(value) || std::isnan(printed)) {
        return std::isnan(value) && std::isnan(printed);
    }
    // An infinity has to match in sign as well. It cannot go on to the tolerance below, where
    // infinity minus infinity is NaN and fails even for the right text.
    if (std::isinf(value) || std::isinf(printed)) {
        return printed == value;
    }
    // Four significant digits round by at most 5 in 10000 of the value, so 6e-4 leaves a little
    // room: 0.12345 printed as 0.1235 is off by 0.00005, and 0.000074 is allowed. The added 1e-37
    // keeps the limit above nothing when the value is 0 or close to the smallest floats.
    return std::fabs(printed - value) <= 6e-4F * std::fabs(value) + 1e-37F;
}

inline bool has(const std::string& text, const std::string& words) {
    return text.find(words) != std::string::npos;
}

// The channels of what a term adds, added up, a channel that is not a
// number counting as nothing: how the summary tells which term adds most.
inline float weightOf(const float* v) {
    // The second test for NaN is for infinities of opposite sign, whose sum is NaN though neither
    // channel is. Giving 0 keeps the comparisons of the callers meaningful. An infinity of one
    // sign stays infinite and outweighs every finite term.
    float weight = 0;
    for (int c = 0; c < 3; ++c) {
        weight += std::isnan(v[c]) ? 0 : v[c];
    }
    return std::isnan(weight) ? 0 : weight;
}

// Checks one explanation and collects what is wrong rather than stopping at the first problem. It
// keeps references to the explanation and the state, which must outlive it, and problemsOf() adds
// to the list already held, so each explanation gets a Checker of its own.
class Checker {
  public:
    Checker(const PixelExplanation& e, const LabState& state) : e_(e), state_(state) {}

    // What is wrong with `words` and `text` as the explanation, a line
    // each; empty if nothing is.
    std::vector<std::string> problemsOf(const ExplanationWords& words, const std::string& text) {
        // The parameter `text` hides the method of that name, hence `this->`. This check comes
        // before the early return below because the text must match its words even when there is
        // no table.
        this->text(words, text);
        // With no float target or only background there are no terms to compare. The later checks
        // would report each missing line and row, so this case ends here after asking for the
        // reason and an empty table.
        if (e_.noFloatTarget || e_.hit == LabHit::background) {
            expect(
                has(words.summary, e_.noFloatTarget ? "EXT_color_buffer_float" : "The background"),
                "the summary does not say why there is nothing to explain: " + words.summary);
            expect(words.rows.empty() && words.caption.empty(), "a table with nothing to show");
            return problems_;
        }
        summary(words);
        before(words);
        rows(words);
        after(words);
        return problems_;
    }

  private:
    void problem(const std::string& what) { problems_.push_back(what); }
    // The message is built by the caller before the call, whether or not the check holds, so
    // whatever it indexes must exist in both cases.
    void expect(bool holds, const std::string& what) {
        if (!holds) {
            problem(what);
        }
    }

    // Compares three channels only. Colours with a fourth value, such as a material's, can be
    // passed, but their alpha is not looked at; before() checks the vertices' alpha by itself.
    void expect3(const std::string& what, const float* printed, const float* value) {
        for (int c = 0; c < 3; ++c) {
            if (!says(printed[c], value[c])) {
                problem(what + "[" + std::to_string(c) + "] printed as " +
                        std::to_string(printed[c]) + ", is " + std::to_string(value[c]));
            }
        }
    }

    void expect1(const std::string& what, float printed, float value) {
        if (!says(printed, value)) {
            problem(what + " printed as " + std::to_string(printed) + ", is " +
                    std::to_string(value));
        }
    }

    // A cell that is a colour, read into `v`.
    bool tripleCell(const std::string& what, const std::string& cell, float* v) {
        // The whole cell has to be the triple, hence atEnd(). On false `v` may be partly filled,
        // so callers compare it only after true.
        Reading r(cell);
        if (!(r.triple(v) && r.atEnd())) {
            problem(what + " is not a colour: \"" + cell + "\"");
            return false;
        }
        return true;
    }

    // A number after `words` in `text`, or false.
    static bool numberAfter(const std::string& text, const std::string& words, float& value) {
        // Searches from the start and takes the first place where `words` stand, so they must be
        // distinctive enough not to occur earlier in the line.
        Reading r(text);
        return r.past(words) && r.number(value);
    }

    std::string rgbText() const {
        return std::to_string(e_.rgb[0]) + "," + std::to_string(e_.rgb[1]) + "," +
               std::to_string(e_.rgb[2]);
    }

    // The material the state gives the object hit.
    LabMaterial material() const {
        // A marker is no LabObject with a material in the state. Its emission is taken from the
        // explanation itself, so the emission row is only checked against that; summary() is what
        // ties the emission to the light's diffuse colour. The shininess is borrowed from the
        // figure.
        if (e_.hit == LabHit::marker) {
            LabMaterial black{};
            black.shininess = state_.material(LabObject::figure).shininess;
            std::copy(e_.emission, e_.emission + 3, black.emission);
            return black;
        }
        // Relies on the order of two enumerations: the objects in LabHit must follow each other as
        // in LabObject, two places later, so that the LabHit of value 2 is LabObject 0. Adding or
        // moving an enumerator in either breaks this without a compile error. The background never
        // gets here, since problemsOf() returns first.
        return state_.material(static_cast<LabObject>(static_cast<int>(e_.hit) - 2));
    }

    // In this and the two selectors below, k runs 0, 1, 2 for ambient, diffuse, specular, the
    // order of the `names` arrays in summary() and rows(). The three must agree, or a term is
    // compared with another's numbers.
    static const float* ofLight(const LabLight& l, int k) {
        return k == 0 ? l.ambient : k == 1 ? l.diffuse : l.specular;
    }
    static const float* ofMaterial(const LabMaterial& m, int k) {
        return k == 0 ? m.ambient : k == 1 ? m.diffuse : m.specular;
    }
    static const float* term(const LabLightTerms& l, int k) {
        return k == 0 ? l.ambient : k == 1 ? l.diffuse : l.specular;
    }
    // What every term of a light is multiplied by: attenuation 0.5 and spot 0.8 give 0.4. A spot
    // of 0 is taken apart because the attenuation can be infinite, and infinity times 0 is NaN
    // where the light in fact adds nothing.
    static float reachOf(const LabLightTerms& l) {
        return l.spot == 0 ? 0 : l.attenuation * l.spot;
    }

    // The words the summary names a term by: "its own emission", "the
    // global ambient", or "'s diffuse (GL_LIGHT0)" after the light's colour.
    static std::string namedAs(const std::string& term) {
        if (term == "emission") {
            return "mostly its own emission";
        }
        if (term == "global ambient") {
            return "mostly the global ambient";
        }
        // A light's term such as "GL_LIGHT0 diffuse" is split at its only space and turned round.
        // The two names without a light are handled above, as "global ambient" has a space too and
        // would be split wrongly.
        const size_t space = term.find(' ');
        return "'s " + term.substr(space + 1) + " (" + term.substr(0, space) + ")";
    }

    void summary(const ExplanationWords& words) {
        const std::string& s = words.summary;
        if (e_.hit == LabHit::marker) {
            expect(s.rfind("The marker of GL_LIGHT", 0) == 0 || s.rfind("A light's marker", 0) == 0,
                   "the summary does not name the marker: " + s);
            expect(has(s, "lit by its emission alone: rgb " + rgbText()),
                   "the summary does not give the marker's colour: " + s);
            // The summary may leave the light unnamed, and then this loop compares nothing. When a
            // number is given, that light's diffuse colour must be the emission, which catches a
            // marker credited to the wrong light.
            for (int i = 0; i < labLightCount; ++i) {
                if (has(s, "GL_LIGHT" + std::to_string(i))) {
                    float d[3];
                    std::copy(state_.lights[i].diffuse, state_.lights[i].diffuse + 3, d);
                    expect3("the marker's light's colour", d, e_.emission);
                }
            }
            return;
        }
        const std::string start =
            std::string("The ") + labHitName(e_.hit) +
            (e_.perVertex ? ", lit per vertex: rgb " : ", lit per pixel: rgb ") + rgbText();
        expect(s.rfind(start, 0) == 0, "the summary does not start \"" + start + "\": " + s);
        // The term that adds most, worked out here from the terms.
        std::string largest;
        // Starts at 0 with a strict comparison: a term that adds nothing, or less than nothing, is
        // never the largest, and of equal terms the first considered wins. If none is above 0,
        // `largest` stays empty and the summary has to say that nothing lights the object.
        float most = 0;
        auto consider = [&](const std::string& name, const float* added) {
            if (weightOf(added) > most) {
                most = weightOf(added);
                largest = name;
            }
        };
        consider("emission", e_.emission);
        consider("global ambient", e_.globalAmbient);
        const char* const names[3] = {"ambient", "diffuse", "specular"};
        for (int i = 0; i < labLightCount; ++i) {
            const LabLightTerms& l = e_.lights[i];
            // `l.on` stands in the loop's condition, so a light that is off contributes no
            // candidate, whatever its terms hold.
            for (int k = 0; k < 3 && l.on; ++k) {
                float added[3];
                for (int c = 0; c < 3; ++c) {
                    added[c] = l.spot == 0 ? 0 : l.attenuation * l.spot * term(l, k)[c];
                }
                consider("GL_LIGHT" + std::to_string(i) + " " + names[k], added);
            }
        }
        if (largest.empty()) {
            expect(has(s, "nothing lights it"), "nothing adds to the colour, and the summary " +
                                                    std::string("does not say so: ") + s);
        } else {
            expect(has(s, namedAs(largest)),
                   "the summary does not name " + largest + ", which adds most: " + s);
        }
        // The table's own largest, from its column of what each term adds.
        std::string tableLargest;
        // The column holds printed, rounded numbers, while the search above used the full floats.
        // A reader compares what is printed, so the summary has to agree with this search as well.
        float tableMost = 0;
        for (const ExplanationRow& row : words.rows) {
            float added[3];
            Reading r(row.cells.back().text);
            // Only rows of five cells have a column of what is added. The row of a light's reach
            // has two, and its last cell is a multiplier, not a colour, so it must not compete.
            if (row.cells.size() == 5 && r.triple(added) && weightOf(added) > tableMost) {
                tableMost = weightOf(added);
                tableLargest = row.term;
            }
        }
        if (!tableLargest.empty()) {
            expect(
                has(s, namedAs(tableLargest)),
                "the summary names another than the table's largest, " + tableLargest + ": " + s);
        }
    }

    // The lines have a fixed order: for lighting per vertex an introduction, a line for each
    // vertex and one on the shading, then in either case the point. `at` is the line expected
    // next, and every branch has to leave it on the right one for the checks that follow.
    void before(const ExplanationWords& words) {
        size_t at = 0;
        const std::vector<std::string>& lines = words.before;
        if (e_.perVertex) {
            ++at;  // what lighting per vertex is
            // Two vertices mean a line, whose vertices are called ends; otherwise they are
            // corners. The names count from 1 while the arrays count from 0, so "corner 3" is
            // vertexColors[2].
            const bool edge = e_.vertexCount == 2;
            for (int v = 0; v < e_.vertexCount; ++v, ++at) {
                const std::string name = (edge ? "end " : "corner ") + std::to_string(v + 1);
                float rgb[3];
                float alpha = 0;
                if (at >= lines.size()) {
                    problem("no line for " + name);
                    return;
                }
                // A line that does not parse is reported and passed over: `continue` still
                // advances `at`, so the next vertex is compared with its own line. Only a line
                // that is not there at all ends the method.
                Reading r(lines[at]);
                if (!(r.word(name + ": rgb ") && r.triple(rgb) && r.word(", alpha ") &&
                      r.number(alpha) && r.atEnd())) {
                    problem("not the line of " + name + ": " + lines[at]);
                    continue;
                }
                expect3(name, rgb, e_.vertexColors[v]);
                expect1(name + " alpha", alpha, e_.vertexColors[v][3]);
            }
            const char* blend = !e_.flatShading ? "Smooth shading blends"
                                : edge          ? "Flat shading lights both ends"
                                                : "Flat shading blends nothing";
            // The line must begin with the right words and end in the pixel's colour. The 6 is the
            // length of ": rgb ", so for "12,34,56" the last 14 characters are compared. The
            // subtraction cannot go below zero: the shortest opening has 21 characters, levels of
            // three digits need 17, and the && tests the opening first.
            expect(at < lines.size() && lines[at].rfind(blend, 0) == 0 &&
                       lines[at].size() > rgbText().size() &&
                       lines[at].compare(lines[at].size() - rgbText().size() - 6, std::string::npos,
                                         ": rgb " + rgbText()) == 0,
                   std::string("no line that says \"") + blend + "\" and gives the colour");
            // Flat shading takes a triangle's colour from its last vertex, GL's default
            // convention, so the line must name corner 3. A line's two ends are left out, as their
            // sentence is another.
            if (e_.flatShading && !edge && at < lines.size()) {
                expect(has(lines[at], "(corner 3)"),
                       "flat shading does not name the provoking corner, the last");
            }
            ++at;
        }
        if (at >= lines.size()) {
            problem("no line of the point");
            return;
        }
        const std::string& point = lines[at];
        float eye[3];
        float normal[3];
        // Only the start of the line is read, without atEnd(), because words about the face may
        // follow the normal; those are searched for below.
        Reading r(point);
        if (!(r.word("The point: ") && r.triple(eye) &&
              r.word(" in eye coordinates, its normal ") && r.triple(normal))) {
            problem("not the line of the point: " + point);
        } else {
            expect3("eye", eye, e_.eye);
            expect3("normal", normal, e_.normal);
        }
        const bool reversed = has(point, "back face: lit with its normal reversed");
        // Compared for equality, not just presence, so both mistakes are caught: a reversed normal
        // left unsaid, and one claimed where the face is not lit that way.
        expect(reversed == (e_.face == LabFace::backReversed),
               reversed ? "a front face said to be lit with its normal reversed"
                        : "a back face lit with its normal reversed, and not said");
        expect(has(point, "back face, lit as the front") == (e_.face == LabFace::backLitAsFront),
               "a back face lit as the front, said wrong: " + point);
        expect(at + 1 == lines.size(), "lines before the table that say nothing of the numbers");
    }

    // Walks the table in its fixed order: emission, global ambient, then for each light that is on
    // its reach and its three terms, and last the sum. Six columns are the term's name and five
    // cells: light, material, factor, product and what is added, at indices 0 to 4.
    void rows(const ExplanationWords& words) {
        expect(words.columns.size() == 6 && words.columns[0] == "Term",
               "the table's header is not its six columns");
        const LabMaterial m = material();
        size_t at = 0;
        // Advances `at` only when the term matches. A row left out is therefore reported once and
        // the one standing in its place can still meet its own term, while an unexpected extra row
        // holds up all that follow. The pointer returned points into `words.rows`.
        auto next = [&](const std::string& term) -> const ExplanationRow* {
            if (at >= words.rows.size() || words.rows[at].term != term) {
                problem("no row " + term + " where it belongs" +
                        (at < words.rows.size() ? ", but " + words.rows[at].term : ""));
                return nullptr;
            }
            return &words.rows[at++];
        };
        float v[3];
        if (const ExplanationRow* row = next("emission")) {
            if (tripleCell("the emission's material", row->cells[1].text, v)) {
                expect3("the emission's material", v, m.emission);
            }
            // The emission and the global ambient come from no light, so no attenuation or spot
            // applies: with a reach of 1 what they add equals their product.
            productAndAdded("emission", *row, e_.emission, 1);
        }
        if (const ExplanationRow* row = next("global ambient")) {
            if (tripleCell("the light model's ambient", row->cells[0].text, v)) {
                expect3("the light model's ambient", v, state_.lightModel.ambient);
            }
            if (tripleCell("the global ambient's material", row->cells[1].text, v)) {
                expect3("the global ambient's material", v, m.ambient);
            }
            productAndAdded("global ambient", *row, e_.globalAmbient, 1);
        }
        const char* const names[3] = {"ambient", "diffuse", "specular"};
        // A marker is lit by its emission alone, so no light's rows are expected and the sum
        // follows the global ambient directly.
        for (int i = 0; i < labLightCount && e_.hit != LabHit::marker; ++i) {
            const LabLightTerms& l = e_.lights[i];
            const LabLight& set = state_.lights[i];
            const std::string name = "GL_LIGHT" + std::to_string(i);
            if (!l.on) {
                // The whole table is searched, not only the next row, since a row of a light that
                // is off is wrong wherever it stands. `at` stays where it is, for the next light.
                for (const ExplanationRow& row : words.rows) {
                    expect(row.term.rfind(name, 0) != 0, name + " is off and listed");
                }
                continue;
            }
            // Only the start of this row's name is fixed, so it is matched by prefix instead of by
            // next(). If it is missing, `at` is kept and the light's three terms are still
            // checked.
            if (at < words.rows.size() && words.rows[at].term.rfind(name + ", the ", 0) == 0) {
                reach(words.rows[at++], l, set, name);
            } else {
                problem("no row of how much of " + name + " reaches the point");
            }
            for (int k = 0; k < 3; ++k) {
                const std::string termName = name + " " + names[k];
                const ExplanationRow* row = next(termName);
                if (row == nullptr) {
                    continue;
                }
                if (tripleCell(termName + "'s light", row->cells[0].text, v)) {
                    expect3(termName + "'s light", v, ofLight(set, k));
                }
                if (tripleCell(termName + "'s material", row->cells[1].text, v)) {
                    expect3(termName + "'s material", v, ofMaterial(m, k));
                }
                const std::string& factor = row->cells[2].text;
                float n = 0;
                // The factor cell differs by term. The ambient's is not checked, the diffuse's is
                // searched for N.L and may say more, and the specular's is read from end to end,
                // but only when N.L is above 0: a light behind the surface gives no highlight to
                // explain.
                if (k == 1) {
                    if (!numberAfter(factor, "N.L ", n)) {
                        problem(termName + " does not give N.L: " + factor);
                    } else {
                        expect1(termName + "'s N.L", n, l.normalDotLight);
                    }
                } else if (k == 2 && l.normalDotLight > 0) {
                    float shininess = 0;
                    float highlight = 0;
                    Reading r(factor);
                    if (!(r.word("N.H ") && r.number(n) && r.word(" to the shininess ") &&
                          r.number(shininess) && r.word(": ") && r.number(highlight) &&
                          r.atEnd())) {
                        problem(termName +
                                " does not give N.H, the shininess and the highlight: " + factor);
                    } else {
                        expect1(termName + "'s N.H", n, l.normalDotHalf);
                        expect1(termName + "'s shininess", shininess, m.shininess);
                        expect1(termName + "'s highlight", highlight, l.highlight);
                    }
                }
                productAndAdded(termName, *row, term(l, k), reachOf(l));
            }
        }
        const ExplanationRow* sum = next("sum");
        if (sum == nullptr) {
            return;
        }
        // Compares addresses, so the sum must be the very last row and not merely a row of that
        // name.
        expect(sum == &words.rows.back(), "rows after the sum");
        int printed[3];
        Reading r(sum->cells[0].text);
        if (!(r.triple(v) && r.word(", clamped to 0 to 1: rgb ") && r.rgb(printed) && r.atEnd())) {
            problem("not the sum, clamped: " + sum->cells[0].text);
            return;
        }
        expect3("sum", v, e_.sum);
        // The levels are whole numbers, so they must agree exactly, without the tolerance given to
        // the floats of the sum.
        for (int c = 0; c < 3; ++c) {
            expect(printed[c] == levelOf(e_.sum[c]), "the sum clamped is not its levels");
        }
    }

    // Checks the last two columns for one term. The product is compared as the equation gave it,
    // before attenuation and spot; the added colour is worked out here from it, so a product of
    // 0.5 at a reach of 0.4 must be shown to add 0.2.
    void productAndAdded(const std::string& name, const ExplanationRow& row, const float* product,
                         float reach) {
        float v[3];
        if (row.cells.size() != 5) {
            problem(name + " has not the table's five cells");
            return;
        }
        if (tripleCell(name + "'s product", row.cells[3].text, v)) {
            expect3(name + "'s product", v, product);
        }
        if (tripleCell("what " + name + " adds", row.cells[4].text, v)) {
            float added[3];
            for (int c = 0; c < 3; ++c) {
                // A reach of 0 gives 0 without multiplying, as in reachOf(): an infinite product
                // times 0 would be NaN and no longer match a printed 0.
                added[c] = reach == 0 ? 0 : reach * product[c];
            }
            expect3("what " + name + " adds", v, added);
        }
    }

    // The row has two cells, a sentence on how the light gets to the point and the multiplier that
    // follows from it. The sentence depends on the kind of light, so the checks go from
    // directional to positional to spot and return as soon as the rest does not apply.
    void reach(const ExplanationRow& row, const LabLightTerms& l, const LabLight& set,
               const std::string& name) {
        if (row.cells.size() != 2) {
            problem(name + "'s reach has not its two cells");
            return;
        }
        const std::string& words = row.cells[0].text;
        float v = 0;
        Reading r(row.cells[1].text);
        // word() compares bytes, and the multiplication sign is more than one byte in UTF-8. This
        // source and the one that writes the text must share an encoding, or the cell never
        // matches; the same holds for the degree sign below.
        if (!(r.word("× ") && r.number(v) && r.atEnd())) {
            problem(name + "'s reach does not end in what it multiplies by: " + row.cells[1].text);
        } else {
            expect1(name + "'s reach", v, reachOf(l));
        }
        // A fourth coordinate of 0 makes the position a direction. Such a light has no distance to
        // fall off over and no cone, so nothing below applies.
        if (set.position[3] == 0) {
            expect(has(words, "a directional light"), name + " is directional and not said so");
            return;
        }
        if (!numberAfter(words, "attenuation ", v)) {
            problem(name + "'s attenuation is not given: " + words);
        } else {
            expect1(name + "'s attenuation", v, l.attenuation);
        }
        if (!numberAfter(words, "at distance ", v)) {
            problem(name + "'s distance is not given: " + words);
        } else {
            expect1(name + "'s distance", v, l.distance);
        }
        // With all three factors 0 the divisor is 0 at every distance and the attenuation
        // infinite. The sentence must say so exactly then; one factor above 0 is enough to forbid
        // the words.
        const bool noFallOff = set.constantAttenuation == 0 && set.linearAttenuation == 0 &&
                               set.quadraticAttenuation == 0;
        expect(has(words, "every attenuation factor is 0") == noFallOff,
               name + ": every attenuation factor 0, said wrong: " + words);
        // The semicolon is part of what is searched for, so that the number after the spot's own
        // clause is taken and not another use of the word earlier in the sentence.
        if (!numberAfter(words, "; spot ", v)) {
            problem(name + "'s spot is not given: " + words);
        } else {
            expect1(name + "'s spot", v, l.spot);
        }
        // 180 is GL's value for a light that shines in all directions. There is no axis to measure
        // from, so the sentence gives no angle and the method ends.
        if (set.spotCutoff == 180) {
            expect(has(words, "no cone (cutoff 180)"), name + " has no cone and not said so");
            return;
        }
        // `alongAxis` is used as the cosine of the angle, so 0.5 gives 60 degrees. Rounding can
        // leave a cosine just beyond 1 or -1, where acos returns NaN and no printed angle would
        // ever match; the clamp prevents that.
        const float angle = std::acos(std::clamp(l.alongAxis, -1.0F, 1.0F)) * 180 / 3.14159265F;
        float cutoff = 0;
        Reading off(words);
        // Reads a form like "; spot 0.8: 25° off its axis". Both numbers go into `v`, the second
        // over the first, so after success it holds the angle.
        if (!(off.past("; spot ") && off.number(v) && off.word(": ") && off.number(v) &&
              off.word("° off its axis"))) {
            problem(name + "'s angle off its axis is not given: " + words);
        } else {
            // The angle has a wider tolerance than says() gives, 0.04 at 30 degrees. Near the axis
            // acos is steep, and a tiny rounding of the cosine moves the angle visibly, so a
            // relative limit alone would fail close to 0.
            expect(std::fabs(v - angle) <= 0.01F + 1e-3F * angle,
                   name + "'s angle off its axis printed as " + std::to_string(v) + ", is " +
                       std::to_string(angle));
        }
        if (!numberAfter(words, "its cutoff of ", cutoff)) {
            problem(name + "'s cutoff is not given: " + words);
        } else {
            expect1(name + "'s cutoff", cutoff, set.spotCutoff);
        }
        // A spot of 0 does not prove the point is outside: with a cutoff of 90 and an exponent of
        // 128, the factor at 85 degrees is too small for a float. The angle is therefore tested
        // too, and the 0.01 keeps a point on the edge, where rounding decides, from being judged.
        if (l.spot == 0 && angle >= set.spotCutoff + 0.01F) {
            expect(has(words, "outside its cutoff") && has(words, "does not reach it"),
                   name + " is outside its cone and not said so: " + words);
        }
        if (l.spot > 0) {
            expect(has(words, "inside its cutoff"), name + " is inside its cone and not said so");
        }
    }

    // Every number of the terms that is beyond a float, or vanishing, has
    // its words after the table; and none that is not.
    void after(const ExplanationWords& words) {
        // NaN counts as not finite, so it calls for the "Infinite: " note as well. `tiny` matters
        // only for being empty or not. A plain 0 is not vanishing: 5e-7 needs the note, 0 and 2e-6
        // do not.
        bool notFinite = false;
        std::vector<float> tiny;
        // Looks at `n` floats from `v`, so a single number is passed by its address with 1.
        auto look = [&](const float* v, int n) {
            for (int c = 0; c < n; ++c) {
                notFinite = notFinite || !std::isfinite(v[c]);
                if (std::isfinite(v[c]) && v[c] != 0 && std::fabs(v[c]) < 1e-6F) {
                    tiny.push_back(v[c]);
                }
            }
        };
        look(e_.emission, 3);
        look(e_.globalAmbient, 3);
        look(e_.sum, 3);
        for (const LabLightTerms& l : e_.lights) {
            // The same lights as the table lists. Looking at one that is off would demand a note
            // on numbers the reader cannot find anywhere.
            if (l.on && e_.hit != LabHit::marker) {
                look(&l.attenuation, 1);
                look(l.ambient, 3);
                look(l.diffuse, 3);
                look(&l.highlight, 1);
                look(l.specular, 3);
            }
        }
        std::string notes;
        for (const std::string& line : words.after) {
            notes += line + "\n";
        }
        // Both notes are compared for equality, so an unneeded note fails just as a missing one
        // does.
        expect(has(notes, "Infinite: ") == notFinite,
               notFinite ? "numbers beyond a float, and no words for them"
                         : "words for infinite numbers where there are none");
        expect(has(notes, "Vanishing: ") == !tiny.empty(),
               tiny.empty() ? "words for vanishing numbers where there are none"
                            : "vanishing numbers, and no words for them");
    }

    // The text: the summary, the lines, the caption and the rows' lines,
    // each holding its row's cells in order, and the notes.
    void text(const ExplanationWords& words, const std::string& text) {
        // The expected text is rebuilt from the words and compared as a whole at the end, so an
        // extra blank line or a changed order is a problem too. An empty caption adds no line at
        // all, not an empty one.
        std::string expected = words.summary + "\n";
        for (const std::string& line : words.before) {
            expected += line + "\n";
        }
        if (!words.caption.empty()) {
            expected += words.caption + ":\n";
        }
        for (const ExplanationRow& row : words.rows) {
            expected += row.line + "\n";
            // Each search starts after the cell found before, which enforces the order and stops
            // one number from serving two cells. A cell not found leaves `at` in place, so the
            // remaining cells are still looked for. An empty cell is found at once and asks
            // nothing of the line.
            size_t at = 0;
            for (const ExplanationCell& cell : row.cells) {
                const size_t found = row.line.find(cell.text, at);
                expect(found != std::string::npos,
                       "the line of " + row.term + " does not hold \"" + cell.text + "\" in order");
                at = found == std::string::npos ? at : found + cell.text.size();
            }
            expect(row.line.rfind(row.term + ": ", 0) == 0,
                   "the line of " + row.term + " does not start with it");
        }
        for (const std::string& line : words.after) {
            expected += line + "\n";
        }
        expect(text == expected, "the text is not the words line by line");
    }

    const PixelExplanation& e_;
    const LabState& state_;
    std::vector<std::string> problems_;
};

// Every problem of the explanation's own words and text, one a line; ""
// if none.
inline std::string problemsOfText(const PixelExplanation& e, const LabState& state) {
    std::string all;
    // The words and the text come from two separate calls on the same explanation, which is how a
    // difference between them shows. The Checker and both arguments are temporaries, gone before
    // the loop's body runs; problemsOf() returns its list by value, so the loop has its own copy.
    // A reference to the member would dangle here.
    for (const std::string& p :
         Checker(e, state).problemsOf(explanationWords(e), describeExplanation(e))) {
        all += p + "\n";
    }
    return all;
}

}  // namespace explanation_text
