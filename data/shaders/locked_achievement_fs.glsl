#version 120
// An achievement not yet won: its picture in the grey of the same
// brightness, its alpha kept.
uniform sampler2D g_sampleOne;

void main() {
  vec4 picture = texture2D(g_sampleOne, gl_TexCoord[0].st);
  float grey = dot(picture.rgb, vec3(0.299, 0.587, 0.114));
  gl_FragColor = vec4(vec3(grey), picture.a) * gl_Color;
}
