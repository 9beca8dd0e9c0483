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

#include "support/golden.h"
#include "support/program.h"
#include "support/shots.h"
#include "support/states.h"

namespace {

// Pairs a picture list with the executable that must draw its shots.
struct PictureList {
    const char* name;  // docs/NAME-pictures.txt
    const char* program;
};

// An entry added here joins both the rendering suite and the folder check. The tour tests pick
// theirs out by the name "tour".
const PictureList lists[] = {
    {"tour", VANTREL_EXECUTABLE},
    {"glsl", VANTREL_GLSL_EXECUTABLE},
};

std::string pathOf(const PictureList& list) {
    return std::string(VANTREL_DOCS_DIR) + "/" + list.name + "-pictures.txt";
}

const std::string picturesFolder = std::string(VANTREL_DOCS_DIR) + "/pictures/";

// Keeps each shot together with its list, since the test parameter must tell which program to run.
struct ListedShot {
    PictureList list;
    Shot shot;
};

// Called to supply test parameters, outside a running test, so a list that fails to read is not
// reported here. The PictureLists test reads the same lists again and asserts on that.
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

// GoogleTest finds this by argument type when it prints a parameter, so it must stay in the
// namespace of ListedShot.
void PrintTo(const ListedShot& listed, std::ostream* out) {
    *out << listed.list.name << ": " << listed.shot.name;
}

class Picture : public ::testing::TestWithParam<ListedShot> {};

TEST_P(Picture, IsWhatTheProgramDrawsAfterItsKeys) {
    const ListedShot& listed = GetParam();
    const std::string& path = listed.shot.path;
    Image committed;
    // Stops before the program is run when there is no committed picture to compare with.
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
                             // GoogleTest needs unique names of letters, digits and underscores.
                             // The list's name in front keeps a shot that two lists share
                             // distinct: "a-b.png" of the tour becomes "tour_a_b_png".
                             std::string name =
                                 std::string(info.param.list.name) + "_" + info.param.shot.name;
                             for (char& c : name) {
                                 // The cast matters because isalnum is undefined for negative char
                                 // values.
                                 c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// A folder that cannot be opened gives an empty set, just like one without pictures.
std::set<std::string> picturesIn(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // The size test comes first so that size() - 4 cannot wrap around.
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
    // Collects the allowed names: first one for each state, then those the lists add, which lets
    // in the names with options.
    std::set<std::string> pictures;
    for (const State& state : allStates()) {
        pictures.insert(state.name + ".png");
    }
    ASSERT_FALSE(pictures.empty()) << "no states read";
    for (const PictureList& list : lists) {
        std::vector<Shot> shots;
        std::string why;
        ASSERT_TRUE(readShotList(pathOf(list), shots, why)) << why;
        // Made anew for each list, so a name may stand in two lists but not twice in one.
        std::set<std::string> listed;
        for (const Shot& shot : shots) {
            EXPECT_TRUE(listed.insert(shot.name).second) << shot.name << " is listed twice";
            EXPECT_EQ(shot.path, picturesFolder + shot.name);
            pictures.insert(shot.name);
        }
    }
    // Checks one direction only: a file without a state or list entry fails, a state without a
    // file does not.
    for (const std::string& name : picturesIn(picturesFolder)) {
        EXPECT_EQ(pictures.count(name), 1U) << "docs/pictures/" << name << " is no state's picture";
    }
}

// A missing file gives an empty string, which callers test for.
std::string readText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Keeps the order of the list, which the check of the sums relies on. EXPECT is used because
// ASSERT cannot return from a function with a result.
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
        // The name runs from the end of the opening to the next bracket: with the 11-character
        // opening at 20 and ')' at 36, substr(31, 5) gives "a.png".
        shown.insert(tour.substr(name, tour.find(')', name) - name));
    }
    std::set<std::string> listed;
    for (const Shot& shot : tourShots()) {
        listed.insert(shot.name);
    }
    // Gathered from all lists, so the tour may also show a picture that only another list names.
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
    // Each entry is a sum and a file name; only the name is kept here, as the sums are checked by
    // the command below.
    for (std::string sum, name; sums >> sum >> name;) {
        summed += name + " ";
    }
    std::string listed;
    for (const Shot& shot : tourShots()) {
        listed += "pictures/" + shot.name + " ";
    }
    // Comparing joined strings also catches a changed order or a repeated name. It is needed
    // beside the command, which checks only the files that the sums name and would not notice a
    // listed picture left out.
    EXPECT_EQ(summed, listed) << "docs/tour-pictures.sums does not name the tour's pictures";
    // The names in the sums are relative to the docs folder, hence the cd. A failed cd or a
    // differing sum both end in a nonzero status.
    const int status = runCommand(
        {"sh", "-c", "cd '" + docs + "' && sha256sum --check --quiet tour-pictures.sums"});
    EXPECT_EQ(status, 0) << "the tour's pictures have changed since the contact sheet and the "
                            "animation were made: run scripts/screenshot";
}

}  // namespace
