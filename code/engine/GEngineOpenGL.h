// The OpenGL side of the render device: the recorded state, textures,
// render targets and buffers. Only the engine's own units and its tests
// include this; GL enums and names travel as plain 32-bit numbers, so no GL
// header comes with it.
#pragma once

#include "GEngine.h"

#include <cstdint>
#include <string>

// The sampling a texture is drawn with, as GL enums, plus the level-of-detail
// bias. A stage records what it wants; a texture caches what GL has.
struct OGLTexParams {
  uint32_t WrapS;
  uint32_t WrapT;
  uint32_t MagFilter;
  uint32_t MinFilter;
  float LodBias;

  bool operator==(const OGLTexParams& other) const;
  bool operator!=(const OGLTexParams& other) const { return !(*this == other); }
  // Clamp to edge both ways, linear both ways, no bias.
  static OGLTexParams Defaults();
};

// GL's minification filter by minification code x 3 + mip code (0 none,
// 1 point, 2 linear each).
extern const uint32_t minmipmap[9];
// The minification filter for the two codes; codes outside 0..2 count as 0.
uint32_t MinFilterFor(int32_t minCode, int32_t mipCode);
// A mipmap filter turned into its plain form, for textures without levels.
uint32_t nominmipmap(uint32_t filter);
// Bytes into an index buffer where a draw's first index lies.
uint32_t IndexByteOffset(uint32_t indexSize, uint32_t startIndex);

struct GEngine::TInternalState {
  // One stage's texture combiner: GL sources for the arguments, Direct3D
  // numbers for the operations.
  struct TexEnvState {
    uint32_t ColourArg1;
    uint32_t ColourArg2;
    uint32_t AlphaArg1;
    uint32_t AlphaArg2;
    int32_t ColourOp;
    int32_t AlphaOp;

    bool operator==(const TexEnvState& other) const;
    bool operator!=(const TexEnvState& other) const { return !(*this == other); }
    // Texture and previous for both, modulate for both.
    static TexEnvState Defaults();
    // Brings GL's combiner of the active unit to `requested`, issuing only
    // what differs unless forced; this becomes the applied state.
    void syncTexParams(const TexEnvState& requested, bool force);
  };

  struct Stage {
    OGLTexParams Params = OGLTexParams::Defaults();
    int32_t MinFilterCode = TEXF_NONE;
    int32_t MipFilterCode = TEXF_LINEAR;
    const ITexture* Bound = nullptr;      // no reference
    const ITexture* Requested = nullptr;  // no reference
    TexEnvState Applied = TexEnvState::Defaults();
    TexEnvState Wanted = TexEnvState::Defaults();
    bool TexCoordArray = false;
  };

  static constexpr uint32_t kStages = 2;
  // Client arrays in ClientArrays.
  static constexpr uint32_t kVertexArray = 1;
  static constexpr uint32_t kColourArray = 2;

  TInternalState();
  ~TInternalState();
  TInternalState(const TInternalState&) = delete;
  TInternalState& operator=(const TInternalState&) = delete;

  // Recording only; no GL call. Unknown states and values change nothing.
  void RecordSamplerState(uint32_t stage, SAMPLERSTATE state, uint32_t value);
  void RecordTextureStageState(uint32_t stage, TEXTURESTAGESTATE state, uint32_t value);

  // Binds and brings up to date whatever a stage's next draw needs.
  void SyncSamplers();
  void SetClientTextureState(uint32_t unit, bool enabled);
  void SetClientState(uint32_t bits);

  SDL_Window* Window = nullptr;
  void* Context = nullptr;  // SDL_GLContext
  VertexLayout Layout;
  IVertexBuffer* StreamVertices = nullptr;  // one reference
  IIndexBuffer* StreamIndices = nullptr;    // one reference
  uint32_t StreamOffset = 0;
  IRenderTarget* Backbuffer = nullptr;  // one reference
  uint32_t SrcBlend;
  uint32_t DestBlend;
  uint32_t AlphaFunc;
  float AlphaRef = 0.0f;
  Stage Stages[kStages];
  uint32_t ClientArrays = 0;
};

class OGLRenderTarget;

class OGLTexture : public GEngine::ITexture {
 public:
  // A texture of that size with undefined contents: linear, clamped, one
  // level. Without a context it holds no GL texture.
  OGLTexture(const std::string& name, uint32_t width, uint32_t height, uint32_t internalFormat,
             uint32_t pixelFormat);
  // A texture decoded from the file at `path` by its extension; any
  // failure leaves the red and blue checkerboard, with a line in the error
  // log. Where the engine's context is not current it holds no GL texture
  // and no size yet: MakeIfPending loads it later.
  OGLTexture(const std::string& name, const std::string& path);
  ~OGLTexture() override;

  // The blank texture, or null when there is no context to make it in.
  static OGLTexture* CreateBlank(const std::string& name, uint32_t width, uint32_t height,
                                 uint32_t internalFormat, uint32_t pixelFormat);

  // Loads a texture from a file that could not be made when it was asked
  // for, if the context is current here now; true when it did.
  bool MakeIfPending();

