// Per-pixel (Phong) shading: the vertex shader only hands the point and its
// normal on, and GL blends those across each face instead of colours.
// The program puts "#version 120" in front of this file.

varying vec3 eye;
varying vec3 normal;

void main() {
    eye = vec3(gl_ModelViewMatrix * gl_Vertex);
    normal = gl_NormalMatrix * gl_Normal;
    gl_Position = ftransform();
}
