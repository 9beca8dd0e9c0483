// The lab and the program's scene kept in step: a link sets the scene's
// switches, and the keys, which change the scene, change the lab with it.
// The keys' scene half makes no GL call: no window.
#include <gtest/gtest.h>

#include "lab/link.h"
#include "lab/scene_switches.h"

namespace {

TEST(LabAndScene, ALinksSwitchesReachTheSceneAndTheKeysComeBack) {
    LabState lab = readLabLink(
                       "wireframeMode=0&capResolution=9&azimuth=30&lightOn=1,0,1&"
                       "directionalLights=1&GL_LIGHT1.GL_POSITION=1,4,2,1")
                       .state;
    scene = SceneState{};
    applySwitches(lab.switches, scene);
    EXPECT_EQ(scene.wireframeMode, 0);
    EXPECT_EQ(scene.capResolution, 9);
    EXPECT_EQ(scene.azimuth, 30.0F);
    EXPECT_FALSE(scene.lightOn[1]);
    EXPECT_EQ(scene.lightPosition[0].w, 0.0F) << "the scene's own w follows directionalLights";

    // Keys other than h leave the lab's positions alone, the one light
    // made positional in a directional scene included.
    for (const unsigned char key : {'w', 'M', '2', 'c', 's'}) {
        changeScene(key);
        followScene(lab, scene);
    }
    EXPECT_EQ(lab.switches.wireframeMode, 1);
    EXPECT_EQ(lab.switches.capResolution, 10);
    EXPECT_TRUE(lab.switches.lightOn[1]);
    EXPECT_EQ(lab.switches.cullBackFaces, 1);
    EXPECT_FALSE(lab.switches.smoothShading);
    EXPECT_EQ(lab.lights[1].position[3], 1.0F);

    // h turns every light positional, keeping each light's own place.
    changeScene('h');
    followScene(lab, scene);
    EXPECT_FALSE(lab.switches.directionalLights);
    const float moved[4] = {1, 4, 2, 1};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(lab.lights[1].position[k], moved[k]);
    }
    EXPECT_EQ(lab.lights[0].position[3], 1.0F);
    EXPECT_EQ(lab.lights[0].position[0], -5.0F);
    changeScene('h');
    followScene(lab, scene);
    for (const LabLight& light : lab.lights) {
        EXPECT_EQ(light.position[3], 0.0F);
    }
    EXPECT_EQ(writeLabLink(lab),
              "cullBackFaces=1&smoothShading=0&directionalLights=1&capResolution=10&azimuth=30&"
              "GL_LIGHT1.GL_POSITION=1,4,2,0");
}

}  // namespace
