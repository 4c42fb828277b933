// The text engine in use: strings laid out by Pango, rendered once by Cairo
// into a surface in plain memory, copied from there into atlas pages and
// drawn from the pages on every later frame. Widgets queue strings while
// they draw; ProcessTextQueue draws them, one batch per page.
//
// Two caches share one key: the system atlas knows where a string sits in
// the Cairo surface, the texture atlas where its pieces sit in the pages.
// Every texture-atlas record and every page holding one of its pieces point
// at each other, so wiping a page can take its records out.
#pragma once

#include "TextEngine.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct _cairo;
struct _cairo_surface;
struct _PangoLayout;
struct _PangoFontDescription;

// What a step of queueing, measuring or placing a string reports. After a
// failure the string is simply not drawn in that call; it is tried afresh
// the next time it is queued.
enum TE_RESULT : int32_t {
  TE_OK = 0,
  TE_TEXTURE_ATLAS_MISS = 1,    // no piece of the string in the atlas pages
  TE_SYSTEM_ATLAS_MISS = 2,     // nor on the render surface
  TE_NO_TEXTURE_SPACE = 3,      // no atlas page could be made or freed for it
  TE_NO_SURFACE_ROOM = 4,       // the render surface could not take it
  TE_NOT_INITIALISED = 5,       // no layout or render context (a caret: no width either)
  TE_OUTSIDE_STORED_IMAGE = 7,  // the region asked for is not all on the surface
  TE_COPY_INCOMPLETE = 8,       // the copy into the pages stopped short, or had no memory
  TE_NOTHING_VISIBLE = 10,      // an empty text, or all of it off the screen
  TE_CARET_OFF_SCREEN = 11,     // the caret lies off the back buffer
  // The padding and the placement helpers alone: an output or a size was
  // missing, and the outputs are untouched.
  TE_OUTPUTS_UNTOUCHED = 1,
};

// Where the render surface has room for a string of a given size.
enum TE_ROOM : int32_t {
  TE_ROOM_NONE = -1,    // the whole surface is smaller than the string
  TE_ROOM_IN_ROW = 0,   // beside the strings of the current row
  TE_ROOM_FULL = 1,     // only once the surface is cleared
  TE_ROOM_NEW_ROW = 2,  // in a new row below the current one
};

// What one cached string image stands for. The text itself is kept: its
// hash only places the key, so two texts that hash alike stay two strings.
struct TE_ATLAS_KEY {
  std::string text;
  uint32_t textHash = 0;
  int32_t reserved = -1;
  float boxWidth = 0.0f;
  int32_t align = 0;
  uint32_t fontHash = 0;
  int32_t justify = 0;

  bool operator==(const TE_ATLAS_KEY& other) const;
  bool operator!=(const TE_ATLAS_KEY& other) const { return !(*this == other); }
};

// The text's hash with the other fields folded in.
struct hash_TE_ATLAS_KEY {
  size_t operator()(const TE_ATLAS_KEY& key) const;
};

// One string image in the Cairo surface.
struct TE_SYS_ATLAS_EXTENTS {
  int32_t surfaceX = 0, surfaceY = 0;  // top-left in the surface
  int32_t srcX = 0, srcY = 0;          // offset inside the string's ink box
  int32_t width = 0, height = 0;
  int32_t area = 0;
  int32_t padX = 0, padY = 0;          // legacy padding of its font
  int32_t logicalX = 0, logicalY = 0;  // ink box inside the logical box
  bool clippedH = false, clippedV = false;

  static bool CompareLargestAreaFirst(const TE_SYS_ATLAS_EXTENTS& a, const TE_SYS_ATLAS_EXTENTS& b);
};

