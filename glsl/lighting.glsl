// The lighting equation of fixed-function GL, worked out for one point of
// a surface: what GL computes at every vertex once GL_LIGHTING is enabled.
// It reads plain structs, named as GL names the state glLightfv,
// glMaterialfv and glLightModelfv set; each program's stage fills them,
// from GL's built-in uniforms or from uniforms of its own. It is kept
// within what GLSL 1.20, 3.30 core and ES 3.00 all accept.

// One of GL_LIGHT0..2.
struct Light {
    vec4 position;  // in eye coordinates, as GL keeps it once sent
    vec4 ambient;
    vec4 diffuse;
    vec4 specular;
    bool on;  // glEnable(GL_LIGHTi)
};

// The front material: lighting is one-sided, and both faces of a polygon
// are lit with the same normal.
struct Material {
    vec4 emission;
    vec4 ambient;
    vec4 diffuse;
    vec4 specular;
    float shininess;
};

struct LightModel {
    vec4 ambient;
};

// `eye` is the point in eye coordinates, `normal` its normal there, of unit
// length.
vec4 litColor(vec3 eye, vec3 normal, Material material, LightModel lightModel, Light lights[3]) {
    // Emission: light the surface gives off itself (only the light markers
    // have any).
    vec3 color = material.emission.rgb;

    // Global ambient: the light model's ambient on the material's ambient.
    color += lightModel.ambient.rgb * material.ambient.rgb;

    for (int i = 0; i < 3; ++i) {
        if (!lights[i].on) {
            continue;
        }
        // A positional light (w = 1) shines from its place, a directional
        // one (w = 0) from its position taken as a direction.
        vec4 position = lights[i].position;
        vec3 toLight = normalize(position.w != 0.0 ? position.xyz - eye : position.xyz);
        float facing = dot(normal, toLight);

        // Ambient: the light's ambient on the material's, whichever way the
        // surface faces.
        color += lights[i].ambient.rgb * material.ambient.rgb;

        // Diffuse: Lambert's law, brightest where the surface faces the
        // light, nothing where it faces away.
        color += max(facing, 0.0) * lights[i].diffuse.rgb * material.diffuse.rgb;

        // Specular: only where the surface faces the light. The half vector
        // lies halfway between the light and a viewer infinitely far away
        // along +z, because the local viewer is off.
        if (facing > 0.0) {
            vec3 halfway = normalize(toLight + vec3(0.0, 0.0, 1.0));
            float highlight = pow(max(dot(normal, halfway), 0.0), material.shininess);
            color += highlight * lights[i].specular.rgb * material.specular.rgb;
        }
    }

    // GL clamps each channel to [0, 1]; alpha is the diffuse material's.
    return vec4(clamp(color, 0.0, 1.0), material.diffuse.a);
}
