// The one render device: the SDL window, its OpenGL 2.0 context and every
// picture drawn through it. Callers speak Direct3D 9's language (render,
// sampler and texture-stage states, flexible vertex formats, reference-counted
// resources); the OpenGL side lives in GEngineOpenGL.h, which only the engine
// itself and its tests need. This header pulls in no GL or SDL header, so
// every widget may include it.
#pragma once

#include "Mutex.h"
#include "PlainTypes.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
class BaseSprite;

// The vertex of every sprite, text and buffer draw: pre-transformed, one
// colour word (0xAABBGGRR: red in the low byte), one pair of texture
// coordinates. Vertex format 0x144 stands for exactly this record.
struct _D3DTLVERTEX {
  float x;
  float y;
  float z;
  float rhw;
  uint32_t colour;
  float u;
  float v;
};

class GEngine {
 public:
  // The states and values keep Direct3D 9's numbers, so calls read as they
  // were designed. Every enum is 32 bits wide: a caller may pass any number,
  // and numbers the engine does not know are ignored.
  enum RENDERSTATE : int32_t {
    RS_ZENABLE = 7,
    RS_FILLMODE = 8,
    RS_ALPHATESTENABLE = 15,
    RS_SRCBLEND = 19,
    RS_DESTBLEND = 20,
    RS_ALPHAREF = 24,
    RS_ALPHAFUNC = 25,
    RS_ALPHABLENDENABLE = 27,
    RS_LIGHTING = 137,
  };
  enum BLEND : int32_t {
    BLEND_ONE = 2,
    BLEND_SRCALPHA = 5,
    BLEND_INVSRCALPHA = 6,
    BLEND_DESTCOLOR = 9,
  };
  enum CMPFUNC : int32_t { CMP_GREATER = 5, CMP_ALWAYS = 8 };
  enum FILLMODE : int32_t { FILL_WIREFRAME = 2, FILL_SOLID = 3 };
  enum SAMPLERSTATE : int32_t {
    SAMP_ADDRESSU = 1,
    SAMP_ADDRESSV = 2,
    SAMP_MAGFILTER = 5,
    SAMP_MINFILTER = 6,
    SAMP_MIPFILTER = 7,
  };
  enum TEXTUREADDRESS : int32_t { TADDRESS_WRAP = 1, TADDRESS_MIRROR = 2, TADDRESS_CLAMP = 3 };
  enum TEXTUREFILTER : int32_t { TEXF_NONE = 0, TEXF_POINT = 1, TEXF_LINEAR = 2 };
  enum TEXTURESTAGESTATE : int32_t {
    TSS_COLOROP = 1,
    TSS_COLORARG1 = 2,
    TSS_COLORARG2 = 3,
    TSS_ALPHAOP = 4,
    TSS_ALPHAARG1 = 5,
    TSS_ALPHAARG2 = 6,
  };
  enum TEXTUREOP : int32_t {
    TOP_DISABLE = 1,
    TOP_SELECTARG1 = 2,
    TOP_SELECTARG2 = 3,
    TOP_MODULATE = 4,
    TOP_BLENDTEXTUREALPHA = 13,
  };
  enum TEXTUREARG : int32_t { TA_DIFFUSE = 0, TA_CURRENT = 1, TA_TEXTURE = 2, TA_TFACTOR = 3 };
  enum PRIMITIVETYPE : int32_t {
    PT_POINTLIST = 1,
    PT_LINELIST = 2,
    PT_LINESTRIP = 3,
    PT_TRIANGLELIST = 4,
    PT_TRIANGLESTRIP = 5,
    PT_TRIANGLEFAN = 6,
  };
  enum LOCKFLAGS : int32_t {
    LOCK_READONLY = 0x10,
    LOCK_NOOVERWRITE = 0x1000,
    LOCK_DISCARD = 0x2000,
  };
  enum FVF : int32_t {
    FVF_XYZ = 0x2,
    FVF_XYZRHW = 0x4,
    FVF_NORMAL = 0x10,
    FVF_DIFFUSE = 0x40,
    FVF_SPECULAR = 0x80,
    FVF_TEX1 = 0x100,
    FVF_TEX2 = 0x200,
    FVF_TEXCOUNT_MASK = 0xF00,
    FVF_TEXCOUNT_SHIFT = 8,
    // The sprite vertex, and the same with a second pair (the transitions).
    FVF_TLVERTEX = 0x144,
    FVF_TLVERTEX2 = 0x244,
  };
  enum FORMAT : int32_t { FMT_INDEX16 = 101, FMT_INDEX32 = 102 };
  // What a screenshot was asked for as; the file is PNG whatever is asked.
  enum IMAGEFORMAT : int32_t { IFF_BMP = 0, IFF_JPG = 1, IFF_PNG = 3 };
  // The program's own: how the next draws blend. UNCHANGED keeps the mode.
  enum RENDERMODE : int32_t {
    RENDERMODE_NORMAL = 0,
    RENDERMODE_BURN = 1,
    RENDERMODE_UNCHANGED = 2
  };

