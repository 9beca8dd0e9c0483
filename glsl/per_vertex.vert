// Per-vertex lighting, as fixed-function GL does it: the colour is worked
// out at each vertex, and GL blends it across each face (or, after
// glShadeModel(GL_FLAT), fills the face with one vertex's colour).
// The program puts "#version 120", lighting.glsl and fixed_function_state.glsl
// in front of this file.

void main() {
    vec3 eye = vec3(gl_ModelViewMatrix * gl_Vertex);
    // GL_NORMALIZE: the normal brought back to unit length once the
    // model-view matrix has turned it.
    vec3 normal = normalize(gl_NormalMatrix * gl_Normal);
    gl_FrontColor = litByGlState(eye, normal);
    // The position exactly as fixed function transforms it.
    gl_Position = ftransform();
}
