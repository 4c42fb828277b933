/*
 * Turns Direct3D-style state calls into fixed-function OpenGL, with two paths through one shared
 * record, TInternalState. Render states such as blending, alpha testing and fill mode reach GL at
 * once, while samplers, texture stages and textures are written into the record for SyncSamplers
 * to apply before a draw. SyncSamplers compares what is requested with what is bound or applied,
 * so repeated settings cost no GL calls. That works only while the record matches the context,
 * which is why DeviceRestore issues its baseline outright and forces the combiners. Without a
 * record the device's setters do nothing and still return 0.
 */
#include "GEngineOpenGL.h"

#include "GEngineOpenGLInternal.h"

#include <GL/glew.h>

using namespace OGLInternal;

namespace {

// An unlisted value yields `keep`, so a caller that passes its current factor is left with that
// factor unchanged.
GLenum GLBlendFactor(int32_t value, GLenum keep) {
  switch (value) {
    case GEngine::BLEND_ONE:
      return GL_ONE;
    case GEngine::BLEND_SRCALPHA:
      return GL_SRC_ALPHA;
    case GEngine::BLEND_INVSRCALPHA:
      return GL_ONE_MINUS_SRC_ALPHA;
    case GEngine::BLEND_DESTCOLOR:
      return GL_DST_COLOR;
  }
  return keep;
}

void Enable(GLenum capability, bool on) {
  if (on)
    glEnable(capability);
  else
    glDisable(capability);
}

// A Direct3D texture argument as a GL combiner source; others keep `keep`.
uint32_t GLSource(uint32_t argument, uint32_t keep) {
  switch (argument) {
    case GEngine::TA_DIFFUSE:
      return GL_PRIMARY_COLOR;
    case GEngine::TA_CURRENT:
      return GL_PREVIOUS;
    case GEngine::TA_TEXTURE:
      return GL_TEXTURE;
    case GEngine::TA_TFACTOR:
      return GL_CONSTANT;
  }
  return keep;
}

}  // namespace

// --- Sampler tables ------------------------------------------------------

const uint32_t minmipmap[9] = {
    GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST_MIPMAP_LINEAR,  // none
    GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST_MIPMAP_LINEAR,  // point
    GL_LINEAR,  GL_LINEAR_MIPMAP_NEAREST,  GL_LINEAR_MIPMAP_LINEAR,   // linear
};

// The table has three mip entries for each minification code. Codes 2 and 1 give index 2 * 3 + 1 =
// 7, GL_LINEAR_MIPMAP_NEAREST.
uint32_t MinFilterFor(int32_t minCode, int32_t mipCode) {
  if (minCode < 0 || minCode > 2) minCode = 0;
  if (mipCode < 0 || mipCode > 2) mipCode = 0;
  return minmipmap[minCode * 3 + mipCode];
}

// With GL's default maximum level, a texture holding just level 0 is incomplete under a mipmap
// filter and would not be sampled. Plain filters pass through unchanged.
uint32_t nominmipmap(uint32_t filter) {
  switch (filter) {
    case GL_NEAREST_MIPMAP_NEAREST:
    case GL_NEAREST_MIPMAP_LINEAR:
      return GL_NEAREST;
    case GL_LINEAR_MIPMAP_NEAREST:
    case GL_LINEAR_MIPMAP_LINEAR:
      return GL_LINEAR;
  }
  return filter;
}

// Six indices into a buffer of 2-byte indices is byte 12.
uint32_t IndexByteOffset(uint32_t indexSize, uint32_t startIndex) { return startIndex * indexSize; }

// SyncSamplers relies on this to notice new sampling on a texture that is already bound. A field
// added to the struct but not compared here would not trigger an update by itself.
bool OGLTexParams::operator==(const OGLTexParams& other) const {
  return WrapS == other.WrapS && WrapT == other.WrapT && MagFilter == other.MagFilter &&
         MinFilter == other.MinFilter && LodBias == other.LodBias;
}

OGLTexParams OGLTexParams::Defaults() {
  return OGLTexParams{GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_LINEAR, GL_LINEAR, 0.0f};
}

// --- Recorded state ------------------------------------------------------

bool GEngine::TInternalState::TexEnvState::operator==(const TexEnvState& other) const {
  // Compares Wanted with Applied in SyncSamplers, so every field that syncTexParams issues has to
  // take part.
  return ColourArg1 == other.ColourArg1 && ColourArg2 == other.ColourArg2 &&
         AlphaArg1 == other.AlphaArg1 && AlphaArg2 == other.AlphaArg2 &&
         ColourOp == other.ColourOp && AlphaOp == other.AlphaOp;
}

