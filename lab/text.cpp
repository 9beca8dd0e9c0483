#include "lab/text.h"

#include <cstdio>
#include <cstdlib>

// The fewest significant digits that read back as the same float, in
// %g's form, which takes an exponent as soon as it saves digits ("9e+01").
static std::string shortestInExponentForm(float value) {
    char text[32] = "";
    for (int digits = 1; digits <= 9; ++digits) {
        snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (strtof(text, nullptr) == value) {
            break;
        }
    }
    // "1e+07" and "1e-07" as "1e7" and "1e-7": no '+' to be taken for a
    // space by a reader of addresses, no zeros that say nothing.
    std::string written = text;
    const size_t e = written.find('e');
    if (e != std::string::npos) {
        size_t digit = e + 1;
        if (written[digit] == '+') {
            written.erase(digit, 1);
        } else if (written[digit] == '-') {
            ++digit;
        }
        while (digit + 1 < written.size() && written[digit] == '0') {
            written.erase(digit, 1);
        }
    }
    return written;
}

// The fewest decimals after the point that read back as the same float;
// empty if none up to 12 do.
static std::string shortestInPlainForm(float value) {
    char text[64] = "";
    for (int decimals = 0; decimals <= 12; ++decimals) {
        snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        if (strtof(text, nullptr) == value) {
            return text;
        }
    }
    return "";
}

std::string shortestDecimal(float value) {
    const std::string exponent = shortestInExponentForm(value);
    const std::string plain = shortestInPlainForm(value);
    return !plain.empty() && plain.size() <= exponent.size() ? plain : exponent;
}

std::string jsonString(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (c == '\n') {
            json += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

std::string jsonNumbers(const float* values, int count) {
    std::string json = "[";
    for (int k = 0; k < count; ++k) {
        json += (k == 0 ? "" : ",") + shortestDecimal(values[k]);
    }
    return json + "]";
}
