// GLSL 1.20's side of the equation's structs: GL's own lighting state, as
// glLightfv, glMaterialfv and glLightModelfv set it, read through the
// built-in uniforms. The program puts it after lighting.glsl in the stage
// that lights.

// Which lights are on: the one piece of the lighting state that the
// built-in uniforms do not carry. The program sets it from
// glIsEnabled(GL_LIGHTi) before every frame.
uniform bool lightOn[3];

// The equation, fed with the state fixed-function GL would light by.
vec4 litByGlState(vec3 eye, vec3 normal) {
    Material material = Material(gl_FrontMaterial.emission, gl_FrontMaterial.ambient,
                                 gl_FrontMaterial.diffuse, gl_FrontMaterial.specular,
                                 gl_FrontMaterial.shininess);
    LightModel lightModel = LightModel(gl_LightModel.ambient);
    Light lights[3];
    for (int i = 0; i < 3; ++i) {
        lights[i] = Light(gl_LightSource[i].position, gl_LightSource[i].ambient,
                          gl_LightSource[i].diffuse, gl_LightSource[i].specular, lightOn[i]);
    }
    return litColor(eye, normal, material, lightModel, lights);
}
