// GLSL 1.20's side of the equation's structs: GL's own lighting state, as
// glLightfv, glMaterialfv and glLightModelfv set it, read through the
// built-in uniforms. The program puts it after lighting.glsl in the stage
// that lights.

// The switches the built-in uniforms do not carry. The program sets them
// from glIsEnabled and glGetIntegerv before every frame.
uniform bool lightOn[3];        // glEnable(GL_LIGHTi)
uniform bool localViewer;       // GL_LIGHT_MODEL_LOCAL_VIEWER
uniform bool twoSide;           // GL_LIGHT_MODEL_TWO_SIDE
uniform bool normalizeNormals;  // glEnable(GL_NORMALIZE)

// GL_NORMALIZE: the normal brought back to unit length once the model-view
// matrix has turned (and perhaps scaled) it; without it, left as it came.
vec3 normalAsGlTakesIt(vec3 normal) {
    return normalizeNormals ? normalize(normal) : normal;
}

Material materialOfGl(gl_MaterialParameters m) {
    return Material(m.emission, m.ambient, m.diffuse, m.specular, m.shininess);
}

// The equation, fed with the state fixed-function GL would light by, for
// the front face or the back: the colour, or one term of it.
vec4 litByGlState(vec3 eye, vec3 normal, bool backFace, int term) {
    LightModel lightModel = LightModel(gl_LightModel.ambient, localViewer, twoSide);
    Light lights[3];
    for (int i = 0; i < 3; ++i) {
        gl_LightSourceParameters l = gl_LightSource[i];
        lights[i] = Light(l.position, l.ambient, l.diffuse, l.specular, lightOn[i],
                          l.spotDirection, l.spotExponent, l.spotCutoff, l.constantAttenuation,
                          l.linearAttenuation, l.quadraticAttenuation);
    }
    return lightingEquationOfFace(eye, normal, backFace, materialOfGl(gl_FrontMaterial),
                                  materialOfGl(gl_BackMaterial), lightModel, lights, term);
}
