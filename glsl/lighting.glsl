// The lighting equation of fixed-function GL, worked out for one point of
// a surface: what GL computes at every vertex once GL_LIGHTING is enabled.
// It reads the very state the program sets with glLightfv, glMaterialfv
// and glLightModelfv, through GLSL's built-in uniforms.

// Which lights are on: the one piece of the lighting state that the
// built-in uniforms do not carry. The program sets it from
// glIsEnabled(GL_LIGHTi) before every frame.
uniform bool lightOn[3];

// `eye` is the point in eye coordinates, `normal` its normal there, of unit
// length. Only the front material counts: lighting is one-sided, and both
// faces of a polygon are lit with the same normal.
vec4 litColor(vec3 eye, vec3 normal) {
    // Emission: light the surface gives off itself (only the light markers
    // have any).
    vec3 color = gl_FrontMaterial.emission.rgb;

    // Global ambient: the light model's ambient on the material's ambient.
    color += gl_LightModel.ambient.rgb * gl_FrontMaterial.ambient.rgb;

    for (int i = 0; i < 3; ++i) {
        if (!lightOn[i]) {
            continue;
        }
        // GL keeps light positions in eye coordinates, as they were when
        // they were sent. A positional light (w = 1) shines from its place,
        // a directional one (w = 0) from its position taken as a direction.
        vec4 position = gl_LightSource[i].position;
        vec3 toLight = normalize(position.w != 0.0 ? position.xyz - eye : position.xyz);
        float facing = dot(normal, toLight);

        // Ambient: the light's ambient on the material's, whichever way the
        // surface faces.
        color += gl_LightSource[i].ambient.rgb * gl_FrontMaterial.ambient.rgb;

        // Diffuse: Lambert's law, brightest where the surface faces the
        // light, nothing where it faces away.
        color += max(facing, 0.0) * gl_LightSource[i].diffuse.rgb * gl_FrontMaterial.diffuse.rgb;

        // Specular: only where the surface faces the light. The half vector
        // lies halfway between the light and a viewer infinitely far away
        // along +z, because the local viewer is off.
        if (facing > 0.0) {
            vec3 halfway = normalize(toLight + vec3(0.0, 0.0, 1.0));
            float highlight = pow(max(dot(normal, halfway), 0.0), gl_FrontMaterial.shininess);
            color += highlight * gl_LightSource[i].specular.rgb * gl_FrontMaterial.specular.rgb;
        }
    }

    // GL clamps each channel to [0, 1]; alpha is the diffuse material's.
    return vec4(clamp(color, 0.0, 1.0), gl_FrontMaterial.diffuse.a);
}