GEngine::TInternalState::TexEnvState GEngine::TInternalState::TexEnvState::Defaults() {
  return TexEnvState{GL_TEXTURE, GL_PREVIOUS, GL_TEXTURE, GL_PREVIOUS, TOP_MODULATE, TOP_MODULATE};
}

// The colour and alpha halves are compared and issued separately, so a change to one leaves the
// other's GL state alone. `requested` may be this same object, as in DeviceRestore: the fields are
// then copied onto themselves and `force` does the work.
void GEngine::TInternalState::TexEnvState::syncTexParams(const TexEnvState& requested, bool force) {
  const bool colourDiffers = requested.ColourArg1 != ColourArg1 ||
                             requested.ColourArg2 != ColourArg2 || requested.ColourOp != ColourOp;
  if (colourDiffers || force) {
    ColourArg1 = requested.ColourArg1;
    ColourArg2 = requested.ColourArg2;
    ColourOp = requested.ColourOp;
    GLenum combine = 0;
    // Zero marks an unused source slot. Unused slots are not issued, as the chosen combine
    // function does not read them.
    GLenum sources[3] = {0, 0, 0};
    switch (ColourOp) {
      case TOP_DISABLE:
        combine = GL_REPLACE;
        // Passes the incoming colour through untouched. On unit 0, GL_PREVIOUS is the primary
        // colour.
        sources[0] = GL_PREVIOUS;
        break;
      case TOP_SELECTARG1:
        combine = GL_REPLACE;
        sources[0] = ColourArg1;
        break;
      case TOP_SELECTARG2:
        combine = GL_REPLACE;
        sources[0] = ColourArg2;
        break;
      case TOP_MODULATE:
        combine = GL_MODULATE;
        sources[0] = ColourArg1;
        sources[1] = ColourArg2;
        break;
      case TOP_BLENDTEXTUREALPHA:
        // GL computes source0 * source2 + source1 * (1 - source2). With a texture alpha of 0.25
        // the result is a quarter of argument 1 and three quarters of argument 2.
        combine = GL_INTERPOLATE;
        sources[0] = ColourArg1;
        sources[1] = ColourArg2;
        sources[2] = GL_TEXTURE;
        break;
    }
    // Zero here means that no case above matched, and GL keeps the colour combiner it had.
    if (combine != 0) {
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
      glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, static_cast<GLint>(combine));
      glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, static_cast<GLint>(sources[0]));
      glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
      if (sources[1] != 0) {
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, static_cast<GLint>(sources[1]));
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
      }
      if (sources[2] != 0) {
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_RGB, static_cast<GLint>(sources[2]));
        // The third source is the blend weight, so its alpha is read even in the colour half; the
        // other two operands read colour.
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, GL_SRC_ALPHA);
      }
      glTexEnvi(GL_TEXTURE_ENV, GL_RGB_SCALE, 1);
      // Counted per half: a change to both colour and alpha adds two.
      ++Count().TexEnvIssues;
    }
  }

  // The alpha half follows the same steps with its own sources and operands, which all read alpha.
  const bool alphaDiffers = requested.AlphaArg1 != AlphaArg1 || requested.AlphaArg2 != AlphaArg2 ||
                            requested.AlphaOp != AlphaOp;
  if (alphaDiffers || force) {
    AlphaArg1 = requested.AlphaArg1;
    AlphaArg2 = requested.AlphaArg2;
    AlphaOp = requested.AlphaOp;
    GLenum combine = 0;
    GLenum sources[3] = {0, 0, 0};
    switch (AlphaOp) {
      case TOP_DISABLE:
        combine = GL_REPLACE;
        sources[0] = GL_PREVIOUS;
        break;
      case TOP_SELECTARG2:
        combine = GL_REPLACE;
        sources[0] = AlphaArg2;
        break;
      case TOP_MODULATE:
        combine = GL_MODULATE;
        sources[0] = AlphaArg1;
        sources[1] = AlphaArg2;
        break;
      case TOP_BLENDTEXTUREALPHA:
        combine = GL_INTERPOLATE;
        sources[0] = AlphaArg1;
        sources[1] = AlphaArg2;
        sources[2] = GL_TEXTURE;
        break;
    }
    if (combine != 0) {
      glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
      glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, static_cast<GLint>(combine));
      glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, static_cast<GLint>(sources[0]));
      glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
      if (sources[1] != 0) {
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, static_cast<GLint>(sources[1]));
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
      }
      if (sources[2] != 0) {
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_ALPHA, static_cast<GLint>(sources[2]));
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_ALPHA, GL_SRC_ALPHA);
      }
      glTexEnvi(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 1);
      ++Count().TexEnvIssues;
    }
  }
}