struct TE_TEXTURE_INFO;
struct TE_TEX_ATLAS_EXTENTS;
struct TE_TEX_INFO_ATLAS_EXTENTS_INDEX;
using TE_TEXTURE_LIST = std::list<TE_TEXTURE_INFO>;
using TE_TEXTURE_ITER = TE_TEXTURE_LIST::iterator;
using TE_INDEX_LIST = std::list<TE_TEX_INFO_ATLAS_EXTENTS_INDEX>;
using TE_TEX_EXTENTS_LIST = std::list<TE_TEX_ATLAS_EXTENTS>;
using TE_SYS_EXTENTS_LIST = std::list<TE_SYS_ATLAS_EXTENTS>;
using TE_LINK = std::pair<TE_TEXTURE_ITER, TE_INDEX_LIST::iterator>;
using TE_SYS_ATLAS = std::unordered_map<TE_ATLAS_KEY, TE_SYS_EXTENTS_LIST, hash_TE_ATLAS_KEY>;
using TE_TEX_ATLAS = std::unordered_map<TE_ATLAS_KEY, TE_TEX_EXTENTS_LIST, hash_TE_ATLAS_KEY>;

// One piece of a string image: a rectangle of at most 16 rows in one page.
struct TE_TEX_ATLAS_LOC {
  int32_t srcX = 0, srcY = 0;  // in the string's ink box
  int32_t texX = 0, texY = 0;  // in the page, texels
  int32_t width = 0, height = 0;
  TE_TEXTURE_ITER texture;
};

// One string image held in pages.
struct TE_TEX_ATLAS_EXTENTS {
  int32_t srcX = 0, srcY = 0;
  int32_t width = 0, height = 0;
  int32_t area = 0;
  int32_t padX = 0, padY = 0, logicalX = 0, logicalY = 0;
  bool clippedH = false, clippedV = false;
  std::vector<TE_TEX_ATLAS_LOC> locs;     // in copy order
  std::vector<TE_TEXTURE_ITER> textures;  // each page once, in copy order
  std::list<TE_LINK> links;               // one per page, newest first

  TE_TEX_ATLAS_EXTENTS() = default;
  // Takes the index each link points to out of its page.
  ~TE_TEX_ATLAS_EXTENTS();
  TE_TEX_ATLAS_EXTENTS(const TE_TEX_ATLAS_EXTENTS&) = delete;
  TE_TEX_ATLAS_EXTENTS& operator=(const TE_TEX_ATLAS_EXTENTS&) = delete;

  static bool compareLargestAreaFirst(const TE_TEX_ATLAS_EXTENTS& a, const TE_TEX_ATLAS_EXTENTS& b);
};

// A page's back reference to a record with a piece in it.
struct TE_TEX_INFO_ATLAS_EXTENTS_INDEX {
  TE_TEX_ATLAS* atlas = nullptr;
  TE_ATLAS_KEY key;
  TE_TEX_EXTENTS_LIST::iterator extents;
  std::list<TE_LINK>::iterator link;
};

// One atlas page, "vt_cairo" and its number, with the quads queued on it.
struct TE_TEXTURE_INFO {
  bool created = false;
  int32_t index = 0;
  GEngine::ITexture* uploadTexture = nullptr;  // borrowed from the texture map
  GEngine::ITexture* drawTexture = nullptr;    // never made here
  int32_t width = 0, height = 0, area = 0;
  int32_t rowX = 0, rowHeight = 0, usedHeight = 0;  // shelf packing
  int32_t piecePadding = 0;
  float uOffset = 0.0f, vOffset = 0.0f;
  bool inUse = false;  // quads queued since the last flush
  bool dirty = false;
  std::vector<_D3DTLVERTEX> vertices;
  TE_INDEX_LIST references;

  TE_TEXTURE_INFO() = default;
  // Releases both names and destroys every record with a piece here.
  ~TE_TEXTURE_INFO();
  TE_TEXTURE_INFO(const TE_TEXTURE_INFO&) = delete;
  TE_TEXTURE_INFO& operator=(const TE_TEXTURE_INFO&) = delete;

  void RemoveReferencesToSelf();
  static bool CompareInUseLargestAreaFirst(const TE_TEXTURE_INFO& a, const TE_TEXTURE_INFO& b);
};

// One queue request as the placement rule reads it.
struct TE_PLACE_REQUEST {
  float x = 0.0f, y = 0.0f;
  int32_t srcX = 0, srcY = 0;
  int32_t maxWidth = 0, maxHeight = 0;  // 0: no limit
  float boxWidth = 0.0f;
  int32_t align = 0;
  float anchorX = 0.0f, anchorY = 0.0f;
  bool logicalBox = false, noPadding = false;
};