  // A window size on a display. Sorted by display, then widest first, then
  // tallest first; two modes that sort alike are the same mode.
  struct VideoMode {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Display = 0;
    std::string Name = "UNDEFINED";
    bool operator<(const VideoMode& other) const;
  };

  // What one display offers, as the display-mode list reads it.
  struct DisplayInfo {
    VideoMode Desktop;
    std::vector<VideoMode> Modes;  // width, height (and display) of each mode
  };

  // The layout the draw calls read vertices with, decoded from format bits.
  struct VertexLayout {
    int32_t Format = 0;
    int32_t PositionCount = 0;  // 3 or 4 floats
    int32_t Stride = 0;         // bytes
    int32_t ColourOffset = -1;  // bytes; -1 without a colour
    int32_t TexOffset0 = -1;    // bytes; -1 without texture coordinates
    int32_t TexOffset1 = -1;    // bytes; -1 without a second pair
    int32_t TexPairs = 0;       // 0, 1 or 2 pairs used
  };

  // A GL viewport in the back buffer's pixels, y counted from the bottom.
  struct Viewport {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
  };

  // What the driver offers, filled once by Init3D. Tests lower a flag to run
  // the path a lesser driver takes; nothing may raise one.
  struct DriverFeatures {
    bool ArbFramebuffer = false;   // ARB_framebuffer_object
    bool ExtFramebuffer = false;   // EXT_framebuffer_object
    bool FramebufferBlit = false;  // EXT_framebuffer_blit or ARB_framebuffer_object
    bool MapBufferRange = false;   // ARB_map_buffer_range
    bool AppleFlushBufferRange = false;
    bool DrawElementsBaseVertex = false;  // ARB_draw_elements_base_vertex
    bool DrawRangeElements = false;       // EXT_draw_range_elements
    bool TextureCompressionS3TC = false;
    int32_t MaxTextureSize = 0;  // pixels on a side
  };

  // What the device has done since the last ResetCounters; the live texture
  // figures are a running total and survive a reset. Changed only by the
  // holder of the renderer lock.
  struct Counters {
    int64_t DrawCalls = 0;
    int64_t TextureBinds = 0;
    int64_t TexEnvIssues = 0;  // colour or alpha combiners issued
    int64_t BufferLocks = 0;
    int64_t GLDeletes = 0;  // textures, framebuffers, buffers and programs
    int64_t LiveTextures = 0;
    int64_t LiveTextureBytes = 0;
    // The text engine's work: strings laid out and rendered by Pango and
    // Cairo, strings copied into atlas pages, pages wiped for reuse and
    // pages made.
    int64_t TextRenderPasses = 0;
    int64_t TextAtlasCopies = 0;
    int64_t TextAtlasWipes = 0;
    int64_t TextAtlasTexturesMade = 0;
  };

  class IRenderTarget;

  // Every GPU resource: counted by references, 1 at creation for its creator.
  class IManaged {
   public:
    IManaged() = default;
    virtual ~IManaged() = default;
    IManaged(const IManaged&) = delete;
    IManaged& operator=(const IManaged&) = delete;

    IManaged* AddRef() {
      ++refCount_;
      return this;
    }
    // Drops one reference; the last one deletes the object. Returns the
    // references left.
    int32_t Release();
    int32_t RefCount() const { return refCount_; }

   private:
    int32_t refCount_ = 1;
  };

  class ITexture : public IManaged {
   public:
    ~ITexture() override;
    // The texture's target, made on the first call; the caller gets a
    // reference. Null when no target can be made.
    virtual IRenderTarget* GetRenderTarget() = 0;
    virtual void Clear() {}
    // A block of 4-byte blue, green, red, alpha pixels into level 0.
    virtual void CopyBGRAImageData(int32_t, int32_t, int32_t, int32_t, const void*) {}
    virtual bool CopyTextureData(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                 const ITexture*) {
      return false;
    }
    virtual bool SaveImage(const char*) { return false; }

    const std::string& GetName() const { return name_; }
    uint32_t GetWidth() const { return width_; }
    uint32_t GetHeight() const { return height_; }

