#version 120
// A portrait out of the compositor: its left half holds the layers blended
// as usual (the colour), its right half the same layers added up (how much
// of any layer covers a pixel), so the portrait is opaque wherever a layer
// was and clear where none was. The texture coordinates run over the left
// half; uvoffset moves both look-ups along u.
uniform sampler2D g_sampleOne;
uniform float uvoffset;

void main() {
  vec2 uv = gl_TexCoord[0].st + vec2(uvoffset, 0.0);
  vec3 colour = texture2D(g_sampleOne, uv).rgb;
  float cover = min(texture2D(g_sampleOne, uv + vec2(0.5, 0.0)).a, 1.0);
  gl_FragColor = vec4(colour, cover) * gl_Color;
}
