// vantrel-shots LIST PROGRAM: renders every picture of a picture list (see
// support/shots.h) from the real program: a state's into the pictures
// folder, a picture named in the list beside the list.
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
    std::vector<Shot> shots;
    std::string why;
    if (!readShotList(argv[1], shots, why)) {
        fprintf(stderr, "%s: %s\n", argv[0], why.c_str());
        return 1;
    }
    for (const Shot& shot : shots) {
        Image picture;
        if (!takeShot(argv[2], shot, 60, picture, why) || !writePng(picture, shot.path)) {
            fprintf(stderr, "%s: %s: %s\n", argv[0], shot.name.c_str(), why.c_str());
            return 1;
        }
        printf("wrote %s\n", shot.path.c_str());
    }
    return 0;
}