// Fills the record without calling GL. The blend pair is the one DeviceRestore issues.
GEngine::TInternalState::TInternalState()
    : SrcBlend(GL_SRC_ALPHA), DestBlend(GL_ONE_MINUS_SRC_ALPHA), AlphaFunc(GL_ALWAYS) {}

GEngine::TInternalState::~TInternalState() = default;

void GEngine::TInternalState::RecordSamplerState(uint32_t stage, SAMPLERSTATE state,
                                                 uint32_t value) {
  if (stage >= kStages) return;
  Stage& s = Stages[stage];
  switch (state) {
    case SAMP_ADDRESSU:
    case SAMP_ADDRESSV: {
      // One case serves both axes: the reference picks the field, and an address mode other than
      // wrap or clamp leaves it as it was.
      uint32_t& wrap = state == SAMP_ADDRESSU ? s.Params.WrapS : s.Params.WrapT;
      if (value == TADDRESS_WRAP) wrap = GL_REPEAT;
      if (value == TADDRESS_CLAMP) wrap = GL_CLAMP_TO_EDGE;
      break;
    }
    case SAMP_MAGFILTER:
      if (value == TEXF_NONE || value == TEXF_POINT) s.Params.MagFilter = GL_NEAREST;
      if (value == TEXF_LINEAR) s.Params.MagFilter = GL_LINEAR;
      break;
    case SAMP_MINFILTER:
    case SAMP_MIPFILTER:
      // Only none, point and linear index the filter table.
      if (value > TEXF_LINEAR) break;
      if (state == SAMP_MINFILTER)
        s.MinFilterCode = static_cast<int32_t>(value);
      else
        s.MipFilterCode = static_cast<int32_t>(value);
      // GL has a single enum for what arrives as two settings, so both codes are kept and combined
      // again whenever either changes. A mip code of 2 with a minification code going from 0 to 2
      // moves the index from 2 to 8, GL_LINEAR_MIPMAP_LINEAR.
      s.Params.MinFilter = MinFilterFor(s.MinFilterCode, s.MipFilterCode);
      break;
  }
}

// Arguments are stored already translated to GL sources, and an unknown one keeps the old source.
// Operations stay as Direct3D numbers because syncTexParams switches on them.
void GEngine::TInternalState::RecordTextureStageState(uint32_t stage, TEXTURESTAGESTATE state,
                                                      uint32_t value) {
  if (stage >= kStages) return;
  TexEnvState& wanted = Stages[stage].Wanted;
  switch (state) {
    case TSS_COLOROP:
      wanted.ColourOp = static_cast<int32_t>(value);
      break;
    case TSS_ALPHAOP:
      wanted.AlphaOp = static_cast<int32_t>(value);
      break;
    case TSS_COLORARG1:
      wanted.ColourArg1 = GLSource(value, wanted.ColourArg1);
      break;
    case TSS_COLORARG2:
      wanted.ColourArg2 = GLSource(value, wanted.ColourArg2);
      break;
    case TSS_ALPHAARG1:
      wanted.AlphaArg1 = GLSource(value, wanted.AlphaArg1);
      break;
    case TSS_ALPHAARG2:
      wanted.AlphaArg2 = GLSource(value, wanted.AlphaArg2);
      break;
  }
}

// The order inside matters: a pending texture is made first so that it has a name to bind, and it
// is bound before its parameters are issued, since those go to the bound texture. Afterwards the
// active unit is the last one that needed work, so code that goes on to use unit 0 must select it
// itself.
void GEngine::TInternalState::SyncSamplers() {
  for (uint32_t unit = 0; unit < kStages; ++unit) {
    Stage& stage = Stages[unit];
    const auto* texture = static_cast<const OGLTexture*>(stage.Requested);
    bool work = stage.Requested != stage.Bound;
    // Sampling parameters belong to the GL texture object, not the unit. They are therefore
    // compared with the texture's own cache, which catches a texture last drawn with another
    // stage's settings.
    if (!work && texture)
      work = texture->GetParams() != stage.Params || stage.Wanted != stage.Applied;
    if (!work) continue;
    glActiveTexture(GL_TEXTURE0 + unit);
    stage.Bound = stage.Requested;
    if (texture) {
      // Every texture is made mutable; a stage only keeps it as const.
      const_cast<OGLTexture*>(texture)->MakeIfPending();
      BindTexture(texture->GetTextureName());
      texture->syncTexParams(stage.Params);
      stage.Applied.syncTexParams(stage.Wanted, false);
    } else {
      BindTexture(0);
    }
  }
}

