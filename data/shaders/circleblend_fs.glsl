#version 120
// The old screen's snapshot seen through the circle mask: hidden where the
// mask's alpha is 0.
uniform sampler2D g_sampleOne;
uniform sampler2D g_sampleTwo;

void main() {
  vec4 snapshot = texture2D(g_sampleOne, gl_TexCoord[0].st);
  float mask = texture2D(g_sampleTwo, gl_TexCoord[1].st).a;
  gl_FragColor = vec4(snapshot.rgb, snapshot.a * mask) * gl_Color;
}
