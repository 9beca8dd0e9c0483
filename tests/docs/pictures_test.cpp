// The pictures of docs/ that picture lists name: each rendered again from
// the real program with real keys and compared with the one committed, and
// the pictures folder holding the pictures of states and no other.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <sstream>

#include <set>
#include <string>
#include <vector>

#include "lab/exercises.h"
#include "support/golden.h"
#include "support/lab_pictures.h"
#include "support/program.h"
#include "support/program_fixture.h"
#include "support/shots.h"
#include "support/states.h"

namespace {

struct PictureList {
    const char* name;  // docs/NAME-pictures.txt
    const char* program;
};

const PictureList lists[] = {
    {"tour", VANTREL_EXECUTABLE},
    {"glsl", VANTREL_GLSL_EXECUTABLE},
    {"core", VANTREL_CORE_EXECUTABLE},
};

std::string pathOf(const PictureList& list) {
    return std::string(VANTREL_DOCS_DIR) + "/" + list.name + "-pictures.txt";
}

const std::string picturesFolder = std::string(VANTREL_DOCS_DIR) + "/pictures/";

struct ListedShot {
    PictureList list;
    Shot shot;
};

std::vector<ListedShot> everyShot() {
    std::vector<ListedShot> all;
    for (const PictureList& list : lists) {
        std::vector<Shot> shots;
        std::string why;
        readShotList(pathOf(list), shots, why);
        for (const Shot& shot : shots) {
            all.push_back({list, shot});
        }
    }
    return all;
}

void PrintTo(const ListedShot& listed, std::ostream* out) {
    *out << listed.list.name << ": " << listed.shot.name;
}

class Picture : public ::testing::TestWithParam<ListedShot> {};

TEST_P(Picture, IsWhatTheProgramDrawsAfterItsKeys) {
    const ListedShot& listed = GetParam();
    const std::string& path = listed.shot.path;
    Image committed;
    ASSERT_TRUE(readPng(path, committed)) << "no picture " << path;
    Image picture;
    std::string why;
    ASSERT_TRUE(takeShot(listed.list.program, listed.shot, 60, picture, why, &committed))
        << listed.shot.name << ": " << why;
    const GoldenResult result = compareWithPicture(picture, path);
    EXPECT_TRUE(result.matches) << result.report;
}

INSTANTIATE_TEST_SUITE_P(Lists, Picture, ::testing::ValuesIn(everyShot()),
                         [](const ::testing::TestParamInfo<ListedShot>& info) {
                             std::string name =
                                 std::string(info.param.list.name) + "_" + info.param.shot.name;
                             for (char& c : name) {
                                 c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

std::set<std::string> picturesIn(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            const bool png = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
            if (png && name.find(".actual.png") == std::string::npos) {
                names.insert(name);
            }
        }
        closedir(dir);
    }
    return names;
}

// Every picture of the folder is a state's, drawn as a list or a golden
// frame draws it: STATE.png, or with a list's options STATE_OPTION.png.
TEST(PictureLists, ReadAndNameEveryPictureOfTheFolderOnce) {
    std::set<std::string> pictures;
    for (const State& state : allStates()) {
        pictures.insert(state.name + ".png");
    }
    ASSERT_FALSE(pictures.empty()) << "no states read";
    for (const PictureList& list : lists) {
        std::vector<Shot> shots;
        std::string why;
        ASSERT_TRUE(readShotList(pathOf(list), shots, why)) << why;
        std::set<std::string> listed;
        for (const Shot& shot : shots) {
            EXPECT_TRUE(listed.insert(shot.name).second) << shot.name << " is listed twice";
            EXPECT_EQ(shot.path, picturesFolder + shot.name);
            pictures.insert(shot.name);
        }
    }
    for (const std::string& name : picturesIn(picturesFolder)) {
        EXPECT_EQ(pictures.count(name), 1U) << "docs/pictures/" << name << " is no state's picture";
    }
}

std::string readText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<Shot> tourShots() {
    std::vector<Shot> shots;
    std::string why;
    for (const PictureList& list : lists) {
        if (std::string(list.name) == "tour") {
            EXPECT_TRUE(readShotList(pathOf(list), shots, why)) << why;
        }
    }
    return shots;
}

// The tour shows every picture of its list, and besides them only the
// twin's.
TEST(Tour, ShowsEveryPictureOfItsListAndNoOther) {
    const std::string tour = readText(std::string(VANTREL_DOCS_DIR) + "/tour.md");
    ASSERT_FALSE(tour.empty()) << "no docs/tour.md";
    // Pictures are shown as ![what it shows](pictures/NAME.png).
    std::set<std::string> shown;
    const std::string opening = "](pictures/";
    for (size_t at = tour.find(opening); at != std::string::npos; at = tour.find(opening, at + 1)) {
        const size_t name = at + opening.size();
        shown.insert(tour.substr(name, tour.find(')', name) - name));
    }
    std::set<std::string> listed;
    for (const Shot& shot : tourShots()) {
        listed.insert(shot.name);
    }
    std::set<std::string> inAnyList;
    for (const ListedShot& listedShot : everyShot()) {
        inAnyList.insert(listedShot.shot.name);
    }
    for (const std::string& name : shown) {
        EXPECT_EQ(inAnyList.count(name), 1U)
            << "the tour shows " << name << ", which no list names";
    }
    for (const std::string& name : listed) {
        EXPECT_EQ(shown.count(name), 1U) << "no stop of the tour shows " << name;
    }
}

// The tour's lab stop shows each lesson's picture, ![...](lab/NAME.png),
// beside a link that opens the page at that lesson's state; the tour links
// no other state and shows no other lab picture.
TEST(Tour, ShowsEachLabLessonWithItsLink) {
    const std::string tour = readText(std::string(VANTREL_DOCS_DIR) + "/tour.md");
    const std::vector<LabPicture> lessons = labPictures(VANTREL_DOCS_DIR);
    ASSERT_FALSE(lessons.empty());
    std::set<std::string> pictures;
    std::set<std::string> links;
    for (const LabPicture& lesson : lessons) {
        pictures.insert(lesson.name + ".png");
        links.insert(lesson.link);
    }
    auto everyAfter = [&tour](const std::string& opening, const std::string& ends) {
        std::set<std::string> found;
        for (size_t at = tour.find(opening); at != std::string::npos;
             at = tour.find(opening, at + 1)) {
            const size_t from = at + opening.size();
            found.insert(tour.substr(from, tour.find_first_of(ends, from) - from));
        }
        return found;
    };
    EXPECT_EQ(everyAfter("](lab/", ")"), pictures);
    // Each stop's link to its lesson in the page, #lesson=NAME, is
    // tour_test.mjs's to check, and each exercise's, #exercise=NAME, is
    // LinksEveryExerciseInItsState's; the rest are the lab's states.
    std::set<std::string> stateLinks;
    for (const std::string& link : everyAfter("vantrel.html#", ") \n")) {
        if (link.rfind("lesson=", 0) != 0 && link.rfind("exercise=", 0) != 0) {
            stateLinks.insert(link);
        }
    }
    EXPECT_EQ(stateLinks, links);
    for (const std::string& name : picturesIn(std::string(VANTREL_DOCS_DIR) + "/lab/")) {
        EXPECT_EQ(pictures.count(name), 1U) << "docs/lab/" << name << " is no lesson's picture";
    }
}

// The tour's stop "Write it yourself" links every exercise at its own
// link, as the page's list writes it, and no other.
TEST(Tour, LinksEveryExerciseInItsState) {
    const std::string tour = readText(std::string(VANTREL_DOCS_DIR) + "/tour.md");
    std::set<std::string> linked;
    const std::string opening = "vantrel.html#exercise=";
    for (size_t at = tour.find(opening); at != std::string::npos; at = tour.find(opening, at + 1)) {
        const size_t from = at + opening.size() - 9;
        linked.insert(tour.substr(from, tour.find(')', from) - from));
    }
    std::set<std::string> links;
    for (const Exercise& exercise : exercises()) {
        links.insert(std::string("exercise=") + exercise.name + "&" + exercise.link);
    }
    EXPECT_EQ(linked, links);
    EXPECT_NE(tour.find("## 14. Write it yourself"), std::string::npos);
}

// The tour points at code as [`name`](../PATH#LN): line N of PATH must
// still hold the name, or the link has gone stale.
TEST(Tour, CodeLinksPointAtTheLinesTheyName) {
    const std::string tour = readText(std::string(VANTREL_DOCS_DIR) + "/tour.md");
    int links = 0;
    const std::string opening = "[`";
    for (size_t at = tour.find(opening); at != std::string::npos; at = tour.find(opening, at + 1)) {
        const size_t nameEnd = tour.find("`](../", at + 2);
        const size_t lineAt = tour.find("#L", nameEnd);
        const size_t close = tour.find(')', nameEnd);
        if (nameEnd == std::string::npos || lineAt == std::string::npos || lineAt > close ||
            tour.find('\n', at) < close) {
            continue;  // not a link to a line of code
        }
        const std::string name = tour.substr(at + 2, nameEnd - at - 2);
        const std::string path = tour.substr(nameEnd + 6, lineAt - nameEnd - 6);
        const int line = std::stoi(tour.substr(lineAt + 2, close - lineAt - 2));
        std::istringstream code(readText(std::string(VANTREL_DOCS_DIR) + "/../" + path));
        std::string text;
        for (int n = 0; n < line && std::getline(code, text); ++n) {
        }
        EXPECT_NE(text.find(name), std::string::npos)
            << path << " line " << line << " no longer holds " << name << ": \"" << text << "\"";
        ++links;
    }
    EXPECT_GT(links, 0) << "no links to code in the tour";
}

// The contact sheet and the animation at the top of the README are made
// from the tour's pictures as they are: the sums of those pictures, kept
// beside them when they are made, must still hold.
TEST(Tour, ContactSheetAndAnimationWereMadeFromTheCurrentPictures) {
    const std::string docs = VANTREL_DOCS_DIR;
    Image sheet;
    EXPECT_TRUE(readPng(docs + "/tour-sheet.png", sheet)) << "no docs/tour-sheet.png";
    EXPECT_FALSE(readText(docs + "/tour-turning.gif").empty()) << "no docs/tour-turning.gif";
    std::string summed;
    std::istringstream sums(readText(docs + "/tour-pictures.sums"));
    for (std::string sum, name; sums >> sum >> name;) {
        summed += name + " ";
    }
    std::string listed;
    for (const Shot& shot : tourShots()) {
        listed += "pictures/" + shot.name + " ";
    }
    EXPECT_EQ(summed, listed) << "docs/tour-pictures.sums does not name the tour's pictures";
    const int status = runCommand(
        {"sh", "-c", "cd '" + docs + "' && sha256sum --check --quiet tour-pictures.sums"});
    EXPECT_EQ(status, 0) << "the tour's pictures have changed since the contact sheet and the "
                            "animation were made: run scripts/screenshot";
}

// The animation at the top of the README, made again as scripts/screenshot
// makes it, and the one committed, held frame by frame against the
// program, started once and turned by real keys: frame k is the scene
// filled and turned by 4k presses of Left, 12 degrees a frame at the start
// rate, one whole turn in 30 frames, scaled to 480 by 270 as the script
// scales it.
class TurningAnimation : public Program {
  protected:
    static int run(const std::string& script) {
        return runCommand({"sh", "-c", "set -e; cd '" + work + "'; " + script});
    }

    static const std::string work;
};

const std::string TurningAnimation::work = VANTREL_WORK_DIR;

// A GIF has 256 colours: measured, each frame against the program's, scaled
// the same way, differs past 16 levels in at most 304 of its 129600 pixels
// (0.23%; by 87 levels at most, where an edge falls between two palette
// colours). A frame one press of Left off differs past 16 levels in 2356
// (1.8%), one turned the other way in 7000 or more.
constexpr int turningTolerance = 16;
constexpr double turningShareAllowed = 0.005;
constexpr int turningFrames = 30;

TEST_F(TurningAnimation, TurnsTheSceneUnderLeftFourPressesAFrameOneWholeTurn) {
    ASSERT_EQ(runCommand({"mkdir", "-p", work}), 0);
    ASSERT_EQ(run("rm -f remade_*.png committed_*.png program_*.png"), 0);
    ASSERT_EQ(runCommand({VANTREL_TURNING_SCRIPT, VANTREL_SHOTS, VANTREL_EXECUTABLE,
                          work + "/frames", work + "/turning.gif"}),
              0)
        << "scripts/turning-gif could not make the animation";
    const std::string convert = "\"$(command -v convert-im6.q16 || command -v convert)\" ";
    ASSERT_EQ(run(convert + "turning.gif -coalesce remade_%02d.png"), 0);
    ASSERT_EQ(
        run(convert + "'" + VANTREL_DOCS_DIR + "/tour-turning.gif' -coalesce committed_%02d.png"),
        0);

    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(reach("filled"));
    expectFrame("filled");
    Image shown = captureWindow(display, window);
    for (int k = 0; k < turningFrames; ++k) {
        if (k > 0) {
            pressKeys({"Left", "Left", "Left", "Left"});
            ASSERT_TRUE(screenChangesFrom(shown)) << "no new frame after Left, frame " << k;
        }
        shown = settledScreen();
        char name[32];
        snprintf(name, sizeof name, "/program_%02d.png", k);
        ASSERT_TRUE(writePng(shown, work + name));
    }
    ASSERT_EQ(run(convert + "program_*.png -resize 480x270 program_small_%02d.png"), 0);

    for (const char* gif : {"remade", "committed"}) {
        for (int k = 0;; ++k) {
            char decoded[32];
            char program[32];
            snprintf(decoded, sizeof decoded, "/%s_%02d.png", gif, k);
            snprintf(program, sizeof program, "/program_small_%02d.png", k);
            Image frame;
            if (!readPng(work + decoded, frame)) {
                EXPECT_EQ(k, turningFrames) << "frames in the " << gif << " animation";
                break;
            }
            Image drawn;
            ASSERT_TRUE(k < turningFrames && readPng(work + program, drawn))
                << "the " << gif << " animation has more than " << turningFrames << " frames";
            const ImageDifference difference = compareImages(drawn, frame, turningTolerance);
            const ImageDifference any = compareImages(drawn, frame, 0);
            const long allowed =
                static_cast<long>(turningShareAllowed * frame.width * frame.height);
            printf("%s frame %d: %ld pixels differ past %d levels, by %d at most\n", gif, k,
                   difference.differingPixels, turningTolerance, any.largestChannelDifference);
            ASSERT_TRUE(difference.sameSize) << gif << " frame " << k << " is " << frame.width
                                             << " by " << frame.height << ", not 480 by 270";
            EXPECT_LE(difference.differingPixels, allowed)
                << gif << " frame " << k << " is not the scene after " << 4 * k
                << " presses of Left";
        }
    }
    expectEscapeEndsWithStatusOne();
}

}  // namespace