   protected:
    std::string name_;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
    IRenderTarget* renderTarget_ = nullptr;  // one reference, made on first request
  };

  class IVertexBuffer : public IManaged {
   public:
    virtual int32_t Lock(uint32_t offset, uint32_t size, void** out, int32_t flags) = 0;
    virtual int32_t Unlock() = 0;
  };

  class IIndexBuffer : public IManaged {
   public:
    virtual int32_t Lock(uint32_t offset, uint32_t size, void** out, int32_t flags) = 0;
    virtual int32_t Unlock() = 0;
  };

  class IRenderTarget : public IManaged {};

  class IEffect : public IManaged {
   public:
    virtual int32_t FindNextValidTechnique(const char* technique, const char** next) = 0;
    virtual int32_t SetTechnique(const char* technique) = 0;
    virtual int32_t Begin(uint32_t* passes, uint32_t flags) = 0;
    virtual int32_t BeginPass(uint32_t pass) = 0;
    virtual int32_t CommitChanges() = 0;
    virtual int32_t EndPass() = 0;
    virtual int32_t End() = 0;
    virtual int32_t SetFloatValue(const char* name, float value) = 0;
    virtual int32_t SetFloat2Value(const char* name, float x, float y) = 0;
  };

  // The recorded device state: defined with the OpenGL side.
  struct TInternalState;

  // The engine, made on the first call and never deleted.
  static GEngine* GetEngine();
  ~GEngine();
  GEngine(const GEngine&) = delete;
  GEngine& operator=(const GEngine&) = delete;

  // --- Device life ---------------------------------------------------------
  // Opens the window; false when SDL cannot make it (no window is left).
  bool Initialise(const char* title, const VideoMode& mode, bool windowed, void* unused);
  // Makes the GL context, checks the driver and sets the base state.
  bool Init3D();
  // Re-reads the window after SDL reported a new size or display.
  void NotifyResized();
  bool ToggleFullscreen();
  void RaiseWindow();
  void GetDesktopSize(int32_t display, int32_t& width, int32_t& height) const;
  // The window's size in UI units.
  void GetBackbufferSize(int32_t& width, int32_t& height) const;
  const std::vector<VideoMode>* GetDisplayModes();
  // Lets go of every texture, buffer and target, the context and the window.
  void Release();

  // --- Frame ---------------------------------------------------------------
  void BeginRender();
  void EndRender();
  void Flip();
  void ClearScreen(uint32_t colour);
  void Clear();
  bool IsInFrame() const { return inFrame_; }

  // --- Viewport ------------------------------------------------------------
  void RestoreViewport();
  void ClipViewport(RECT r);
  void ClipViewport(int32_t left, int32_t top, int32_t right, int32_t bottom);

  // --- Direct drawing (untextured, from stack vertices) --------------------
  void FillRect(const RECT* rect, uint32_t colour);
  void FrameRect(const RECT* rect, uint32_t colour);
  void RenderLine(float x1, float y1, float x2, float y2, uint32_t colour);
  void RenderCircle(float x, float y, float radius, int32_t segments, uint32_t colour);
  void FrameThickRect(const RECT* rect, uint32_t colour, float thickness);
  // The outline (or the fill) of the box from the sprite's first corner to
  // its fourth, in whole pixels.
  void FrameRect(const BaseSprite* sprite, uint32_t colour);
  void FillRect(const BaseSprite* sprite, uint32_t colour);
  // A sprite as long as a to b and `thickness` wide, turned along the line,
  // drawn with the stage-0 texture already set.
  void RenderThickLine(V2 a, V2 b, float thickness, uint32_t colour);