// The string image a request is placed against.
struct TE_PLACE_IMAGE {
  int32_t inkWidth = 0, inkHeight = 0;
  int32_t padX = 0, padY = 0;
  int32_t logicalX = 0, logicalY = 0;
  bool clippedH = false, clippedV = false;
};

// Where a request lands: the ink columns and rows shown, where the box and
// the ink go on the screen, and the screen rectangle it covers.
struct TE_PLACEMENT {
  bool visible = false;
  int32_t skipX = 0, skipY = 0;  // ink columns and rows skipped
  int32_t visW = 0, visH = 0;    // ink shown
  int32_t boxX = 0, boxY = 0;
  int32_t inkX = 0, inkY = 0;
  RECT rect = {0, 0, 0, 0};
};

class LibTextEngineUTF8 : public LibTextEngine {
 public:
  // The strips pieces are cut into, in rows.
  static constexpr int32_t kStripHeight = 16;
  // Atlas pages and the surface's matching page: powers of two in this range.
  static constexpr int32_t kSmallestPage = 256;
  static constexpr int32_t kLargestPage = 8192;
  // AddWrappedString's buffer.
  static constexpr size_t kWrapBufferBytes = 4096;

  LibTextEngineUTF8();
  ~LibTextEngineUTF8();

  // --- Life ----------------------------------------------------------------
  // Makes the layout and the quad batch, and installs the width measure
  // that shortened labels are cut by.
  void Initialise();
  // Frees everything, forgets the font last applied and removes the width
  // measure.
  void Release() override;
  // The render surface for the back buffer's size (UI units); it only grows.
  void SetMaxTextRenderDimensions(int32_t width, int32_t height);

  // --- Fonts ---------------------------------------------------------------
  void SetCurrentFont(const char* name) override;
  void SetCurrentFont(const char* name, float size) override;
  void SetPointsize(float size) override;
  void SetFixedWidth(bool fixed) override;
  void SetFontTexture() override;
  LibFont* AddFont(const char* widthFile, const char* textureName, int32_t, int32_t, int32_t,
                   int32_t) override;
  const std::string& GetCurrentFont() const { return fontDescriptionText; }

  // --- Queue and flush -----------------------------------------------------
  RECT AddQueueString(const char* text, float x, float y, int32_t srcX, int32_t srcY,
                      int32_t maxWidth, int32_t maxHeight, uint32_t colour, float boxWidth,
                      ALIGNTYPE align, float anchorX, float anchorY, bool logicalBox,
                      bool noPadding);
  RECT AddQueueString(const char* text, float x, float y, uint32_t colour, float boxWidth,
                      ALIGNTYPE align, float anchorX = 0.0f, float anchorY = 0.0f,
                      bool logicalBox = false, bool noPadding = false);
  RECT AddQueueString(const std::string& text, float x, float y, uint32_t colour, float boxWidth,
                      ALIGNTYPE align, float anchorX = 0.0f, float anchorY = 0.0f,
                      bool logicalBox = false, bool noPadding = false);
  // Queues text wrapped at width, at most maxLines lines (below 1: all),
  // the last shown line cropped to dots; returns the bottom of what was
  // queued, y for an empty text, 0 on failure.
  float AddWrappedString(const char* text, float x, float y, float width, uint32_t colour,
                         int32_t maxLines, ALIGNTYPE align = ALIGN_LEFT, float anchorX = 0.0f,
                         float anchorY = 0.0f, bool logicalBox = false, bool noPadding = false);
  float AddWrappedString(const std::string& text, float x, float y, float width, uint32_t colour,
                         int32_t maxLines, ALIGNTYPE align = ALIGN_LEFT, float anchorX = 0.0f,
                         float anchorY = 0.0f, bool logicalBox = false, bool noPadding = false);
  void AddJustifiedString(const char* text, float x, float y, float width, uint32_t colour,
                          float anchorX = 0.0f, float anchorY = 0.0f, bool logicalBox = false,
                          bool noPadding = false);
  bool ProcessTextQueue(int32_t count) override;
  void ProcessToCache(GVertexCache* cache) override;

