// Each fragment takes the colour GL blended from the vertices' colours.

void main() {
    gl_FragColor = gl_Color;
}
