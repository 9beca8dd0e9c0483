#include "mesh/line_sides.h"

#include <algorithm>
#include <cstddef>

std::vector<uint32_t> eachSideOnce(const std::vector<uint32_t>& lines) {
    std::vector<uint32_t> kept;
    if (lines.size() < 2) {
        return kept;
    }
    const size_t lineCount = lines.size() / 2;
    // The sides met so far, by their lower end: each vertex's higher ends,
    // side by side in one array. A vertex has a few sides, so looking
    // through its own is quick, and nothing is allocated a side.
    const uint32_t vertexCount = *std::max_element(lines.begin(), lines.end()) + 1;
    std::vector<uint32_t> first(vertexCount + 1, 0);  // where each vertex's sides start
    for (size_t k = 0; k < lineCount; ++k) {
        ++first[std::min(lines[2 * k], lines[2 * k + 1]) + 1];
    }
    for (uint32_t v = 0; v < vertexCount; ++v) {
        first[v + 1] += first[v];
    }
    std::vector<uint32_t> end(first.begin(), first.end() - 1);  // past each one's last side met
    std::vector<uint32_t> higherEnds(lineCount);
    kept.reserve(lines.size());
    for (size_t k = 0; k < lineCount; ++k) {
        const uint32_t from = lines[2 * k];
        const uint32_t to = lines[2 * k + 1];
        const uint32_t low = std::min(from, to);
        const uint32_t high = std::max(from, to);
        const auto met = higherEnds.begin() + first[low];
        const auto metEnd = higherEnds.begin() + end[low];
        if (std::find(met, metEnd, high) != metEnd) {
            continue;  // drawn already, one way round or the other
        }
        higherEnds[end[low]++] = high;
        kept.push_back(from);
        kept.push_back(to);
    }
    return kept;
}