// The range check has to stay here, because SetClientTexCoords indexes Stages without one. That
// helper skips the GL calls when the array is already in the wanted state.
void GEngine::TInternalState::SetClientTextureState(uint32_t unit, bool enabled) {
  if (unit >= kStages) return;
  SetClientTexCoords(*this, unit, enabled);
}

// `bits` is the complete wanted set, not an addition. Going from kVertexArray (1) to kColourArray
// (2) gives changed = 3, so the vertex array is switched off and the colour array on.
void GEngine::TInternalState::SetClientState(uint32_t bits) {
  const uint32_t changed = bits ^ ClientArrays;
  if (changed & kVertexArray) {
    if (bits & kVertexArray)
      glEnableClientState(GL_VERTEX_ARRAY);
    else
      glDisableClientState(GL_VERTEX_ARRAY);
  }
  if (changed & kColourArray) {
    if (bits & kColourArray)
      glEnableClientState(GL_COLOR_ARRAY);
    else
      glDisableClientState(GL_COLOR_ARRAY);
  }
  ClientArrays = bits;
}

// --- Render state on the device ------------------------------------------

int32_t GEngine::SetRenderState(RENDERSTATE state, int32_t value) {
  if (!state_) return 0;
  TInternalState& s = *state_;
  switch (state) {
    case RS_ZENABLE:
      Enable(GL_DEPTH_TEST, value != 0);
      break;
    case RS_FILLMODE:
      if (value == FILL_WIREFRAME) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
      if (value == FILL_SOLID) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
      break;
    case RS_ALPHATESTENABLE:
      Enable(GL_ALPHA_TEST, value != 0);
      break;
    case RS_SRCBLEND:
      // glBlendFunc takes both factors at once, so the record supplies the one that is not
      // changing. The same holds for the alpha function and its reference below.
      s.SrcBlend = GLBlendFactor(value, s.SrcBlend);
      glBlendFunc(s.SrcBlend, s.DestBlend);
      break;
    case RS_DESTBLEND:
      s.DestBlend = GLBlendFactor(value, s.DestBlend);
      glBlendFunc(s.SrcBlend, s.DestBlend);
      break;
    case RS_ALPHAREF:
      // Direct3D gives the reference as 0 to 255 and GL wants 0 to 1: 128 becomes about 0.502.
      s.AlphaRef = static_cast<float>(value) / 255.0f;
      glAlphaFunc(s.AlphaFunc, s.AlphaRef);
      break;
    case RS_ALPHAFUNC:
      if (value == CMP_GREATER) s.AlphaFunc = GL_GREATER;
      glAlphaFunc(s.AlphaFunc, s.AlphaRef);
      break;
    case RS_ALPHABLENDENABLE:
      Enable(GL_BLEND, value != 0);
      break;
    case RS_LIGHTING:
      Enable(GL_LIGHTING, value != 0);
      break;
  }
  return 0;
}

int32_t GEngine::SetSamplerState(uint32_t stage, SAMPLERSTATE state, uint32_t value) {
  if (state_) state_->RecordSamplerState(stage, state, value);
  return 0;
}

int32_t GEngine::SetTextureStageState(uint32_t stage, TEXTURESTAGESTATE state, uint32_t value) {
  if (state_) state_->RecordTextureStageState(stage, state, value);
  return 0;
}

// Only notes the request; the bind happens in SyncSamplers. No reference is taken, so the texture
// must outlive its place in the stage. Stages out of range are ignored.
int32_t GEngine::SetTexture(uint32_t stage, const ITexture* texture) {
  if (state_ && stage < TInternalState::kStages) state_->Stages[stage].Requested = texture;
  return 0;
}

int32_t GEngine::SetVertexFormat(int32_t fvf) {
  if (state_) state_->Layout = DecodeVertexFormat(fvf);
  return 0;
}

// Acts only when leaving burn mode. Blend factors set directly through SetRenderState do not
// change blendMode_, so this call does not undo them.
void GEngine::SetNormalBlendMode() {
  if (blendMode_ != RENDERMODE_BURN) return;
  blendMode_ = RENDERMODE_NORMAL;
  SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
  SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
}

void GEngine::SetBurnBlendMode() {
  if (blendMode_ == RENDERMODE_BURN) return;
  blendMode_ = RENDERMODE_BURN;
  SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
  SetRenderState(RS_DESTBLEND, BLEND_ONE);
}

