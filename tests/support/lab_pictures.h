// The lab's lessons, docs/lab-pictures.txt: one a line, NAME LINK, with
// '#' comments and blank lines between. LINK is the page's address
// fragment for the lesson; its picture is docs/lab/NAME.png.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct LabPicture {
    std::string name;
    std::string link;
    std::string path;  // docs/lab/NAME.png
};

inline std::vector<LabPicture> labPictures(const std::string& docs) {
    std::vector<LabPicture> pictures;
    std::ifstream list(docs + "/lab-pictures.txt");
    EXPECT_TRUE(list.good()) << "no " << docs << "/lab-pictures.txt";
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        LabPicture picture;
        std::string more;
        words >> picture.name >> picture.link;
        EXPECT_FALSE(picture.link.empty() || (words >> more)) << "not NAME LINK: " << line;
        picture.path = docs + "/lab/" + picture.name + ".png";
        pictures.push_back(picture);
    }
    return pictures;
}

// The link of the lesson of that name; a name the list does not have fails
// the test.
inline std::string labLessonLink(const std::string& docs, const std::string& name) {
    for (const LabPicture& picture : labPictures(docs)) {
        if (picture.name == name) {
            return picture.link;
        }
    }
    ADD_FAILURE() << "docs/lab-pictures.txt has no lesson " << name;
    return "";
}
