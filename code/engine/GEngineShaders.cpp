// Shader effects on OpenGL: the GLSL files read (from a folder or a mod's
// archive), compiled and linked, and the effect calls reduced to using one
// program.
#include "GEngineShaders.h"

#include <GL/glew.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "GDebugEngine.h"
#include "GFile.h"
#include "PlatformUtils.h"
#include "ZipLibrary.h"

namespace {

// What the technique handle points at: any non-null token will do.
const char kTechnique[] = "t0";

// Lets unique_ptr close the archive handle on whichever return ReadShaderFile takes; a null
// pointer never reaches it.
struct ZipFileCloser {
  void operator()(ZZIP_FILE* file) const { zzip_fclose(file); }
};

// The whole shader file, from a folder or an archive; false when it is
// missing or cannot be read whole.
bool ReadShaderFile(const std::string& path, std::string* text) {
  if (!GFile::FileExists(path)) return false;
  std::unique_ptr<ZZIP_FILE, ZipFileCloser> file(PlatformUtils::OpenFileZIP(path, "rb"));
  if (!file) return false;
  const int32_t length = GFile::GetFileLength(path);
  if (length < 0) return false;
  text->assign(static_cast<size_t>(length), '\0');
  int32_t done = 0;
  // One zzip_read may hand over fewer bytes than asked, so the loop goes on from where the last
  // one ended. Zero or a negative count stops it, and a text shorter than the stated length then
  // counts as a failure. An empty file skips the loop and succeeds with an empty text.
  while (done < length) {
    const zzip_ssize_t got = zzip_read(file.get(), &(*text)[static_cast<size_t>(done)],
                                       static_cast<size_t>(length - done));
    if (got <= 0) break;
    done += static_cast<int32_t>(got);
  }
  return done == length;
}

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The extra zero byte keeps the text terminated even when GL reports a length of 0, so the
  // return below yields an empty string then.
  std::vector<char> log(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
  if (program)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  return log.data();
}

// A compiled shader, or 0 when the file is missing or does not compile.
GLuint LoadShader(const std::string& path, GLenum kind) {
  std::string source;
  if (!ReadShaderFile(path, &source)) return 0;
  const GLuint shader = glCreateShader(kind);
  const GLchar* text = source.data();
  // The length goes along with the pointer, so GL doesn't look for a terminator in the source.
  const GLint length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    // The compiler's text may run past a log line's buffer; it goes whole.
    GetDebug()->ErrorOut(("Shader compile error: " + InfoLog(shader, false) + "\n").c_str());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// "shaders/glow.fx" gives "shaders/glow"; "fx.d/glow" comes back whole, because its last dot
// stands before the last slash.
std::string OGLEffect::BasePath(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

OGLEffect::OGLEffect(const std::string& path) {
  if (!GEngine::IsActive()) return;
  const std::string base = BasePath(path);
  const GLuint shaders[2] = {LoadShader(base + "_vs.glsl", GL_VERTEX_SHADER),
                             LoadShader(base + "_fs.glsl", GL_FRAGMENT_SHADER)};
  // One stage is enough to go on. LoadShader gives 0 for a missing file and for one that does not
  // compile, so both are treated alike here.
  if (shaders[0] == 0 && shaders[1] == 0) return;
  const GLuint program = glCreateProgram();
  for (GLuint shader : shaders) {
    if (shader == 0) continue;
    glAttachShader(program, shader);
    // Goes with the program.
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    GetDebug()->ErrorOut(("Shader link error: " + InfoLog(program, true)).c_str());
    glDeleteProgram(program);
    return;
  }
  // Set only after a successful link, so a non-zero program_ is one that can be used; LoadEffect
  // relies on that.
  program_ = program;
}

OGLEffect::~OGLEffect() {
  if (program_ == 0 || !GEngine::IsActive()) return;
  GLint inUse = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &inUse);
  // GL puts off deleting a program while it is in use, so it is taken out of use first.
  if (static_cast<GLuint>(inUse) == program_) glUseProgram(0);
  glDeleteProgram(program_);
  ++GEngine::GetEngine()->MutableCounters().GLDeletes;
}

int32_t OGLEffect::FindNextValidTechnique(const char*, const char** next) {
  if (next) *next = kTechnique;
  return 0;
}

int32_t OGLEffect::SetTechnique(const char*) { return 0; }

int32_t OGLEffect::Begin(uint32_t*, uint32_t) { return 0; }

// The program must be in use before the samplers are set, since glUniform1i writes to the current
// program. A location of -1 means the program lacks that sampler, and it is skipped.
int32_t OGLEffect::BeginPass(uint32_t) {
  glUseProgram(program_);
  const GLint one = glGetUniformLocation(program_, "g_sampleOne");
  if (one >= 0) glUniform1i(one, 0);
  const GLint two = glGetUniformLocation(program_, "g_sampleTwo");
  if (two >= 0) glUniform1i(two, 1);
  return 0;
}

// SetFloatValue and SetFloat2Value hand their values to GL at once, so nothing waits to be
// committed.
int32_t OGLEffect::CommitChanges() { return 0; }

int32_t OGLEffect::EndPass() {
  glUseProgram(0);
  return 0;
}

int32_t OGLEffect::End() { return 0; }

// The location is looked up in program_, but the value goes to whichever program is in use. Call
// this between BeginPass and EndPass.
int32_t OGLEffect::SetFloatValue(const char* name, float value) {
  const GLint where = glGetUniformLocation(program_, name ? name : "");
  if (where < 0) return -1;
  glUniform1f(where, value);
  return 0;
}

int32_t OGLEffect::SetFloat2Value(const char* name, float x, float y) {
  const GLint where = glGetUniformLocation(program_, name ? name : "");
  if (where < 0) return -1;
  glUniform2f(where, x, y);
  return 0;
}

// On success the caller takes over the reference made here, with no AddRef. On failure *out is
// left as it was. With a null out the effect is built and released again, so the result only tells
// whether it loads.
int32_t GEngine::LoadEffect(const std::string& path, IEffect** out) {
  auto* effect = new OGLEffect(path);
  if (effect->GetProgram() == 0) {
    effect->Release();
    return -1;
  }
  if (out)
    *out = effect;
  else
    effect->Release();
  return 0;
}