// Modes other than these two leave the blending as it is.
void GEngine::SetRenderMode(RENDERMODE mode) {
  if (mode == RENDERMODE_NORMAL) SetNormalBlendMode();
  if (mode == RENDERMODE_BURN) SetBurnBlendMode();
}

// Affects stage 0 alone and leaves its mip code in place: with a linear mip code the minification
// filter becomes GL_NEAREST_MIPMAP_LINEAR.
void GEngine::SetPointFilter() {
  SetSamplerState(0, SAMP_MINFILTER, TEXF_POINT);
  SetSamplerState(0, SAMP_MAGFILTER, TEXF_POINT);
}

void GEngine::SetLinearFilter() {
  SetSamplerState(0, SAMP_MINFILTER, TEXF_LINEAR);
  SetSamplerState(0, SAMP_MAGFILTER, TEXF_LINEAR);
}

// Window shadows ask for a bias while they draw; each texture passes it to
// GL as its level-of-detail bias when it next differs.
void GEngine::SetMipMapBias(float bias) {
  if (!state_) return;
  for (TInternalState::Stage& stage : state_->Stages) stage.Params.LodBias = bias;
}

// Writes GL directly instead of comparing with the record, so the result does not depend on what
// the record claimed before.
int32_t GEngine::DeviceRestore() {
  if (!state_) return 0;
  TInternalState& s = *state_;
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
  glEnable(GL_BLEND);

  if (s.Backbuffer) {
    const auto* back = static_cast<const OGLRenderTarget*>(s.Backbuffer);
    // The viewport is in drawable pixels while the projection below uses the current mode's size,
    // so coordinates in that size stretch over a high-density drawable.
    glViewport(0, 0, static_cast<GLsizei>(back->GetWidth()),
               static_cast<GLsizei>(back->GetHeight()));
  }
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Bottom is the height and top is 0, which puts the origin at the upper left with y growing
  // downwards, as in Direct3D screen coordinates.
  glOrtho(0.0, current_.Width, current_.Height, 0.0, 0.0, 1.0);
  glShadeModel(GL_SMOOTH);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  s.SrcBlend = GL_SRC_ALPHA;
  s.DestBlend = GL_ONE_MINUS_SRC_ALPHA;
  glBlendFunc(s.SrcBlend, s.DestBlend);
  s.AlphaFunc = GL_ALWAYS;
  s.AlphaRef = 0.0f;

  // Both units stay enabled for good; a unit with no texture passes the
  // previous colour through.
  for (uint32_t unit = 0; unit < TInternalState::kStages; ++unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glEnable(GL_TEXTURE_2D);
    // Passing the applied state to itself with force re-issues it in full. An unforced call would
    // find no difference and leave the unit's combiner as GL had it.
    s.Stages[unit].Applied.syncTexParams(s.Stages[unit].Applied, true);
  }
  return 0;
}

// Goes through the ordinary setters, so the sampler, texture and stage settings here are merely
// recorded and reach GL at the next SyncSamplers.
void GEngine::SetGlobalDeviceState() {
  // With a reference of 0 this drops fully transparent fragments once alpha testing is enabled
  // below.
  SetRenderState(RS_ALPHAFUNC, CMP_GREATER);
  SetTexture(0, nullptr);
  SetRenderState(RS_LIGHTING, 0);
  for (uint32_t stage = 0; stage < TInternalState::kStages; ++stage) {
    SetSamplerState(stage, SAMP_MINFILTER, TEXF_LINEAR);
    SetSamplerState(stage, SAMP_MAGFILTER, TEXF_LINEAR);
    SetSamplerState(stage, SAMP_ADDRESSU, TADDRESS_CLAMP);
    SetSamplerState(stage, SAMP_ADDRESSV, TADDRESS_CLAMP);
    SetSamplerState(stage, SAMP_MIPFILTER, TEXF_LINEAR);
  }
  SetRenderState(RS_ALPHABLENDENABLE, 1);
  SetRenderState(RS_ALPHATESTENABLE, 1);
  // The factors are set explicitly because SetNormalBlendMode returns early unless burn mode is
  // on; the call after them brings blendMode_ back to normal in that case.
  SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
  SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
  SetNormalBlendMode();
  // Alpha becomes texture alpha times vertex alpha, so a vertex colour can fade a textured quad.
  SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
  SetTextureStageState(0, TSS_ALPHAARG1, TA_TEXTURE);
  SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
  SetVertexFormat(FVF_TLVERTEX);
}
