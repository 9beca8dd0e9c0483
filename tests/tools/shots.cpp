// vantrel-shots LIST PROGRAM: renders every picture of a picture list (see
// support/shots.h) from the real program, into the list's folder.
#include <cstdio>
#include <string>
#include <vector>

#include "support/image.h"
#include "support/shots.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s LIST PROGRAM\n", argv[0]);
        return 2;
    }
    const std::string list = argv[1];
    const std::string folder = list.substr(0, list.rfind('/') + 1);
    std::vector<Shot> shots;
    std::string why;
    if (!readShotList(list, shots, why)) {
        fprintf(stderr, "%s: %s\n", argv[0], why.c_str());
        return 1;
    }
    for (const Shot& shot : shots) {
        Image picture;
        if (!takeShot(argv[2], shot, 60, picture, why) || !writePng(picture, folder + shot.name)) {
            fprintf(stderr, "%s: %s: %s\n", argv[0], shot.name.c_str(), why.c_str());
            return 1;
        }
        printf("wrote %s%s\n", folder.c_str(), shot.name.c_str());
    }
    return 0;
}