  // --- Drawing log ("drawdebug.txt") and error log -------------------------
  // A line of the drawing log, repeated in the debug log.
  void DebugOut(const char* text);
  void Debug(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Error(int32_t code, const char* message);

  // --- Renderer lock -------------------------------------------------------
  // The caller passes its own file and line; they only name it when it has
  // to wait.
  void LockRenderer(const char* file, int32_t line);
  void UnlockRenderer();
  // True when the calling thread holds the renderer lock, at any depth.
  bool IsRendererLockedHere() const { return lock_.IsHeldHere(); }

  // --- Render state --------------------------------------------------------
  int32_t SetRenderState(RENDERSTATE state, int32_t value);
  int32_t SetSamplerState(uint32_t stage, SAMPLERSTATE state, uint32_t value);
  int32_t SetTextureStageState(uint32_t stage, TEXTURESTAGESTATE state, uint32_t value);
  // Records the texture for the next draw; no reference is taken.
  int32_t SetTexture(uint32_t stage, const ITexture* texture);
  int32_t SetTexture(const ITexture* texture) { return SetTexture(0, texture); }
  int32_t SetVertexFormat(int32_t fvf);
  void SetNormalBlendMode();
  void SetBurnBlendMode();
  void SetRenderMode(RENDERMODE mode);
  void SetPointFilter();
  void SetLinearFilter();
  void SetMipMapBias(float bias);
  void SetGlobalDeviceState();
  int32_t DeviceRestore();

  // --- Resources and draws -------------------------------------------------
  // Both give the caller the first reference; -1 and null without a context.
  int32_t CreateVertexBuffer(uint32_t size, int32_t usage, int32_t fvf, IVertexBuffer** out);
  int32_t CreateIndexBuffer(uint32_t size, int32_t usage, int32_t format, IIndexBuffer** out);
  int32_t SetStreamSource(uint32_t stream, IVertexBuffer* buffer, uint32_t offset, uint32_t stride);
  int32_t SetIndices(IIndexBuffer* buffer);
  int32_t DrawPrimitiveUP(PRIMITIVETYPE type, uint32_t primitiveCount, const void* vertices,
                          uint32_t stride);
  int32_t DrawIndexedPrimitive(PRIMITIVETYPE type, uint32_t baseVertex, uint32_t minIndex,
                               uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount);

  // The shared batch buffer's staged quads, drawn with the current state.
  void FlushVB();

  // --- Named textures ------------------------------------------------------
  // Names are file names under the bitmap folders. An absolute name or one
  // with a ".." part (names come from saves too) is refused as missing.
  // The texture with a reference for the caller; loaded on first request;
  // null when no folder holds the file.
  ITexture* GetTexture(const std::string& name);
  // Selects the texture for stage 0 without a reference. A name no folder
  // holds leaves stage 0 with no texture, so nothing stale is drawn.
  void SetTextureByName(const std::string& name);
  bool HasTexture(const std::string& name) const;
  // Enters the texture under its own name; the map takes the creator's
  // reference. A name already present keeps its texture.
  void AddTexturePointer(ITexture* texture);
  void DeleteTexture(const std::string& name);
  // Takes the name's shared handle entry out as well, so the next handle of
  // the name loads it anew.
  void ReleaseTexture(const std::string& name);
  // Registers the folder and every subfolder, depth first; a folder already
  // listed adds nothing.
  void AddBitmapDirectories(const std::string& folder);
  const std::vector<std::string>& GetBitmapDirectories() const { return bitmapFolders_; }
  bool TextureFileExists(const std::string& name);
  // A blank BGRA texture entered as `name` for the text engine's pages,
  // returned without an extra reference; null through both outputs when
  // either name is in the map already. Returns 0.
  int32_t CreateCairoTarget(int32_t width, int32_t height, const std::string& name,
                            const std::string& otherName, ITexture** texture, ITexture** other);
  // Whether a name is one the map will look for: not empty, relative, no
  // ".." part.
  static bool IsTextureNameAllowed(const std::string& name);
  // Which decoder a path goes to, by the file-name part's extension.
  enum ImageKind { IMAGE_DDS, IMAGE_JPEG, IMAGE_BMP, IMAGE_PNG, IMAGE_OTHER };
  static ImageKind ImageKindForPath(const std::string& path);

  // --- Render targets ------------------------------------------------------
  // A blank texture drawn into through its target, entered as `name` (the
  // map holds its only reference); a name already in the map changes
  // nothing and is logged.
  void CreateRenderTarget(int32_t width, int32_t height, const std::string& name, bool alpha);
  // Copies a rectangle of one target into a rectangle of another; a null
  // rectangle is the whole target. Filter 2 is linear, any other nearest.
  // A screen copy keeps the screen's top row in the texture's first row.
  int32_t StretchRect(IRenderTarget* source, const RECT* sourceRect, IRenderTarget* dest,
                      const RECT* destRect, TEXTUREFILTER filter);
  int32_t SetCurrentRenderTarget(int32_t index, IRenderTarget* target);
  // The current target with a reference for the caller; null before any.
  IRenderTarget* GetCurrentRenderTarget(uint32_t index);
  // The size of a screen-sized target for a screen extent: the power of two
  // from 512 that holds it, up to 4096; above that 8192 where the device
  // takes a texture that long, else 4096.
  static int32_t GetRenderTargetDimension(int32_t size);
  bool IsTextureDimensionsSupported(int32_t width, int32_t height);

  // --- Shader effects ------------------------------------------------------
  // The effect of the ".fx" path's two GLSL files, with a reference for the
  // caller; -1 (and `out` unchanged) when no program could be built.
  int32_t LoadEffect(const std::string& path, IEffect** out);
  // The effect in use between its Begin and End; empty otherwise.
  const std::string& GetCurrentShader() const { return currentShader_; }
  void SetCurrentShader(const std::string& name) { currentShader_ = name; }

  // --- Screenshots ---------------------------------------------------------
  // Asks for the frame on screen at the next Flip; a later request before
  // that Flip replaces this one.
  void SaveScreenshot(const char* path, IMAGEFORMAT format);
  bool IsScreenshotPending() const { return screenshotPending_; }
  // Reads the whole back buffer and writes it as an RGB PNG, top row first.
  // False, with a drawing-log line naming the file, when it cannot be
  // written; no file is left then.
  bool WriteScreenshot(const std::string& path, IMAGEFORMAT format, const RECT* rect);
  // A named texture's level 0 as an RGBA PNG, rows in the texture's order.
  bool SaveImage(const char* textureName, const char* path);
  // The file a screenshot request writes: the name's extension (of its
  // file-name part only) becomes ".png".
  static std::string ScreenshotFileName(const std::string& path);

  // --- What the screens read -----------------------------------------------
  int32_t GetWidth() const { return current_.Width; }
  int32_t GetHeight() const { return current_.Height; }
  const VideoMode& GetCurrentMode() const { return current_; }
  const VideoMode& GetRequestedMode() const { return requested_; }
  bool IsWindowed() const { return windowed_; }
  bool IsHighDensity() const { return highDensity_; }
  int32_t GetBlendMode() const { return blendMode_; }
  bool EffectsReady() const { return effectsReady_; }
  SDL_Window* GetWindow() const;
  void* GetContext() const;
  TInternalState* GetState() const { return state_.get(); }

  // --- Driver features and counters ----------------------------------------
  const DriverFeatures& GetFeatures() const { return features_; }
  // Keeps a feature only where both the driver and `allowed` have it.
  void LowerFeatures(const DriverFeatures& allowed);
  const Counters& GetCounters() const { return counters_; }
  void ResetCounters();
  // For the device's own objects, which count what they issue.
  Counters& MutableCounters() { return counters_; }

  // True from the making of the GL context until Release: GL objects made
  // or deleted outside it make no GL call.
  static bool IsActive();
  // True where GL calls reach the engine's context: active, with the
  // context current on the calling thread, as the renderer lock makes it.
  bool IsCurrentHere() const;
  // Counts the GL contexts made: an object's GL name means something only
  // under the context it was made in.
  uint32_t GetDeviceGeneration() const { return deviceGeneration_; }

  // --- Pure rules, shared with the tests -----------------------------------
  // ClipViewport's box for a rectangle in UI units, with the drawable of
  // drawableW x drawableH pixels and the UI of uiW x uiH units.
  static Viewport ClipViewportBox(const RECT& r, int32_t drawableW, int32_t drawableH, int32_t uiW,
                                  int32_t uiH);
  static VertexLayout DecodeVertexFormat(int32_t fvf);
  // Vertices (or indices) a draw of that many primitives reads; 0 for a
  // type the engine does not draw.
  static uint32_t PrimitiveVertexCount(PRIMITIVETYPE type, uint32_t primitiveCount);
  // The display-mode list for what the displays offer, in its order.
  static std::vector<VideoMode> BuildDisplayModes(const std::vector<DisplayInfo>& displays);

 private:
  GEngine();
  void DeviceResized();
  void DeviceRelease();
  void MakeContextCurrent(bool attach);
  bool CreateTextureOnDemand(const std::string& name);
  void CreateTexture(const std::string& name, const std::string& folder, const std::string& file);

  std::unique_ptr<TInternalState> state_;
  std::vector<VideoMode> displayModes_;
  std::vector<std::string> bitmapFolders_;
  std::map<std::string, ITexture*> textures_;  // one reference on each
  bool inFrame_ = false;
  bool windowed_ = true;
  std::string currentShader_;
  bool screenshotPending_ = false;
  std::string screenshotPath_;
  IMAGEFORMAT screenshotFormat_ = IFF_JPG;
  FILE* drawLog_ = nullptr;
  std::string drawLogPath_;
  IRenderTarget* currentTarget_ = nullptr;  // one reference
  int32_t blendMode_ = RENDERMODE_NORMAL;
  bool effectsReady_ = false;
  uint32_t deviceGeneration_ = 0;
  bool highDensity_ = false;
  VideoMode current_;
  VideoMode requested_;
  DriverFeatures features_;
  Counters counters_;
  Mutex lock_;
};
