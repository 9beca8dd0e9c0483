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
    vec3 spotDirection;  // in eye coordinates too: sent with the position
    float spotExponent;
    float spotCutoff;  // degrees: up to 90, or 180 for no cone at all
    float constantAttenuation;
    float linearAttenuation;
    float quadraticAttenuation;
};

// One face's material.
struct Material {
    vec4 emission;
    vec4 ambient;
    vec4 diffuse;
    vec4 specular;
    float shininess;
};

struct LightModel {
    vec4 ambient;
    bool localViewer;  // GL_LIGHT_MODEL_LOCAL_VIEWER
    bool twoSide;      // GL_LIGHT_MODEL_TWO_SIDE
};

// The smallest positive float of full precision: one over it is still a
// float.
const float smallestNormalFloat = 1.17549435e-38;

// A vector's length and direction, for any vector a float holds: the square
// of a light's distance overflows for a light at 1e20, and underflows for a
// spot direction of 1e-30, so the vector is measured scaled to its largest
// coordinate. A zero vector has no direction: it gives zero.
vec3 scaledToLargest(vec3 v) {
    float largest = max(max(abs(v.x), abs(v.y)), abs(v.z));
    return largest > 0.0 ? v / largest : vec3(0.0);
}

float lengthOf(vec3 v) {
    float largest = max(max(abs(v.x), abs(v.y)), abs(v.z));
    return largest > 0.0 ? largest * length(v / largest) : 0.0;
}

vec3 directionOf(vec3 v) {
    vec3 scaled = scaledToLargest(v);
    return scaled == vec3(0.0) ? scaled : normalize(scaled);
}

// A cosine from 0 up to the power of an exponent, a spot's or a shininess:
// GL takes 0 to the power 0 as 1, where GLSL's pow leaves it undefined
// (llvmpipe's exp2(0 * log2(0)) is no number). With an exponent of 0 the
// whole cone, or the whole side facing the light, is lit alike.
float powerOf(float cosine, float exponent) {
    return exponent == 0.0 ? 1.0 : pow(max(cosine, 0.0), exponent);
}

// The terms, each one function of plain vectors and numbers, in the order
// the equation meets them. The page's exercises (lab/exercises.cpp) give
// a learner one of them to write, by its name, and check the picture the
// equation then draws against this file's.

// Ambient: a light's ambient on the material's, whichever way the surface
// faces, as much of it as reaches the point through distance and cone.
// The light model's ambient is one too, which nothing attenuates.
vec3 ambient(vec3 lightAmbient, vec3 materialAmbient, float attenuation, float spot) {
    return attenuation * spot * (lightAmbient * materialAmbient);
}

// Diffuse: Lambert's law, N.L, brightest where the surface faces the
// light, nothing where it faces away. Both of unit length; the light's
// diffuse on the material's is multiplied by it.
float diffuse(vec3 normal, vec3 toLight) {
    return max(dot(normal, toLight), 0.0);
}

// Specular: the highlight, N.H to the power of the shininess, where H, the
// half vector, lies halfway between the ways to the light and to the
// viewer. Only where the surface faces the light: none on the far side,
// however N.H comes out. The light's specular on the material's is
// multiplied by it.
float specular(vec3 normal, vec3 toLight, vec3 toViewer, float shininess) {
    if (dot(normal, toLight) <= 0.0) {
        return 0.0;
    }
    vec3 halfway = normalize(toLight + toViewer);
    return powerOf(dot(normal, halfway), shininess);
}

// The local viewer (GL_LIGHT_MODEL_LOCAL_VIEWER): the way from the point to
// the eye, which sits at the origin of eye coordinates. Without it GL
// takes the viewer as infinitely far away along +z, the same way for every
// point.
vec3 local_viewer(vec3 eye) {
    return normalize(-eye);
}

// Attenuation: a positional light falls off with its distance d as
// 1 / (constant + linear d + quadratic d^2). With every factor 0 the light
// is infinitely bright, and GL's clamp saturates whatever it reaches: the
// largest factor a float holds does the same, and times a channel of 0 it
// still gives 0, where infinity would give no number at all.
float attenuation(float d, float constantFactor, float linearFactor, float quadraticFactor) {
    float fallOff = constantFactor + linearFactor * d + quadraticFactor * d * d;
    return 1.0 / max(fallOff, smallestNormalFloat);
}

