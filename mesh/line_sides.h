// A mesh's lines with each side drawn once. In line mode GL draws every
// polygon's own sides, so that a side two neighbours share is drawn twice,
// once each way round (their corners run the same way about their faces).
// Where a line's colour is its ends' own, the second drawing costs as much
// as the first and adds at most the pixels a line leaves off at its end.
#pragma once

#include <cstdint>
#include <vector>

// `lines`, index pairs into a mesh's vertices in the order GL draws them,
// with every side kept once: at its first drawing, its ends in that order.
// A side is the same side either way round.
std::vector<uint32_t> eachSideOnce(const std::vector<uint32_t>& lines);