  GEngine::IRenderTarget* GetRenderTarget() override;
  void Clear() override;
  void CopyBGRAImageData(int32_t x, int32_t y, int32_t width, int32_t height,
                         const void* pixels) override;
  bool CopyTextureData(int32_t destX, int32_t destY, int32_t srcX, int32_t srcY, int32_t width,
                       int32_t height, const GEngine::ITexture* source) override;
  // Level 0 as an RGBA PNG, rows in the texture's own order.
  bool SaveImage(const char* path) override;

  // Called with the texture bound: issues each parameter that differs from
  // the cache of what GL has.
  void syncTexParams(const OGLTexParams& params) const;

  const OGLTexParams& GetParams() const { return params_; }
  uint32_t GetTextureName() const { return textureName_; }
  bool HasMipLevels() const { return hasMipLevels_; }
  // The highest level uploaded: 0 for a single level.
  int32_t GetMaxLevel() const { return maxLevel_; }

  // The checkerboard a failed load shows: 64 x 64 RGBA, red where row and
  // column are both below 32 or both at least 32, blue elsewhere.
  static const uint8_t* DummyImage();
  static constexpr int32_t kDummySide = 64;

 private:
  // Each returns the reason of a failure, or "" once the texture holds
  // the picture.
  std::string LoadDDS(const std::string& path);
  std::string LoadJPEG(const std::string& path);
  std::string LoadBMP(const std::string& path);
  std::string LoadPNG(const std::string& path);
  std::string LoadOther(const std::string& path);
  void LoadDummyTexture(const std::string& reason, const std::string& path);
  // One level of plain pixel rows, with the row alignment they need.
  void Upload(int32_t level, uint32_t internalFormat, int32_t width, int32_t height,
              uint32_t pixelFormat, const void* pixels, int32_t alignment);

  mutable OGLTexParams params_ = OGLTexParams::Defaults();  // what GL has
  std::string path_;                                        // the file of a texture loaded from one
  uint32_t textureName_ = 0;
  uint32_t device_ = 0;  // the device generation the name belongs to
  bool hasMipLevels_ = false;
  int32_t maxLevel_ = 0;
  int64_t bytes_ = 0;  // counted among the live texture bytes
};

class OGLRenderTarget : public GEngine::IRenderTarget {
 public:
  // The window's back buffer: framebuffer 0 of the drawable's size.
  OGLRenderTarget(const std::string& name, uint32_t framebuffer, uint32_t width, uint32_t height);
  // A texture's target, with a framebuffer of its own; null without a
  // context. An incomplete framebuffer is logged and kept: it draws nothing.
  static OGLRenderTarget* CreateForTexture(OGLTexture* texture);
  ~OGLRenderTarget() override;

  const std::string& GetName() const { return name_; }
  OGLTexture* GetTexture() const { return texture_; }
  uint32_t GetFramebuffer() const { return framebuffer_; }
  uint32_t GetWidth() const { return width_; }
  uint32_t GetHeight() const { return height_; }
  bool IsBackbuffer() const { return texture_ == nullptr; }

 private:
  std::string name_;
  OGLTexture* texture_ = nullptr;  // borrowed: the texture owns this target
  uint32_t framebuffer_ = 0;
  uint32_t device_ = 0;  // the device generation the framebuffer belongs to
  uint32_t width_ = 0;
  uint32_t height_ = 0;
};

// The GL half of both buffer kinds.
class OGLBuffer {
 public:
  OGLBuffer(uint32_t target, uint32_t size);
  virtual ~OGLBuffer();
  OGLBuffer(const OGLBuffer&) = delete;
  OGLBuffer& operator=(const OGLBuffer&) = delete;

  int32_t LockBuffer(uint32_t offset, uint32_t size, void** out, int32_t flags);
  int32_t UnlockBuffer();

  uint32_t GetBufferName() const { return bufferName_; }
  uint32_t GetSize() const { return size_; }

 private:
  uint32_t target_;
  uint32_t usage_;
  uint32_t size_;
  uint32_t bufferName_ = 0;
  uint32_t lockedOffset_ = 0;
  uint32_t lockedSize_ = 0;
};

class OGLVertexBuffer : public GEngine::IVertexBuffer, public OGLBuffer {
 public:
  explicit OGLVertexBuffer(uint32_t size);
  int32_t Lock(uint32_t offset, uint32_t size, void** out, int32_t flags) override;
  int32_t Unlock() override;
};

class OGLIndexBuffer : public GEngine::IIndexBuffer, public OGLBuffer {
 public:
  OGLIndexBuffer(uint32_t size, int32_t format);
  int32_t Lock(uint32_t offset, uint32_t size, void** out, int32_t flags) override;
  int32_t Unlock() override;

  // 2 bytes for 16-bit indices (format 101), 4 for any other format.
  static uint32_t IndexSizeForFormat(int32_t format);
  uint32_t GetIndexSize() const { return indexSize_; }

 private:
  uint32_t indexSize_;
};
