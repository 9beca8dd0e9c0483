#include "golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#ifndef VANTREL_PICTURES_DIR
#error "VANTREL_PICTURES_DIR must name the folder of the states' pictures"
#endif

// Measured on the pinned renderer: every golden frame is reproduced exactly
// from run to run, with any number of rendering threads and with 128-bit
// vectors; with llvmpipe's SIMD turned off altogether (GALLIUM_NOSSE=1) up
// to 499 pixels of a frame differ, by 4 levels at most. The red light's
// marker drawn with one slice fewer changes 37 pixels of the start frame,
// with one stack fewer 91 (frame_pixels_test's GoldenRule draws them).
constexpr int channelTolerance = 8;
constexpr long differingPixelsAllowed = 2;

static std::string goldenPath(const std::string& name, const char* suffix) {
    return std::string(VANTREL_PICTURES_DIR) + "/" + name + suffix;
}

std::string goldenImagePath(const std::string& name) {
    return goldenPath(name, ".png");
}

static bool withinTolerance(const ImageDifference& difference) {
    return difference.sameSize && difference.differingPixels <= differingPixelsAllowed;
}

bool looksTheSame(const Image& expected, const Image& actual) {
    return withinTolerance(compareImages(expected, actual, channelTolerance));
}

GoldenResult compareWithPicture(const Image& actual, const std::string& path,
                                bool writeActualOnMismatch) {
    GoldenResult result;
    Image expected;
    if (!readPng(path, expected)) {
        result.report = "no picture " + path;
        return result;
    }
    result.found = true;
    const ImageDifference difference = compareImages(expected, actual, channelTolerance);
    result.matches = withinTolerance(difference);
    const std::string name = path.substr(path.rfind('/') + 1);
    std::ostringstream report;
    if (!difference.sameSize) {
        report << name << ": the frame is " << actual.width << " by " << actual.height
               << ", the picture " << expected.width << " by " << expected.height;
    } else {
        report << name << ": " << difference.differingPixels << " pixels differ (at most "
               << differingPixelsAllowed << " may), largest channel difference "
               << difference.largestChannelDifference;
    }
    if (!result.matches && writeActualOnMismatch) {
        const std::string actualPath = path.substr(0, path.size() - 4) + ".actual.png";
        writePng(actual, actualPath);
        report << "; the frame is in " << actualPath;
    }
    result.report = report.str();
    return result;
}

GoldenResult compareWithGolden(const Image& actual, const std::string& name,
                               bool writeActualOnMismatch) {
    return compareWithPicture(actual, goldenPath(name, ".png"), writeActualOnMismatch);
}

void expectMatchesPicture(const Image& actual, const std::string& path) {
    const char* update = getenv("VANTREL_UPDATE_GOLDEN");
    if (update != nullptr && strcmp(update, "1") == 0) {
        ASSERT_TRUE(writePng(actual, path)) << path;
        return;
    }
    const GoldenResult result = compareWithPicture(actual, path);
    EXPECT_TRUE(result.matches) << result.report;
}

void expectMatchesGolden(const Image& actual, const std::string& name) {
    expectMatchesPicture(actual, goldenPath(name, ".png"));
}
