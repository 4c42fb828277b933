#version 120
// The old screen's snapshot, eaten away pixel by pixel as progress runs
// from 0 (all of it) to 1 (none of it).
uniform sampler2D g_sampleOne;
uniform float progress;

// A threshold per screen pixel in [0, 1), the same every frame and spread
// evenly over every small block of pixels, so the old screen thins out
// everywhere at once (in fine diagonal grain) rather than in patches.
float Threshold(vec2 pixel) {
  return fract(52.9829189 * fract(dot(floor(pixel), vec2(0.06711056, 0.00583715))));
}

void main() {
  if (Threshold(gl_FragCoord.xy) < progress) discard;
  gl_FragColor = texture2D(g_sampleOne, gl_TexCoord[0].st) * gl_Color;
}
