// Per-vertex lighting, as fixed-function GL does it: the colour is worked
// out at each vertex, and GL blends it across each face (or, after
// glShadeModel(GL_FLAT), fills the face with one vertex's colour).
// The program puts "#version 120", lighting.glsl and fixed_function_state.glsl
// in front of this file.

void main() {
    vec3 eye = vec3(gl_ModelViewMatrix * gl_Vertex);
    vec3 normal = normalAsGlTakesIt(gl_NormalMatrix * gl_Normal);
    // Both faces' colours: GL takes the back one for a polygon seen from
    // behind (GL_VERTEX_PROGRAM_TWO_SIDE), the same as the front unless
    // the lighting is two-sided.
    gl_FrontColor = litByGlState(eye, normal, false, everyTerm);
    gl_BackColor = litByGlState(eye, normal, true, everyTerm);
    // The position exactly as fixed function transforms it.
    gl_Position = ftransform();
}
