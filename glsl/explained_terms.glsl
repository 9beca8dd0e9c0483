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
// Light i's terms are lightTerms + termsPerLight * i + one of the last eight.
const int lightTerms = 8;
const int termsPerLight = 8;
const int attenuationTerm = 0;
const int spotTerm = 1;
const int ambientTerm = 2;
const int normalDotLightTerm = 3;
const int diffuseTerm = 4;
const int normalDotHalfTerm = 5;
const int highlightTerm = 6;  // N.H to the power of the shininess
const int specularTerm = 7;
// Not a term of the equation: the fragment stage gives the number of the
// object drawn (its LabHit number), to tell which object the pixel shows.
const int objectTerm = -1;
