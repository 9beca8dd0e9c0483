// The lab's text helpers: numbers as the link, the code pane and the
// explanation write them, and JSON for what the program hands the page.
#pragma once

#include <string>

// A number as the link and the code pane write it: the shortest decimal
// that reads back as the same float ("0.2", "90", "1e-7").
std::string shortestDecimal(float value);

// `text` as a JSON string, for what the program hands the page: quotes and
// backslashes escaped, and every control character, line breaks among them.
std::string jsonString(const std::string& text);

// `count` numbers as a JSON array, each as shortestDecimal writes it.
std::string jsonNumbers(const float* values, int count);
