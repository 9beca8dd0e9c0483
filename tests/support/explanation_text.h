// The explanation's words read back against the numbers they are made
// from: every line of describeExplanation parsed, each number it prints
// held to the term its words name (of the light its words name), and every
// line accounted for. Lights that are off are not listed, each light that
// is on is, once, in order; the sum's clamp is said and its colour is the
// sum's; per vertex, each corner's colour is that corner's. Shared by the
// tests of the text alone and of the explanations real GL gives.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "lab/explain.h"

namespace explanation_text {

// A line read from its start: literal words, then numbers as the text
// prints them, in words where a float cannot hold them.
class Reading {
  public:
    explicit Reading(const std::string& line) : line_(line) {}

    bool word(const std::string& words) {
        if (line_.compare(at_, words.size(), words) != 0) {
            return false;
        }
        at_ += words.size();
        return true;
    }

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
        const char* start = line_.c_str() + at_;
        char* end = nullptr;
        value = std::strtof(start, &end);
        // Not printf's own "inf" and "nan", nor a number after a space.
        if (end == start || *start == ' ' || std::isalpha(static_cast<unsigned char>(*start))) {
            return false;
        }
        at_ += static_cast<size_t>(end - start);
        return true;
    }

    bool triple(float* v) {
        return word("(") && number(v[0]) && word(", ") && number(v[1]) && word(", ") &&
               number(v[2]) && word(")");
    }

    bool level(int& value) {
        const char* start = line_.c_str() + at_;
        char* end = nullptr;
        const long read = std::strtol(start, &end, 10);
        if (end == start || *start == '-' || *start == '+') {
            return false;
        }
        at_ += static_cast<size_t>(end - start);
        value = static_cast<int>(read);
        return true;
    }

    bool rgb(int* v) { return level(v[0]) && word(",") && level(v[1]) && word(",") && level(v[2]); }

    bool atEnd() const { return at_ == line_.size(); }

    // The rest of the line, for a line with words only after its numbers.
    std::string rest() const { return line_.substr(at_); }

  private:
    const std::string& line_;
    size_t at_ = 0;
};

// Whether `printed` is `value` as the text gives it: to four significant
// digits, or in words.
inline bool says(float printed, float value) {
    if (std::isnan(value) || std::isnan(printed)) {
        return std::isnan(value) && std::isnan(printed);
    }
    if (std::isinf(value) || std::isinf(printed)) {
        return printed == value;
    }
    return std::fabs(printed - value) <= 6e-4F * std::fabs(value) + 1e-37F;
}

class Checker {
  public:
    explicit Checker(const PixelExplanation& e) : e_(e) {}

    // What is wrong with `text` as the words of the explanation, a line
    // each; empty if nothing is.
    std::vector<std::string> problemsOf(const std::string& text) {
        std::istringstream lines(text);
        std::string line;
        std::vector<std::string> all;
        if (e_.noFloatTarget || e_.hit == LabHit::background) {
            return problems_;  // a sentence of its own, with no numbers
        }
        while (std::getline(lines, line)) {
            all.push_back(line);
        }
        size_t at = 0;
        if (e_.perVertex) {
            vertices(all, at);
            expectLine(all, at, "", "the blank line between the vertices and the point");
            expectLine(all, at, "At this point itself, as lighting per pixel would work it out:",
                       "the heading of the point's terms");
        }
        terms(all, at);
        for (; at < all.size(); ++at) {
            problem("a line that says nothing of the numbers: " + all[at]);
        }
        return problems_;
    }

  private:
    void problem(const std::string& what) { problems_.push_back(what); }

    void expectLine(const std::vector<std::string>& all, size_t& at, const std::string& line,
                    const std::string& what) {
        if (at >= all.size() || all[at] != line) {
            problem("no " + what + " where it belongs");
            return;
        }
        ++at;
    }

