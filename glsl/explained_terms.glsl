// The numbers by which a program asks for one term of the lighting
// equation (glsl/lighting.glsl) instead of the lit colour, when a pixel is
// explained. Every stage of glsl/ has these lines in front of it, and the
// C++ that reads the terms back includes this very file (lab/
// explained_terms.h): each line is valid GLSL and valid C++ alike.
//
// Given a `term` other than everyTerm, the equation gives that one number
// or colour, unclamped, instead of the lit colour. A program renders the
// pixel once per term into a float target and reads the numbers back, so
// that the explanation is this very equation's.
const int everyTerm = 0;
const int emissionTerm = 1;
const int globalAmbientTerm = 2;
const int unclampedSumTerm = 3;
const int eyePointTerm = 4;
const int normalTerm = 5;
// Which face the point is of, and how it was lit: 0 a front face, 1 a back
// face lit as the front (one-sided lighting), 2 a back face lit with its
// normal reversed (two-sided).
const int faceTerm = 6;
// Light i's terms are lightTerms + termsPerLight * i + one of the last ten.
const int lightTerms = 8;
const int termsPerLight = 10;
const int attenuationTerm = 0;
const int spotTerm = 1;
const int ambientTerm = 2;
const int normalDotLightTerm = 3;
const int diffuseTerm = 4;
const int normalDotHalfTerm = 5;
const int highlightTerm = 6;  // N.H to the power of the shininess
const int specularTerm = 7;
// What the attenuation and the spot factor were worked out from, for a
// positional light: its distance from the point, and the cosine of the
// angle between the spot's axis and the way from the light to the point.
// A directional light has neither: 0 and 1.
const int distanceTerm = 8;
const int alongAxisTerm = 9;
// Not a term of the equation: the fragment stage gives the number of the
// object drawn (its LabHit number), to tell which object the pixel shows.
const int objectTerm = -1;