  // --- Measurement, cropping and caret -------------------------------------
  int32_t GetStringLength(const char* text, ALIGNTYPE align = ALIGN_LEFT, bool logicalBox = false,
                          bool noPadding = false);
  float GetCharacterWidth(char c) override;
  float GetWrappedHeight(const char* text, float width, bool logicalBox = false,
                         bool noPadding = false);
  float GetMaxWrapWidth(const char* text, float width, ALIGNTYPE align = ALIGN_LEFT,
                        bool logicalBox = false, bool noPadding = false);
  void CropText(int32_t width, char* text) override;
  void TruncateText(int32_t width, char* text, char* rest, size_t restSize) override;
  std::string GetCroppedToDots(int32_t width, std::string text, ALIGNTYPE align = ALIGN_LEFT,
                               bool logicalBox = false, bool noPadding = false);
  std::string GetRawCroppedString(int32_t width, std::string text, ALIGNTYPE align = ALIGN_LEFT,
                                  bool logicalBox = false, bool noPadding = false);
  // TE_OK with the caret in rect; TE_NOT_INITIALISED without a caret width
  // or a layout, TE_CARET_OFF_SCREEN off the back buffer.
  TE_RESULT GetCursorPosition(RECT* rect, const std::string& text, int32_t index,
                              int32_t caretWidth, float x, float y, float boxWidth, ALIGNTYPE align,
                              float anchorX, float anchorY, bool logicalBox, bool noPadding);
  void GetCursorInsertionIndexFromClick(int32_t* index, int32_t* trailing, const std::string& text,
                                        int32_t clickX, int32_t clickY, float x, float y,
                                        float boxWidth, ALIGNTYPE align, float anchorX,
                                        float anchorY, bool logicalBox, bool noPadding);
  void MoveCursorVisually(const char* text, int32_t* index, int32_t* trailing, int32_t direction);

  // --- Padding and placement ------------------------------------------------
  // Half the font's point size, rounded; 0 without a font.
  int32_t CalculateLegacyInternalPaddingPx();
  // TE_OK, or TE_OUTPUTS_UNTOUCHED with no output or no layout.
  TE_RESULT CalculateTotalPaddingPx(int32_t* left, int32_t* top, ALIGNTYPE align, bool logicalBox,
                                    bool noPadding);
  // TE_OK, or TE_OUTPUTS_UNTOUCHED with no output or a box that is not positive.
  static TE_RESULT CalculateRenderPos(float* outX, float* outY, float x, float y, float anchorX,
                                      float anchorY, int32_t width, int32_t height, ALIGNTYPE align,
                                      float boxWidth);
  // The placement rule: a request against an image on a screen of
  // screenW x screenH (UI units).
  static TE_PLACEMENT PlaceRequest(const TE_PLACE_REQUEST& request, const TE_PLACE_IMAGE& image,
                                   int32_t screenW, int32_t screenH);

  // --- Render surface --------------------------------------------------------
  void InitialiseCairoRender(int32_t width, int32_t height);
  int32_t GetCairoRenderSurfaceWidth() const;
  int32_t GetCairoRenderSurfaceHeight() const;
  int32_t GetCairoRenderBufferRemainingHeight() const;
  TE_ROOM IsRoomInCairoRenderBuffer(int32_t width, int32_t height) const;
  // After a clear: TE_ROOM_IN_ROW or TE_ROOM_NEW_ROW.
  TE_ROOM IsRoomInCairoRenderBufferRow(int32_t width, int32_t height) const;
  void ClearCairoRenderSurface();
  // The surface's pixels (Cairo's premultiplied blue, green, red, alpha).
  const uint8_t* GetCairoRenderBuffer() const { return renderBuffer.get(); }
  int32_t GetCairoRenderStride() const;

  // --- Self-test and snapshots ---------------------------------------------
  void TestCairo();
  void PrintPangoFontMapFamilies();
  void DumpCairoSurfaceToPng();
  void DumpTexturesToPng();

