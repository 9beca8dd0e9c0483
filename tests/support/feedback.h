// What GL rasterises, as its feedback mode hands it back: each polygon or
// line with its vertices' window positions, lit colours and texture
// coordinates, after clipping and culling.
#pragma once

#include "platform/gl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

struct FedVertex {
    std::array<float, 3> position;  // window x, y and depth
    std::array<float, 4> color;
    std::array<float, 3> normal;  // the texture coordinates: a normal, where GL generates them so
};

struct FedPrimitive {
    bool line;
    std::vector<FedVertex> vertices;
};

// Everything GL rasterises while draw runs.
inline std::vector<FedPrimitive> feedbackOf(const std::function<void()>& draw) {
    std::vector<GLfloat> buffer(1 << 23);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_4D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    EXPECT_GE(used, 0) << "the feedback buffer overflowed";
    std::vector<FedPrimitive> primitives;
    size_t at = 0;
    auto vertex = [&] {
        const GLfloat* v = &buffer[at];
        at += 12;  // x, y, z, w, four of colour, four texture coordinates
        return FedVertex{{v[0], v[1], v[2]}, {v[4], v[5], v[6], v[7]}, {v[8], v[9], v[10]}};
    };
    while (at < static_cast<size_t>(std::max(used, 0))) {
        const auto token = static_cast<GLenum>(buffer[at++]);
        FedPrimitive primitive{};
        if (token == GL_POLYGON_TOKEN) {
            const auto count = static_cast<int>(buffer[at++]);
            for (int k = 0; k < count; ++k) {
                primitive.vertices.push_back(vertex());
            }
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            primitive.line = true;
            primitive.vertices.push_back(vertex());
            primitive.vertices.push_back(vertex());
        } else {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        primitives.push_back(primitive);
    }
    return primitives;
}