    void expect3(const char* what, const float* printed, const float* value) {
        for (int c = 0; c < 3; ++c) {
            if (!says(printed[c], value[c])) {
                problem(std::string(what) + "[" + std::to_string(c) + "] printed as " +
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

    void expectRgb(const char* what, const int* printed, const int* levels) {
        for (int c = 0; c < 3; ++c) {
            if (printed[c] != levels[c]) {
                problem(std::string(what) + " rgb[" + std::to_string(c) + "] printed as " +
                        std::to_string(printed[c]) + ", is " + std::to_string(levels[c]));
            }
        }
    }

    void vertices(const std::vector<std::string>& all, size_t& at) {
        const bool edge = e_.vertexCount == 2;
        if (at >= all.size() ||
            all[at].rfind(std::string("The ") + labHitName(e_.hit) + ", lit per vertex", 0) != 0) {
            problem("the first line does not name the " + std::string(labHitName(e_.hit)));
        }
        ++at;
        for (int v = 0; v < e_.vertexCount; ++v, ++at) {
            float rgba[4];
            const std::string name = (edge ? "end " : "corner ") + std::to_string(v + 1);
            if (at >= all.size()) {
                problem("no line for " + name);
                return;
            }
            Reading r(all[at]);
            if (!(r.word(name + ": rgba ") && r.triple(rgba) && r.word(", ") && r.number(rgba[3]) &&
                  r.atEnd())) {
                problem("not the line of " + name + ": " + all[at]);
                continue;
            }
            expect3(name.c_str(), rgba, e_.vertexColors[v]);
            expect1(name + " alpha", rgba[3], e_.vertexColors[v][3]);
        }
        if (at >= all.size()) {
            problem("no line for the colour the vertices give");
            return;
        }
        const std::string& line = all[at++];
        const char* says = !e_.flatShading ? "Smooth shading blends"
                           : edge          ? "Flat shading lights both ends"
                                           : "Flat shading blends nothing";
        const size_t rgbAt = line.rfind(": rgb ");
        int printed[3];
        const std::string tail = rgbAt == std::string::npos ? "" : line.substr(rgbAt + 6);
        Reading r(tail);
        if (line.rfind(says, 0) != 0 || rgbAt == std::string::npos || !r.rgb(printed) ||
            !r.atEnd()) {
            problem(std::string("not the line that says \"") + says + "\": " + line);
            return;
        }
        if (e_.flatShading && !edge && line.find("(corner 3)") == std::string::npos) {
            problem("flat shading does not name the provoking corner, the last");
        }
        expectRgb("the vertices' colour", printed, e_.rgb);
    }

    void terms(const std::vector<std::string>& all, size_t& at) {
        auto next = [&]() -> const std::string* {
            if (at >= all.size()) {
                problem("the text ends before the sum");
                return nullptr;
            }
            return &all[at++];
        };
        const std::string* line = next();
        if (line == nullptr) {
            return;
        }
        {
            float eye[3];
            float normal[3];
            Reading r(*line);
            if (!(r.word(std::string("The ") + labHitName(e_.hit) + " at ") && r.triple(eye) &&
                  r.word(" in eye coordinates, its normal ") && r.triple(normal) && r.atEnd())) {
                problem("not the line of the point: " + *line);
            } else {
                expect3("eye", eye, e_.eye);
                expect3("normal", normal, e_.normal);
            }
        }
        for (const auto& [name, value] :
             {std::pair<const char*, const float*>{"emission ", e_.emission},
              {"global ambient ", e_.globalAmbient}}) {
            if ((line = next()) == nullptr) {
                return;
            }
            float printed[3];
            Reading r(*line);
            if (!(r.word(name) && r.triple(printed) && r.atEnd())) {
                problem(std::string("not the line of ") + name + ": " + *line);
            } else {
                expect3(name, printed, value);
            }
        }
        // The lights, as many as the text lists, each by its own number.
        int listed = -1;
        while (at < all.size() && all[at].rfind("GL_LIGHT", 0) == 0) {
            light(all, at, listed);
        }
        for (int i = listed + 1; i < labLightCount; ++i) {
            if (e_.lights[i].on) {
                problem("GL_LIGHT" + std::to_string(i) + " is on and not listed");
            }
        }
        if ((line = next()) == nullptr) {
            return;
        }
        float sum[3];
        int printed[3];
        Reading r(*line);
        if (!(r.word("sum, emission + global ambient + each light's attenuation * spot * "
                     "(ambient + diffuse + specular): ") &&
              r.triple(sum) && r.word(", clamped to 0 to 1: rgb ") && r.rgb(printed) &&
              r.atEnd())) {
            problem("not the line of the sum, clamped: " + *line);
            return;
        }
        expect3("sum", sum, e_.sum);
        int levels[3];
        bool notFinite = false;
        for (int c = 0; c < 3; ++c) {
            levels[c] = levelOf(e_.sum[c]);
            notFinite = notFinite || !std::isfinite(e_.sum[c]);
        }
        expectRgb("the sum clamped", printed, levels);
        // Said in words where a float no longer holds a number.
        if (at < all.size() && all[at].rfind("Some of these numbers are more than", 0) == 0) {
            ++at;
        } else if (notFinite) {
            problem("the sum is beyond a float, and the text does not say so");
        }
    }

    void light(const std::vector<std::string>& all, size_t& at, int& listed) {
        int i = -1;
        float attenuation = 0;
        float spot = 0;
        {
            Reading r(all[at++]);
            if (!(r.word("GL_LIGHT") && r.level(i) && r.word(": attenuation ") &&
                  r.number(attenuation) && r.word(", spot ") && r.number(spot) && r.atEnd()) ||
                i >= labLightCount) {
                problem("not the line of a light: " + all[at - 1]);
                return;
            }
        }
        const std::string name = "GL_LIGHT" + std::to_string(i);
        if (i <= listed) {
            problem(name + " listed out of order, or twice");
        }
        for (int k = listed + 1; k < i; ++k) {
            if (e_.lights[k].on) {
                problem("GL_LIGHT" + std::to_string(k) + " is on and not listed");
            }
        }
        listed = std::max(listed, i);
        const LabLightTerms& l = e_.lights[i];
        if (!l.on) {
            problem(name + " is off and listed");
        }
        expect1(name + " attenuation", attenuation, l.attenuation);
        expect1(name + " spot", spot, l.spot);
        float v[3];
        float one = 0;
        float two = 0;
        auto lineOf = [&]() -> Reading* {
            if (at >= all.size()) {
                problem(name + "'s lines end early");
                return nullptr;
            }
            reading_ = std::make_unique<Reading>(all[at++]);
            return reading_.get();
        };
        Reading* r = lineOf();
        if (r == nullptr) {
            return;
        }
        if (!(r->word("  ambient ") && r->triple(v) && r->atEnd())) {
            problem(name + ": not the line of its ambient: " + all[at - 1]);
        } else {
            expect3((name + " ambient").c_str(), v, l.ambient);
        }
        if ((r = lineOf()) == nullptr) {
            return;
        }
        if (!(r->word("  diffuse ") && r->triple(v) && r->word(", N.L ") && r->number(one) &&
              r->atEnd())) {
            problem(name + ": not the line of its diffuse: " + all[at - 1]);
        } else {
            expect3((name + " diffuse").c_str(), v, l.diffuse);
            expect1(name + " N.L", one, l.normalDotLight);
        }
        if ((r = lineOf()) == nullptr) {
            return;
        }
        if (!(r->word("  specular ") && r->triple(v) && r->word(", N.H ") && r->number(one) &&
              r->word(", to the shininess ") && r->number(two) && r->atEnd())) {
            problem(name + ": not the line of its specular: " + all[at - 1]);
        } else {
            expect3((name + " specular").c_str(), v, l.specular);
            expect1(name + " N.H", one, l.normalDotHalf);
            expect1(name + " N.H to the shininess", two, l.highlight);
        }
    }

    const PixelExplanation& e_;
    std::vector<std::string> problems_;
    std::unique_ptr<Reading> reading_;
};

// Every problem of the explanation's own text, one a line; "" if none.
inline std::string problemsOfText(const PixelExplanation& e) {
    std::string all;
    for (const std::string& p : Checker(e).problemsOf(describeExplanation(e))) {
        all += p + "\n";
    }
    return all;
}

}  // namespace explanation_text
