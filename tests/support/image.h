// RGB images for the tests: read back from GL or from the X server, saved
// and loaded as PNG, compared with a tolerance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Pixel {
    int red, green, blue;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows top to bottom, 3 bytes a pixel

    Pixel at(int x, int y) const;  // x from the left, y from the top
};

// Whether any pixel is other than black: a window shows its first frame.
bool hasAnyLitPixel(const Image& image);

bool writePng(const Image& image, const std::string& path);
bool readPng(const std::string& path, Image& image);

struct ImageDifference {
    bool sameSize = false;
    long differingPixels = 0;  // pixels with any channel off by more than the tolerance
    int largestChannelDifference = 0;
};

ImageDifference compareImages(const Image& expected, const Image& actual, int channelTolerance);

// How many pixels in the box of the given half-size around (x, y) satisfy
// the predicate; the box is cut at the image's edges.
template <typename Predicate>
int countPixelsNear(const Image& image, int x, int y, int halfSize, Predicate predicate) {
    int count = 0;
    for (int py = y - halfSize; py <= y + halfSize; ++py) {
        for (int px = x - halfSize; px <= x + halfSize; ++px) {
            if (px >= 0 && py >= 0 && px < image.width && py < image.height &&
                predicate(image.at(px, py))) {
                ++count;
            }
        }
    }
    return count;
}