// Spot: a light with a cone shines only into it, brightest along its axis,
// as the cosine of the angle off the axis raised to the spot exponent.
// Both ways of unit length; the cutoff in degrees, as glLightf takes it.
float spot(vec3 toLight, vec3 spotDirection, float cutoff, float exponent) {
    float alongAxis = dot(-toLight, spotDirection);
    return alongAxis >= cos(radians(cutoff)) ? powerOf(alongAxis, exponent) : 0.0;
}

// Two-sided lighting (GL_LIGHT_MODEL_TWO_SIDE): the normal a face seen from
// behind is lit with, as a front of its own.
vec3 two_sided(vec3 normal) {
    return -normal;
}

// Per pixel: the normal blended across a face from its vertices' is
// shorter than one between them; with GL_NORMALIZE it is made whole again
// before it lights the pixel.
vec3 per_pixel_normal(vec3 interpolated) {
    return normalize(interpolated);
}

// Light i's share of the colour at the point, added to `color`. True, with
// the term in `value`, if `term` is one of light i's own.
bool addLightShare(int i, vec3 eye, vec3 normal, Material material, LightModel lightModel,
                   Light lights[3], int term, inout vec3 color, out vec4 value) {
    value = vec4(0.0);
    if (!lights[i].on) {
        return false;
    }
    int terms = lightTerms + termsPerLight * i;
    // A positional light (w = 1) shines from its place, a directional
    // one (w = 0) from its position taken as a direction.
    vec4 position = lights[i].position;
    bool positional = position.w != 0.0;
    vec3 towardsLight = positional ? position.xyz - eye : position.xyz;
    vec3 toLight = directionOf(towardsLight);
    float facing = dot(normal, toLight);

    // Fall-off and cone need the light to have a place: a directional
    // light is infinitely far away, and has neither. A cutoff of 180 is no
    // cone at all.
    // The distance and the cosine off the spot's axis are explained with
    // them.
    float attenuationFactor = 1.0;
    float spotFactor = 1.0;
    float d = 0.0;
    float alongAxis = 1.0;
    if (positional) {
        d = lengthOf(towardsLight);
        attenuationFactor =
            attenuation(d, lights[i].constantAttenuation, lights[i].linearAttenuation,
                        lights[i].quadraticAttenuation);
        if (lights[i].spotCutoff != 180.0) {
            vec3 axis = directionOf(lights[i].spotDirection);
            alongAxis = dot(-toLight, axis);
            spotFactor = spot(toLight, axis, lights[i].spotCutoff, lights[i].spotExponent);
        }
    }

    if (term == terms + attenuationTerm) {
        value = vec4(attenuationFactor);
        return true;
    }
    if (term == terms + spotTerm) {
        value = vec4(spotFactor);
        return true;
    }
    if (term == terms + distanceTerm) {
        value = vec4(d);
        return true;
    }
    if (term == terms + alongAxisTerm) {
        value = vec4(alongAxis);
        return true;
    }

    // Outside the cone the light adds nothing, not even a highlight too
    // large for a float (an unnormalised normal, a high shininess),
    // which times zero would be no number at all. Its own terms are still
    // given when asked for, to show what the cone keeps from the point.
    if (spotFactor == 0.0 && (term < terms || term >= terms + termsPerLight)) {
        return false;
    }

    // The explanation gives the ambient before distance and cone.
    if (term == terms + ambientTerm) {
        value = vec4(ambient(lights[i].ambient.rgb, material.ambient.rgb, 1.0, 1.0), 1.0);
        return true;
    }

    vec3 diffuseColor = diffuse(normal, toLight) * lights[i].diffuse.rgb * material.diffuse.rgb;
    if (term == terms + normalDotLightTerm) {
        value = vec4(facing);
        return true;
    }
    if (term == terms + diffuseTerm) {
        value = vec4(diffuseColor, 1.0);
        return true;
    }

    // The viewer: at the eye with the local viewer, or else infinitely far
    // away along +z.
    vec3 toViewer = lightModel.localViewer ? local_viewer(eye) : vec3(0.0, 0.0, 1.0);
    float highlight = specular(normal, toLight, toViewer, material.shininess);
    vec3 specularColor = highlight * lights[i].specular.rgb * material.specular.rgb;
    // N.H and the highlight, explained only where there is one: the half
    // vector as specular() takes it.
    if (facing > 0.0 && term == terms + normalDotHalfTerm) {
        value = vec4(dot(normal, normalize(toLight + toViewer)));
        return true;
    }
    if (facing > 0.0 && term == terms + highlightTerm) {
        value = vec4(highlight);
        return true;
    }
    if (term == terms + specularTerm) {
        value = vec4(specularColor, 1.0);
        return true;
    }

    // The light's share: its ambient, and its diffuse and specular as much
    // as reaches the point through distance and cone.
    color += ambient(lights[i].ambient.rgb, material.ambient.rgb, attenuationFactor, spotFactor) +
             attenuationFactor * spotFactor * (diffuseColor + specularColor);
    return false;
}

