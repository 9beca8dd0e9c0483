/*
 * Moves RGB pixels between memory and PNG files through libpng, and measures how far two images
 * differ. Writing and reading share one shape: open the file, set a point for libpng to jump back
 * to on an error, then pass rows straight from or into the packed pixel buffer.
 */
#include "image.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

// Rows lie end to end without padding: in an image 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 3 =
// 27. Nothing checks the range, so x and y must lie inside the image.
Pixel Image::at(int x, int y) const {
    const size_t offset = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[offset], rgb[offset + 1], rgb[offset + 2]};
}

bool hasAnyLitPixel(const Image& image) {
    return std::any_of(image.rgb.begin(), image.rgb.end(),
                       [](uint8_t value) { return value != 0; });
}

namespace {
// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;
}  // namespace

bool writePng(const Image& image, const std::string& path) {
    File file(fopen(path.c_str(), "wb"));
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, where setjmp then returns non-zero. The File
    // closes itself on the return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, image.rgb.data() + static_cast<size_t>(y) * image.width * 3);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool readPng(const std::string& path, Image& image) {
    File file(fopen(path.c_str(), "rb"));
    if (!file) {
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    // Whatever was saved, read it as 8-bit RGB.
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_palette_to_rgb(png);
    png_set_gray_to_rgb(png);
    // Must follow the conversions above: it makes info describe the converted rows, which the
    // 3-byte-a-pixel buffer below relies on.
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    image.rgb.assign(static_cast<size_t>(image.width) * image.height * 3, 0);
    for (int y = 0; y < image.height; ++y) {
        png_read_row(png, image.rgb.data() + static_cast<size_t>(y) * image.width * 3, nullptr);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

ImageDifference compareImages(const Image& expected, const Image& actual, int channelTolerance) {
    ImageDifference difference;
    difference.sameSize = expected.width == actual.width && expected.height == actual.height;
    if (!difference.sameSize) {
        // The counts are still zero here, so callers must look at sameSize first.
        return difference;
    }
    for (size_t p = 0; p < expected.rgb.size(); p += 3) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            worst = std::max(worst, std::abs(expected.rgb[p + c] - actual.rgb[p + c]));
        }
        // A pixel counts once, by its worst channel: with a tolerance of 8, differences of 3, 9
        // and 0 count it, 8, 8 and 8 do not.
        if (worst > channelTolerance) {
            ++difference.differingPixels;
        }
        difference.largestChannelDifference = std::max(difference.largestChannelDifference, worst);
    }
    return difference;
}