  // --- Atlases ---------------------------------------------------------------
  // The key a request would get with the current font and layout.
  TE_ATLAS_KEY MakeAtlasKey(const char* text, float boxWidth, ALIGNTYPE align) const;
  const TE_SYS_ATLAS& GetSysAtlas() const { return sysAtlas; }
  const TE_TEX_ATLAS& GetTexAtlas() const { return texAtlas; }
  const TE_TEXTURE_LIST& GetTextures() const { return textures; }
  // The page names for a number: "vt_cairo" and "rt_cairo" followed by it.
  static void GetTextureName(int32_t index, std::string& uploadName, std::string& drawName);
  // The number the next page takes and the miss logs are kept for the whole
  // process; tests start them afresh.
  static void ResetProcessCounts();
  // The pages made so far (the number the next page takes).
  static int32_t CreatedTextureCount();

  // The last caret found by GetCursorPosition; -1 before.
  float GetCaretX() const { return caretX; }
  float GetCaretY() const { return caretY; }
  float GetCaretHeight() const { return caretHeight; }

 private:
  void InitialiseCairoLayoutContext();
  void UpdatePangoLayoutFont();
  void SetLayoutAlignment(ALIGNTYPE align);
  RECT QueueString(const char* text, const TE_PLACE_REQUEST& request);
  TE_RESULT AddQueueStringFromTexAtlas(RECT* rect, const TE_ATLAS_KEY& key, uint32_t colour,
                                       const TE_PLACE_REQUEST& request);
  TE_RESULT AddQueueStringFromSysAtlas(RECT* rect, const TE_ATLAS_KEY& key, uint32_t colour,
                                       const TE_PLACE_REQUEST& request);
  TE_RESULT AddQueueStringFromPangoCairo(RECT* rect, const TE_ATLAS_KEY& key, const char* text,
                                         uint32_t colour, const TE_PLACE_REQUEST& request);
  TE_RESULT PrepareTexturesToStoreSysExtents(const TE_SYS_ATLAS_EXTENTS* sys, int32_t* srcX,
                                             int32_t* srcY, int32_t* width, int32_t* height,
                                             bool* recycle);
  // Rows and columns of a width x height region a page would take, going on
  // from rowsDone and columnsDone; returns the columns placed.
  int32_t GetSysExtentsToTexturePackedWidth(int32_t width, int32_t height, int32_t* rowsDone,
                                            int32_t* columnsDone, int32_t stripHeight,
                                            const TE_TEXTURE_INFO* texture, bool recycle) const;
  bool DryRunFits(int32_t width, int32_t height, bool recycle, int32_t* rowsDone,
                  int32_t* columnsDone, TE_TEXTURE_LIST::const_iterator from) const;
  TE_RESULT CopySysExtentsToTextures(const TE_SYS_ATLAS_EXTENTS* sys, int32_t srcX, int32_t srcY,
                                     int32_t width, int32_t height, int32_t stripHeight,
                                     TE_TEX_ATLAS_EXTENTS* tex, bool recycle);
  TE_TEXTURE_INFO* CreateTexture(int32_t* width, int32_t* height);
  void DestroyTextures();
  bool BindTexture(TE_TEXTURE_INFO& info);
  void GetScreenSize(int32_t* width, int32_t* height) const;

  float caretX = -1.0f, caretY = -1.0f, caretHeight = -1.0f;
  _cairo* renderContext = nullptr;
  _cairo_surface* renderSurface = nullptr;
  std::unique_ptr<uint8_t[]> renderBuffer;
  int32_t renderBufferSize = 0;
  int32_t renderWidth = 0, renderHeight = 0;
  int32_t rowX = 0, rowHeight = 0, usedHeight = 0;
  _cairo* layoutContext = nullptr;
  _PangoLayout* layout = nullptr;
  _PangoFontDescription* fontDescription = nullptr;
  std::string fontDescriptionText;
  uint32_t fontHash = 0;  // of fontDescriptionText
  TE_SYS_ATLAS sysAtlas;
  TE_TEXTURE_LIST textures;
  TE_TEX_ATLAS texAtlas;
};

LibTextEngineUTF8* GetTextEngine();