// `eye` is the point in eye coordinates, `normal` its normal there: of unit
// length with GL_NORMALIZE, and otherwise as long as the model-view matrix
// left it, which scales the diffuse and specular terms as it does in GL.
vec4 lightingEquation(vec3 eye, vec3 normal, Material material, LightModel lightModel,
                      Light lights[3], int term) {
    if (term == eyePointTerm) {
        return vec4(eye, 1.0);
    }
    if (term == normalTerm) {
        return vec4(normal, 0.0);
    }

    // Emission: light the surface gives off itself (only the light markers
    // have any in the program's own scene).
    vec3 color = material.emission.rgb;
    if (term == emissionTerm) {
        return vec4(color, 1.0);
    }

    // Global ambient: the light model's ambient on the material's ambient.
    vec3 globalAmbient = ambient(lightModel.ambient.rgb, material.ambient.rgb, 1.0, 1.0);
    if (term == globalAmbientTerm) {
        return vec4(globalAmbient, 1.0);
    }
    color += globalAmbient;

    // Light by light, written out rather than looped: with the index a
    // constant, a compiler can keep to the lights a program's state has on
    // (core_state.glsl), where a loop indexing lights[i] keeps all three and
    // every switch of theirs.
    vec4 value;
    if (addLightShare(0, eye, normal, material, lightModel, lights, term, color, value)) {
        return value;
    }
    if (addLightShare(1, eye, normal, material, lightModel, lights, term, color, value)) {
        return value;
    }
    if (addLightShare(2, eye, normal, material, lightModel, lights, term, color, value)) {
        return value;
    }

    if (term == unclampedSumTerm) {
        return vec4(color, 1.0);
    }
    if (term != everyTerm) {
        return vec4(0.0);  // a term of a light that is off, or does not reach
    }

    // GL clamps each channel to [0, 1]; alpha is the diffuse material's.
    return vec4(clamp(color, 0.0, 1.0), material.diffuse.a);
}

// One face of a polygon. With two-sided lighting a face seen from behind is
// lit with the back material and its normal reversed, as if it were a front
// of its own; one-sided, GL lights both faces as the front.
vec4 lightingEquationOfFace(vec3 eye, vec3 normal, bool backFace, Material front, Material back,
                            LightModel lightModel, Light lights[3], int term) {
    if (term == faceTerm) {
        return vec4(backFace ? (lightModel.twoSide ? 2.0 : 1.0) : 0.0);
    }
    if (backFace && lightModel.twoSide) {
        return lightingEquation(eye, two_sided(normal), back, lightModel, lights, term);
    }
    return lightingEquation(eye, normal, front, lightModel, lights, term);
}

// For a renderer that sets only what vantrel itself sets (each light's
// place, colours and switch, the global ambient, one material): GL's start
// values for the rest, no spot cone, no fall-off, the viewer far away.
vec4 litColor(vec3 eye, vec3 normal, Material material, LightModel lightModel, Light lights[3]) {
    Light asVantrelSetsThem[3] = lights;
    for (int i = 0; i < 3; ++i) {
        asVantrelSetsThem[i].spotCutoff = 180.0;
        asVantrelSetsThem[i].constantAttenuation = 1.0;
        asVantrelSetsThem[i].linearAttenuation = 0.0;
        asVantrelSetsThem[i].quadraticAttenuation = 0.0;
    }
    LightModel farViewer = lightModel;
    farViewer.localViewer = false;
    return lightingEquation(eye, normal, material, farViewer, asVantrelSetsThem, everyTerm);
}
