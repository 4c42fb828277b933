/*
 * Draws UTF-8 text by laying it out with Pango, rendering it with Cairo into a memory surface and
 * drawing it from texture pages. AddQueueString looks first in the texture atlas, then among the
 * pieces on the surface, and renders only when neither can serve the request; ProcessTextQueue
 * later draws the queued vertices page by page. One Pango layout is shared by measuring, wrapping
 * and rendering, so font, width, alignment and text have to be set on it before each use.
 * Initialise must run first, and SetMaxTextRenderDimensions must supply a surface before a string
 * can be rendered.
 */
#include "TextEngineUTF8.h"

#include "GDebugEngine.h"
#include "TextEngineUTF8Internal.h"
#include "Utils.h"

#include <cairo.h>
#include <pango/pangocairo.h>
#include <boost/container_hash/hash.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace text_engine_detail {

int32_t gTexCount = 0;

MissLog gTexMiss{"TEXTENGINE 1st sequential TEXTURE atlas key miss.",
                 "TEXTENGINE 100th sequential TEXTURE atlas key miss, stopping counting."};
MissLog gSysMiss{"TEXTENGINE 1st sequential SYSTEM atlas key miss.",
                 "TEXTENGINE 100th sequential SYSTEM atlas key miss counted, stopping counting."};
MissLog gRenderMiss{
    "TEXTENGINE 1st sequential PANGOCAIRO render call with same atlas key.",
    "TEXTENGINE 100th sequential PANGOCAIRO render call with same atlas key counted, stopping "
    "counting."};

// Compares the key with the one from the previous call only. The first call just stores its key,
// so the first message comes on the second call in a row with the same key. Counting ends once
// count reaches 101.
void NoteMiss(MissLog& log, const TE_ATLAS_KEY& key) {
  if (log.isSet && log.count <= 100 && key == log.key) {
    const int32_t before = log.count++;
    if (before == 0) GetDebug()->ErrorOut(log.first);
    if (before == 99) GetDebug()->ErrorOut(log.hundredth);
  }
  log.key = key;
  log.isSet = true;
}

}  // namespace text_engine_detail

using text_engine_detail::Count;
using text_engine_detail::Fail;
using text_engine_detail::gRenderMiss;
using text_engine_detail::gSysMiss;
using text_engine_detail::gTexCount;
using text_engine_detail::gTexMiss;
using text_engine_detail::MissLog;
using text_engine_detail::NoteMiss;
using text_engine_detail::RenderPos;
using text_engine_detail::RoundPage;

namespace {

// The font text last applied to the layout.
std::string gLastFontDescription;

// Clearing isSet makes the next NoteMiss store its key without comparing it to the blank one left
// here.
void ResetMiss(MissLog& log) {
  log.key = TE_ATLAS_KEY();
  log.isSet = false;
  log.count = 0;
}

// Cuts the hash to 32 bits, so different strings can share a value. Key equality therefore
// compares the text as well.
uint32_t HashText(const char* text, size_t length) {
  return static_cast<uint32_t>(boost::hash_range(text, text + length));
}

// The width measure shortened labels are cut by: one character's drawn
// width in the current font, without padding.
float MeasureWithPango(const std::string& character) {
  return static_cast<float>(
      GetTextEngine()->GetStringLength(character.c_str(), LibTextEngine::ALIGN_LEFT, false, true));
}

std::string DebugPath(const char* file) {
  // An empty result means there is no log folder; callers must test for it and skip the write.
  const std::string& root = GetDebug()->LogFolder();
  if (root.empty()) return std::string();
  return root + "/debug/" + file;
}

}  // namespace

// --- Keys and records --------------------------------------------------------

bool TE_ATLAS_KEY::operator==(const TE_ATLAS_KEY& other) const {
  // The text is compared last, so keys that differ in a number are told apart without reading the
  // strings.
  return textHash == other.textHash && reserved == other.reserved && boxWidth == other.boxWidth &&
         align == other.align && fontHash == other.fontHash && justify == other.justify &&
         text == other.text;
}

size_t hash_TE_ATLAS_KEY::operator()(const TE_ATLAS_KEY& key) const {
  // The text itself is not hashed again, as textHash already stands for it. Fields used here must
  // also be compared in operator==, or equal keys could land in different buckets.
  size_t seed = key.textHash;
  boost::hash_combine(seed, key.reserved);
  boost::hash_combine(seed, key.boxWidth);
  boost::hash_combine(seed, key.align);
  boost::hash_combine(seed, key.fontHash);
  boost::hash_combine(seed, key.justify);
  return seed;
}

bool TE_SYS_ATLAS_EXTENTS::CompareLargestAreaFirst(const TE_SYS_ATLAS_EXTENTS& a,
                                                   const TE_SYS_ATLAS_EXTENTS& b) {
  // Strictly greater, so equal areas compare false both ways, as the standard sorting functions
  // require.
  return a.area > b.area;
}

bool TE_TEX_ATLAS_EXTENTS::compareLargestAreaFirst(const TE_TEX_ATLAS_EXTENTS& a,
                                                   const TE_TEX_ATLAS_EXTENTS& b) {
  return a.area > b.area;
}

TE_TEX_ATLAS_EXTENTS::~TE_TEX_ATLAS_EXTENTS() {
  // Each link pairs a page with this record's entry in that page's reference list. The pages must
  // still be alive here, because the entries are erased from their lists.
  for (TE_LINK& link : links) link.first->references.erase(link.second);
}

bool TE_TEXTURE_INFO::CompareInUseLargestAreaFirst(const TE_TEXTURE_INFO& a,
                                                   const TE_TEXTURE_INFO& b) {
  // Pages in use sort ahead of idle ones whatever their size; area decides only within each group.
  if (a.inUse != b.inUse) return a.inUse;
  return a.area > b.area;
}

void TE_TEXTURE_INFO::RemoveReferencesToSelf() {
  while (!references.empty()) {
    // A reference to the front entry, not a copy: the entry has to stay in the list until the
    // atlas, key, record and link have all been used, so it is popped last.
    TE_TEX_INFO_ATLAS_EXTENTS_INDEX& index = references.front();
    auto found = index.atlas->find(index.key);
    if (found != index.atlas->end()) {
      // The record's link to this page goes first, so destroying the record
      // touches only the other pages it has pieces in.
      index.extents->links.erase(index.link);
      found->second.erase(index.extents);
      // The key goes once its last record has gone, so the atlas holds no key with an empty list.
      if (found->second.empty()) index.atlas->erase(found);
    }
    references.pop_front();
  }
}

TE_TEXTURE_INFO::~TE_TEXTURE_INFO() {
  // Texture names are derived from the page index, so a page that never created its textures must
  // not release anything under those names.
  if (created) {
    std::string uploadName, drawName;
    LibTextEngineUTF8::GetTextureName(index, uploadName, drawName);
    GEngine::GetEngine()->ReleaseTexture(uploadName);
    GEngine::GetEngine()->ReleaseTexture(drawName);
    RemoveReferencesToSelf();
  }
}

// --- Life ----------------------------------------------------------------------

LibTextEngineUTF8* GetTextEngine() {
  // Built on the first call, which also runs the Cairo self-test, and destroyed at program exit,
  // when the destructor calls Release.
  static LibTextEngineUTF8 te;
  return &te;
}

LibTextEngineUTF8::LibTextEngineUTF8() { TestCairo(); }

LibTextEngineUTF8::~LibTextEngineUTF8() { Release(); }

void LibTextEngineUTF8::Initialise() {
  pointSize = 1.0f;
  textVertexBuffer.Initialise(kTextVertexCapacity);
  InitialiseCairoLayoutContext();
  // Set even when no layout could be made, so methods that need the layout or the render context
  // test those pointers themselves.
  initialised = true;
  SetTextWidthMeasure(&MeasureWithPango);
}

void LibTextEngineUTF8::Release() {
  // Each handle is nulled after it is freed, which lets Release run again, for instance from the
  // destructor after an explicit call.
  if (fontDescription) pango_font_description_free(fontDescription);
  fontDescription = nullptr;
  if (layout) g_object_unref(layout);
  layout = nullptr;
  if (layoutContext) cairo_destroy(layoutContext);
  layoutContext = nullptr;
  if (renderContext) cairo_destroy(renderContext);
  renderContext = nullptr;
  if (renderSurface) cairo_surface_destroy(renderSurface);
  renderSurface = nullptr;
  // The surface draws into this memory without owning it, so the buffer is freed only after the
  // context and surface are gone.
  renderBuffer.reset();
  renderBufferSize = 0;
  renderWidth = 0;
  renderHeight = 0;
  rowX = rowHeight = usedHeight = 0;
  sysAtlas.clear();
  // Records unregister themselves from their pages when destroyed, so they are cleared while the
  // pages still exist.
  texAtlas.clear();
  DestroyTextures();
  // A new layout gets the current font again.
  gLastFontDescription.clear();
  // MeasureWithPango relies on the engine's layout, which no longer exists at this point, so the
  // measure is withdrawn.
  if (initialised) SetTextWidthMeasure(nullptr);
  initialised = false;
  LibTextEngine::Release();
}

void LibTextEngineUTF8::ResetProcessCounts() {
  // These counters belong to the whole process rather than to an engine object. Resetting them
  // leaves existing textures and atlases as they are.
  gTexCount = 0;
  ResetMiss(gTexMiss);
  ResetMiss(gSysMiss);
  ResetMiss(gRenderMiss);
}

int32_t LibTextEngineUTF8::CreatedTextureCount() { return gTexCount; }

void LibTextEngineUTF8::SetMaxTextRenderDimensions(int32_t width, int32_t height) {
  if (width > 0 && height > 0)
    InitialiseCairoRender(width, height);
  else
    Fail("TEXTENGINE set maximum render dimensions invalid.");
}

void LibTextEngineUTF8::GetScreenSize(int32_t* width, int32_t* height) const {
  // Both pointers are dereferenced without a test, so callers must pass valid ones.
  GEngine::GetEngine()->GetBackbufferSize(*width, *height);
}

// --- Fonts ---------------------------------------------------------------------

void LibTextEngineUTF8::SetCurrentFont(const char* name) {
  // Only the text and its hash change here; the layout receives the font at the next
  // UpdatePangoLayoutFont. Keys made in between already carry the new font's hash, so they do not
  // match strings drawn in the old one.
  if (!name || fontDescriptionText == name) return;
  fontDescriptionText = name;
  fontHash = HashText(fontDescriptionText.data(), fontDescriptionText.size());
}

void LibTextEngineUTF8::SetCurrentFont(const char* name, float size) {
  if (!name) return;
  // Large enough for any finite float: "%f" gives at most 39 digits before the point, plus a sign,
  // the point and six decimals.
  char number[64];
  std::snprintf(number, sizeof(number), "%f", static_cast<double>(size));
  // The joined text may have 98 characters at most. With size 12 the number is "12.000000", nine
  // characters, so a name of up to 88 fits; a longer one leaves the current font unchanged without
  // a message.
  if (std::strlen(name) + 1 + std::strlen(number) > 98) return;
  SetCurrentFont((std::string(name) + " " + number).c_str());
}

void LibTextEngineUTF8::SetPointsize(float size) {
  if (fontDescription) {
    // Pango counts font sizes in units of 1/PANGO_SCALE, that is 1/1024: size 12 is stored as
    // 12288. pointSize is read back in those units, not in points.
    pango_font_description_set_size(fontDescription, static_cast<gint>(size * PANGO_SCALE));
    pointSize = static_cast<float>(pango_font_description_get_size(fontDescription));
    if (layout) pango_layout_set_font_description(layout, fontDescription);
  }
  // With no font text, UpdatePangoLayoutFont returns early and so does not replace the size just
  // set.
  fontDescriptionText.clear();
  fontHash = HashText("", 0);
}

// Has no effect: glyph widths come from the font that Pango selects.
void LibTextEngineUTF8::SetFixedWidth(bool) {}

void LibTextEngineUTF8::SetFontTexture() {}

LibFont* LibTextEngineUTF8::AddFont(const char*, const char*, int32_t, int32_t, int32_t, int32_t) {
  // Fonts are chosen by description through SetCurrentFont, so there is no font object to hand out
  // and callers must accept null.
  return nullptr;
}

void LibTextEngineUTF8::InitialiseCairoLayoutContext() {
  if (!layoutContext) {
    // The layout context serves only for measuring, so a surface without pixels is enough. Strings
    // are drawn through renderContext instead.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
      Fail("CAIRO INIT image surface invalid for layout context creation.");
      // Cairo reports failure through an object in an error state rather than a null pointer, so
      // the failed surface still has to be destroyed.
      cairo_surface_destroy(surface);
      return;
    }
    cairo_t* context = cairo_create(surface);
    // The context holds its own reference to the surface, so ours can be dropped at once, whether
    // or not the context is usable.
    cairo_surface_destroy(surface);
    if (cairo_status(context) != CAIRO_STATUS_SUCCESS) {
      Fail("CAIRO INIT layout context creation unsuccessful.");
      cairo_destroy(context);
      return;
    }
    layoutContext = context;
  }
  if (layout) {
    // An existing layout is kept and brought into line with the context, which preserves settings
    // such as its font.
    pango_cairo_update_layout(layoutContext, layout);
  } else {
    layout = pango_cairo_create_layout(layoutContext);
    if (!layout) {
      Fail("PANGO failed to create layout.");
      return;
    }
  }
  PrintPangoFontMapFamilies();
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
  // Lines break between words where possible and inside a word only when it is too wide for a line
  // by itself.
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  if (fontDescription) pango_layout_set_font_description(layout, fontDescription);
}

void LibTextEngineUTF8::PrintPangoFontMapFamilies() {
  if (!layout) return;
  GetDebug()->DebugOut("PANGO context font map font families:");
  PangoFontMap* map = pango_context_get_font_map(pango_layout_get_context(layout));
  if (!map) return;
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(map, &families, &count);
  for (int i = 0; i < count; ++i) GetDebug()->DebugOut(pango_font_family_get_name(families[i]));
  // Only the array belongs to the caller; the families are owned by the font map and must not be
  // freed.
  g_free(families);
}

void LibTextEngineUTF8::UpdatePangoLayoutFont() {
  // Runs before measuring and rendering alike, so an unchanged font has to cost no more than this
  // comparison.
  if (!layout || fontDescriptionText.empty() || fontDescriptionText == gLastFontDescription) return;
  if (fontDescription) pango_font_description_free(fontDescription);
  fontDescription = pango_font_description_from_string(fontDescriptionText.c_str());
  pointSize = static_cast<float>(pango_font_description_get_size(fontDescription));
  // The layout keeps its own copy of the description, which is why the previous one could be freed
  // above while still set on the layout.
  pango_layout_set_font_description(layout, fontDescription);
  gLastFontDescription = fontDescriptionText;
}

void LibTextEngineUTF8::SetLayoutAlignment(ALIGNTYPE align) {
  if (!layout) return;
  // A value other than these three leaves the layout's alignment as the last caller set it.
  if (align == ALIGN_LEFT) pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
  if (align == ALIGN_RIGHT) pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
  if (align == ALIGN_CENTRE) pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
}

// --- Padding and placement -------------------------------------------------------

int32_t LibTextEngineUTF8::CalculateLegacyInternalPaddingPx() {
  // Applies a pending font first, so the padding matches the font about to be used. The result is
  // half the font size, with halves rounded away from zero: 12288 units are size 12 and give 6,
  // while size 13 gives 7.
  UpdatePangoLayoutFont();
  if (!fontDescription) return 0;
  const float size = static_cast<float>(pango_font_description_get_size(fontDescription));
  return static_cast<int32_t>(lroundf(size / PANGO_SCALE * 0.5f));
}

TE_RESULT LibTextEngineUTF8::CalculateTotalPaddingPx(int32_t* left, int32_t* top, ALIGNTYPE align,
                                                     bool logicalBox, bool noPadding) {
  if ((!left && !top) || !layout) return TE_OUTPUTS_UNTOUCHED;
  const int32_t pad = CalculateLegacyInternalPaddingPx();
  // Side padding applies to left-aligned text only; the top padding below applies to every
  // alignment.
  if (left) *left = (noPadding || align != ALIGN_LEFT) ? 0 : pad;
  if (top) {
    int32_t logicalY = 0;
    if (logicalBox) {
      PangoRectangle ink, logical;
      // Measures whatever text the layout holds now, so the caller must have set it beforehand.
      // With the ink starting 5 pixels below the logical top and a padding of 6, top becomes 11.
      pango_layout_get_pixel_extents(layout, &ink, &logical);
      logicalY = ink.y - logical.y;
    }
    *top = (noPadding ? 0 : pad) + logicalY;
  }
  return TE_OK;
}

TE_RESULT LibTextEngineUTF8::CalculateRenderPos(float* outX, float* outY, float x, float y,
                                                float anchorX, float anchorY, int32_t width,
                                                int32_t height, ALIGNTYPE align, float boxWidth) {
  // An empty box cannot be placed, so the outputs keep the caller's values and the result says so.
  if (!outX || !outY || width <= 0 || height <= 0) return TE_OUTPUTS_UNTOUCHED;
  RenderPos(outX, outY, x, y, anchorX, anchorY, width, height, align, boxWidth);
  return TE_OK;
}

TE_PLACEMENT LibTextEngineUTF8::PlaceRequest(const TE_PLACE_REQUEST& request,
                                             const TE_PLACE_IMAGE& image, int32_t screenW,
                                             int32_t screenH) {
  TE_PLACEMENT place;
  // The lead is the blank margin between the box edge and the ink. Only left-aligned text has one
  // horizontally, in line with CalculateTotalPaddingPx.
  int32_t leadX = (request.noPadding ? 0 : image.padX) + (request.logicalBox ? image.logicalX : 0);
  if (request.align != ALIGN_LEFT) leadX = 0;
  const int32_t leadY =
      (request.noPadding ? 0 : image.padY) + (request.logicalBox ? image.logicalY : 0);

  int32_t shownLeadX = 0, shownLeadY = 0;
  // srcX counts from the box edge, lead included, so it uses up the lead before it reaches the
  // ink. With a lead of 6, srcX 4 leaves 2 pixels of lead and skips no ink; srcX 10 leaves no lead
  // and skips 4 pixels of ink.
  if (request.srcX <= leadX)
    shownLeadX = leadX - request.srcX;
  else
    place.skipX = request.srcX - leadX;
  if (request.srcY <= leadY)
    shownLeadY = leadY - request.srcY;
  else
    place.skipY = request.srcY - leadY;

  int32_t visW = image.inkWidth;
  // A maximum of 0 means no limit. Otherwise it covers the whole box, so the lead is taken off
  // first: maxWidth 50 with a lead of 6 leaves 44 pixels for ink 100 wide.
  if ((request.maxWidth != 0 && request.maxWidth - shownLeadX < image.inkWidth) || image.clippedH)
    visW = request.maxWidth - shownLeadX;
  int32_t visH = image.inkHeight;
  if ((request.maxHeight != 0 && request.maxHeight - shownLeadY < image.inkHeight) ||
      image.clippedV)
    visH = request.maxHeight - shownLeadY;

  const int32_t boxW = shownLeadX + visW;
  const int32_t boxH = shownLeadY + visH;
  // visible is set only near the end, so each early return reports a string with nothing to draw.
  if (boxW <= 0 || boxH <= 0) return place;

  float X = 0.0f, Y = 0.0f;
  RenderPos(&X, &Y, request.x, request.y, request.anchorX, request.anchorY, boxW, boxH,
            request.align, request.boxWidth);
  // The cast drops the fraction towards zero, so -0.5 becomes 0 and does not count as off screen.
  int32_t boxX = static_cast<int32_t>(X);
  int32_t boxY = static_cast<int32_t>(Y);
  // The part left of the screen is skipped in the source and the box is moved to the edge. Without
  // a lead, boxX -10 and visW 100 become skipX 10 more, visW 90 and boxX 0.
  if (boxX < 0) {
    place.skipX -= boxX;
    visW += boxX;
    shownLeadX = std::max(0, shownLeadX + boxX);
    boxX = 0;
  }
  if (boxY < 0) {
    place.skipY -= boxY;
    visH += boxY;
    shownLeadY = std::max(0, shownLeadY + boxY);
    boxY = 0;
  }
  const int32_t inkX = boxX + shownLeadX;
  const int32_t inkY = boxY + shownLeadY;
  const int32_t right = inkX + visW;
  const int32_t bottom = inkY + visH;
  // Measured from the ink, since the lead draws nothing: on a screen 800 wide, ink at 750 with a
  // width of 100 is cut to 50.
  if (right > screenW) visW = screenW - inkX;
  if (bottom > screenH) visH = screenH - inkY;
  if (visW <= 0 || visH <= 0 || inkX >= screenW || inkY >= screenH || right < 0 || bottom < 0)
    return place;

  place.visible = true;
  place.visW = visW;
  place.visH = visH;
  place.boxX = boxX;
  place.boxY = boxY;
  place.inkX = inkX;
  place.inkY = inkY;
  // The rectangle starts at the box, so it includes the lead, and it ends where the visible ink
  // ends.
  place.rect = RECT{boxX, boxY, inkX + visW, inkY + visH};
  return place;
}

// --- Queue -----------------------------------------------------------------------

TE_ATLAS_KEY LibTextEngineUTF8::MakeAtlasKey(const char* text, float boxWidth,
                                             ALIGNTYPE align) const {
  // The key holds what changes the rendered shape of a string. Colour and position are left out,
  // so one rendering serves a string in different colours and places.
  TE_ATLAS_KEY key;
  key.text = text ? text : "";
  key.textHash = HashText(key.text.data(), key.text.size());
  // The same value in each key made here, so it does not tell these keys apart.
  key.reserved = -1;
  key.boxWidth = boxWidth;
  key.align = align;
  key.fontHash = fontHash;
  // Read from the layout rather than passed in, so justification has to be switched on before the
  // string is queued.
  key.justify = layout ? pango_layout_get_justify(layout) : 0;
  return key;
}

RECT LibTextEngineUTF8::AddQueueString(const char* text, float x, float y, int32_t srcX,
                                       int32_t srcY, int32_t maxWidth, int32_t maxHeight,
                                       uint32_t colour, float boxWidth, ALIGNTYPE align,
                                       float anchorX, float anchorY, bool logicalBox,
                                       bool noPadding) {
  TE_PLACE_REQUEST request;
  request.x = x;
  request.y = y;
  request.srcX = srcX;
  request.srcY = srcY;
  request.maxWidth = maxWidth;
  request.maxHeight = maxHeight;
  request.boxWidth = boxWidth;
  request.align = align;
  request.anchorX = anchorX;
  request.anchorY = anchorY;
  request.logicalBox = logicalBox;
  request.noPadding = noPadding;
  RECT rect = {0, 0, 0, 0};
  if (!initialised) {
    Fail("TEXTENGINE not initialised.");
    return rect;
  }
  // Empty or null text is not an error; the caller simply gets a rectangle of zeros.
  if (maxWidth < 0 || maxHeight < 0 || !text || !*text) return rect;

  const TE_ATLAS_KEY key = MakeAtlasKey(text, boxWidth, align);
  // Anything but TE_OK falls through to the next, costlier source.
  if (AddQueueStringFromTexAtlas(&rect, key, colour, request) == TE_OK) return rect;
  const TE_RESULT fromSystem = AddQueueStringFromSysAtlas(&rect, key, colour, request);
  if (fromSystem == TE_OK) return rect;
  // Stops here because a fresh rendering is also placed through the system atlas and would need
  // the same texture space.
  if (fromSystem == TE_NO_TEXTURE_SPACE) {
    Fail("TEXTENGINE not enough room to store system extents in texture(s).");
    return rect;
  }
  AddQueueStringFromPangoCairo(&rect, key, text, colour, request);
  return rect;
}

RECT LibTextEngineUTF8::AddQueueString(const char* text, float x, float y, uint32_t colour,
                                       float boxWidth, ALIGNTYPE align, float anchorX,
                                       float anchorY, bool logicalBox, bool noPadding) {
  // The four zeros mean no source offset and no size limit.
  return AddQueueString(text, x, y, 0, 0, 0, 0, colour, boxWidth, align, anchorX, anchorY,
                        logicalBox, noPadding);
}

RECT LibTextEngineUTF8::AddQueueString(const std::string& text, float x, float y, uint32_t colour,
                                       float boxWidth, ALIGNTYPE align, float anchorX,
                                       float anchorY, bool logicalBox, bool noPadding) {
  if (text.empty()) return RECT{0, 0, 0, 0};
  return AddQueueString(text.c_str(), x, y, colour, boxWidth, align, anchorX, anchorY, logicalBox,
                        noPadding);
}

float LibTextEngineUTF8::AddWrappedString(const char* text, float x, float y, float width,
                                          uint32_t colour, int32_t maxLines, ALIGNTYPE align,
                                          float anchorX, float anchorY, bool logicalBox,
                                          bool noPadding) {
  // The return value is the bottom of the drawn text, which lets a caller stack blocks. Failures
  // return 0, while empty text or a missing layout gives y back unchanged.
  if (text && std::strlen(text) > kWrapBufferBytes - 1) {
    Fail("TEXTENGINE string too long for buffer.");
    return 0.0f;
  }
  if (!text || !*text || !layout) return y;
  // A maxLines below 1 means no limit, so the text goes straight to the queue.
  if (maxLines >= 1) {
    UpdatePangoLayoutFont();
    SetLayoutAlignment(align);
    pango_layout_set_width(layout, static_cast<int>(std::floor(width * PANGO_SCALE)));
    pango_layout_set_text(layout, text, -1);
    if (pango_layout_get_line_count(layout) > maxLines) {
      PangoLayoutLine* line = pango_layout_get_line_readonly(layout, maxLines - 1);
      if (!line) {
        Fail("PANGO unable to retrieve final line at maxlines index provided.");
        return 0.0f;
      }
      // Both are byte offsets into text. They are copied out because the line belongs to the
      // layout and becomes invalid when the layout changes.
      const int32_t lineStart = line->start_index;
      const int32_t end = line->start_index + line->length;
      if (end + 2 > static_cast<int32_t>(kWrapBufferBytes) - 2) {
        Fail("PANGO first formatted line longer than input text length.");
        return 0.0f;
      }
      // Line ends fall between characters, so cutting at this byte offset does not split a UTF-8
      // sequence.
      std::string buffer(text, static_cast<size_t>(end));
      buffer += "...";
      // Only the last permitted line is fitted to the width; the lines before it stay as they
      // were. If that line starts at byte 20 and has 18 bytes, buffer holds bytes 0 to 37 plus the
      // dots, and the part from byte 20 is cropped and joined back on.
      const std::string last =
          GetCroppedToDots(static_cast<int32_t>(width),
                           buffer.substr(static_cast<size_t>(lineStart)), ALIGN_LEFT, false, false);
      buffer = buffer.substr(0, static_cast<size_t>(lineStart)) + last;
      const RECT rect = AddQueueString(buffer.c_str(), x, y, colour, width, align, anchorX, anchorY,
                                       logicalBox, noPadding);
      return static_cast<float>(rect.bottom);
    }
  }
  const RECT rect =
      AddQueueString(text, x, y, colour, width, align, anchorX, anchorY, logicalBox, noPadding);
  return static_cast<float>(rect.bottom);
}

float LibTextEngineUTF8::AddWrappedString(const std::string& text, float x, float y, float width,
                                          uint32_t colour, int32_t maxLines, ALIGNTYPE align,
                                          float anchorX, float anchorY, bool logicalBox,
                                          bool noPadding) {
  // Empty text gives 0 here, while the pointer overload gives y back.
  if (text.empty()) return 0.0f;
  return AddWrappedString(text.c_str(), x, y, width, colour, maxLines, align, anchorX, anchorY,
                          logicalBox, noPadding);
}

void LibTextEngineUTF8::AddJustifiedString(const char* text, float x, float y, float width,
                                           uint32_t colour, float anchorX, float anchorY,
                                           bool logicalBox, bool noPadding) {
  // The layout is shared, so its earlier setting is put back afterwards. The flag must stay on for
  // the whole call, since both the atlas key and the rendering read it.
  const gboolean justified = layout ? pango_layout_get_justify(layout) : FALSE;
  if (layout) pango_layout_set_justify(layout, TRUE);
  AddQueueString(text, x, y, colour, width, ALIGN_LEFT, anchorX, anchorY, logicalBox, noPadding);
  if (layout) pango_layout_set_justify(layout, justified);
}

void LibTextEngineUTF8::ProcessToCache(GVertexCache*) {}

// --- Render surface and the render pass --------------------------------------------

void LibTextEngineUTF8::InitialiseCairoRender(int32_t width, int32_t height) {
  if (width < 1 || height < 1) {
    Fail("CAIRO data surface initialisation dimensions are invalid.");
    return;
  }
  // Cairo decides how many bytes a row takes, so the buffer size must be worked out from this
  // stride and not from the width alone.
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  if (stride < 1) {
    Fail("CAIRO stride calculated for data format is invalid.");
    return;
  }
  const int64_t size = static_cast<int64_t>(height) * stride;
  // Compares bytes, and only a larger request gets a new buffer. On refusal the present surface
  // and its cached pieces stay in place.
  if (renderBufferSize >= size) {
    Fail("CAIRO data surface resize request smaller than existing buffer.");
    return;
  }
  // The records hold positions on the old surface, so they must not outlive it.
  sysAtlas.clear();
  // The old surface draws into the old buffer: both go together, so a
  // failed allocation leaves no surface over freed memory.
  if (renderContext) cairo_destroy(renderContext);
  renderContext = nullptr;
  if (renderSurface) cairo_surface_destroy(renderSurface);
  renderSurface = nullptr;
  renderBuffer.reset();
  renderBufferSize = 0;
  renderWidth = renderHeight = 0;
  rowX = rowHeight = usedHeight = 0;

  // The size is kept in 32 bits, so anything larger is treated like a failed allocation. The
  // non-throwing new returns null, which the test below handles.
  if (size <= INT32_MAX) renderBuffer.reset(new (std::nothrow) uint8_t[static_cast<size_t>(size)]);
  if (!renderBuffer) {
    Fail("CAIRO could not allocate render buffer memory.");
    return;
  }
  renderBufferSize = static_cast<int32_t>(size);
  renderSurface = cairo_image_surface_create_for_data(renderBuffer.get(), CAIRO_FORMAT_ARGB32,
                                                      width, height, stride);
  if (cairo_surface_status(renderSurface) != CAIRO_STATUS_SUCCESS) {
    Fail("CAIRO data surface invalid.");
    cairo_surface_destroy(renderSurface);
    renderSurface = nullptr;
    return;
  }
  renderWidth = width;
  renderHeight = height;
  renderContext = cairo_create(renderSurface);
  if (cairo_status(renderContext) != CAIRO_STATUS_SUCCESS)
    Fail("CAIRO failed to create writable context, so no drawing will occur.");
  // Memory from new[] is not initialised, so the surface has to be wiped before the first string
  // is drawn on it.
  ClearCairoRenderSurface();

  // Pages are made at least as large as the surface, so a piece drawn on the surface can fit a
  // page. If the first page is already big enough, the existing pages stay; otherwise they are
  // replaced by a single new one.
  int32_t pageW = RoundPage(width), pageH = RoundPage(height);
  if (!textures.empty() && textures.front().width >= pageW && textures.front().height >= pageH)
    return;
  DestroyTextures();
  CreateTexture(&pageW, &pageH);
}

int32_t LibTextEngineUTF8::GetCairoRenderSurfaceWidth() const {
  // Reports 0 without a surface, which makes IsRoomInCairoRenderBuffer answer TE_ROOM_NONE for any
  // real size.
  return renderSurface ? renderWidth : 0;
}

int32_t LibTextEngineUTF8::GetCairoRenderSurfaceHeight() const {
  return renderSurface ? renderHeight : 0;
}

int32_t LibTextEngineUTF8::GetCairoRenderBufferRemainingHeight() const {
  return std::max(0, GetCairoRenderSurfaceHeight() - usedHeight);
}

int32_t LibTextEngineUTF8::GetCairoRenderStride() const {
  return renderSurface ? cairo_image_surface_get_stride(renderSurface) : 0;
}

TE_ROOM LibTextEngineUTF8::IsRoomInCairoRenderBuffer(int32_t width, int32_t height) const {
  const int32_t surfaceW = GetCairoRenderSurfaceWidth(), surfaceH = GetCairoRenderSurfaceHeight();
  // TE_ROOM_NONE means too large even for an empty surface; TE_ROOM_FULL means it would fit after
  // clearing.
  if (surfaceW < width || surfaceH < height) return TE_ROOM_NONE;
  const int32_t free = std::max(0, surfaceH - usedHeight);
  // The current row is the lowest one, so it can still grow downwards. On a 512x256 surface with
  // rowX 400, rowHeight 20 and usedHeight 60, a 100x30 piece fits in the row, 200x30 needs a new
  // row, and 200x200 finds only 196 free lines and reports full.
  if (surfaceW - rowX >= width && free + rowHeight >= height) return TE_ROOM_IN_ROW;
  return free < height ? TE_ROOM_FULL : TE_ROOM_NEW_ROW;
}

TE_ROOM LibTextEngineUTF8::IsRoomInCairoRenderBufferRow(int32_t width, int32_t height) const {
  const int32_t free = std::max(0, GetCairoRenderSurfaceHeight() - usedHeight);
  // Answers only whether the current row can take the piece, so TE_ROOM_NEW_ROW here does not
  // promise that a new row would fit.
  if (GetCairoRenderSurfaceWidth() - rowX < width) return TE_ROOM_NEW_ROW;
  return free + rowHeight >= height ? TE_ROOM_IN_ROW : TE_ROOM_NEW_ROW;
}

void LibTextEngineUTF8::ClearCairoRenderSurface() {
  if (renderContext) {
    // The clear operator must not stay set, or later text would erase pixels instead of drawing
    // them; save and restore confine it to this paint.
    cairo_save(renderContext);
    cairo_set_operator(renderContext, CAIRO_OPERATOR_CLEAR);
    cairo_paint(renderContext);
    cairo_restore(renderContext);
  }
  rowX = rowHeight = usedHeight = 0;
  // The cached positions now point at blank pixels. Pieces already in the texture atlas are not
  // affected.
  sysAtlas.clear();
}

TE_RESULT LibTextEngineUTF8::AddQueueStringFromPangoCairo(RECT* rect, const TE_ATLAS_KEY& key,
                                                          const char* text, uint32_t colour,
                                                          const TE_PLACE_REQUEST& request) {
  if (!text || !*text || request.maxWidth < 0 || request.maxHeight < 0) return TE_NOTHING_VISIBLE;
  if (!layout || !renderContext) {
    Fail("PANGOCAIRO not initialised.");
    return TE_NOT_INITIALISED;
  }
  NoteMiss(gRenderMiss, key);

  UpdatePangoLayoutFont();
  SetLayoutAlignment(static_cast<ALIGNTYPE>(request.align));
  // A width of -1 turns wrapping off. Otherwise the width is cut to whole pixels before scaling,
  // so 100.7 wraps at 100 pixels.
  pango_layout_set_width(layout, request.boxWidth > 0.0f
                                     ? static_cast<int>(std::floor(request.boxWidth)) * PANGO_SCALE
                                     : -1);
  pango_layout_set_text(layout, text, -1);
  UpdatePangoLayoutFont();
  const int32_t pad = CalculateLegacyInternalPaddingPx();
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);

  const TE_PLACE_IMAGE image = {ink.width, ink.height,        pad,   pad,
                                0,         ink.y - logical.y, false, false};
  int32_t screenW = 0, screenH = 0;
  GetScreenSize(&screenW, &screenH);
  const TE_PLACEMENT place = PlaceRequest(request, image, screenW, screenH);
  // Decided before any drawing, so a string that is entirely off screen takes no room on the
  // surface.
  if (!place.visible) return TE_NOTHING_VISIBLE;

  int32_t renderW = ink.width, renderH = ink.height, skipX = 0, skipY = 0;
  bool clippedH = false, clippedV = false;
  TE_ROOM room = TE_ROOM_IN_ROW;
  // A string that fits is drawn whole even if only part of it shows now, so the same record can
  // serve other positions later.
  if (ink.width <= GetCairoRenderSurfaceWidth() && ink.height <= GetCairoRenderSurfaceHeight()) {
    room = IsRoomInCairoRenderBuffer(ink.width, ink.height);
  } else {
    // Only the visible part of a string larger than the surface is drawn.
    renderW = place.visW;
    renderH = place.visH;
    skipX = place.skipX;
    skipY = place.skipY;
    // These flags mark a record that holds only part of the string.
    clippedH = place.skipX > 0 || place.visW < ink.width;
    clippedV = place.skipY > 0 || place.visH < ink.height;
    if (!clippedH && !clippedV)
      InitialiseCairoRender(place.visW, place.visH);
    else if (IsRoomInCairoRenderBuffer(place.visW, place.visH) == TE_ROOM_NONE)
      InitialiseCairoRender(place.visW, place.visH);
    // Asked again because the surface may have been replaced, or lost if the resize failed; in the
    // latter case the answer is TE_ROOM_NONE.
    room = IsRoomInCairoRenderBuffer(place.visW, place.visH);
  }

  if (room == TE_ROOM_FULL) {
    // Throws away all pieces on the surface and starts packing again at the top left, where a
    // piece no larger than the surface fits the first row.
    ClearCairoRenderSurface();
    room = IsRoomInCairoRenderBufferRow(renderW, renderH);
  }
  int32_t sx = 0, sy = 0;
  if (room == TE_ROOM_IN_ROW) {
    sx = rowX;
    // usedHeight includes the current row, so this is the row's top: 60 used with a row height of
    // 20 gives 40.
    sy = usedHeight - rowHeight;
  } else if (room == TE_ROOM_NEW_ROW) {
    rowX = 0;
    // Set to zero so that the height update after drawing adds the new row's full height.
    rowHeight = 0;
    sy = usedHeight;
  } else {
    Fail("CAIRO failed to secure enough system memory for data surface to store render request.");
    return TE_NO_SURFACE_ROOM;
  }
  if (!renderContext) return TE_NOT_INITIALISED;

  cairo_save(renderContext);
  // Drawn in white because colour is not part of the key; it is handed on separately when the
  // piece is placed.
  cairo_set_source_rgba(renderContext, 1.0, 1.0, 1.0, 1.0);
  cairo_rectangle(renderContext, sx, sy, renderW, renderH);
  // Keeps this string's pixels inside its own slot, so a partly drawn string cannot spill over its
  // neighbours.
  cairo_clip(renderContext);
  // Shifts the layout origin so that the first wanted ink pixel lands on the slot's corner. With
  // sx 100 and ink.x 2 the origin is 98; skipping 40 pixels makes it 58, which puts ink pixel 40
  // at 100.
  cairo_move_to(renderContext, sx - skipX - ink.x, sy - skipY - ink.y);
  pango_cairo_show_layout(renderContext, layout);
  cairo_restore(renderContext);
  ++Count().TextRenderPasses;

  rowX = sx + renderW;
  // Only the growth of the row is added: a piece 30 high in a row of 20 raises usedHeight from 60
  // to 70.
  if (renderH > rowHeight) {
    usedHeight += renderH - rowHeight;
    rowHeight = renderH;
  }

  TE_SYS_ATLAS_EXTENTS record;
  record.surfaceX = sx;
  record.surfaceY = sy;
  record.srcX = skipX;
  record.srcY = skipY;
  record.width = renderW;
  record.height = renderH;
  record.area = renderW * renderH;
  record.padX = pad;
  record.padY = pad;
  record.logicalX = 0;
  record.logicalY = ink.y - logical.y;
  record.clippedH = clippedH;
  record.clippedV = clippedV;
  // One key can have several records, since clipped renderings of a string may each hold a
  // different part. It is added only now because clearing or resizing above empties this atlas.
  sysAtlas[key].push_back(record);
  // A fresh rendering is placed by the same code as a cached one, working from the record just
  // added.
  return AddQueueStringFromSysAtlas(rect, key, colour, request);
}

// --- Flush ----------------------------------------------------------------------------

bool LibTextEngineUTF8::BindTexture(TE_TEXTURE_INFO& info) {
  GEngine* engine = GEngine::GetEngine();
  // A page without a separate draw texture is drawn straight from its upload texture.
  if (!info.drawTexture) {
    engine->SetTexture(0, info.uploadTexture);
    return true;
  }
  // The copy runs only after the upload texture has changed. If it fails, dirty stays set and the
  // next bind tries again.
  if (info.dirty) {
    if (!info.drawTexture->CopyTextureData(0, 0, 0, 0, info.width, info.height,
                                           info.uploadTexture)) {
      GetDebug()->DebugOut(
          "TEXTENGINE failed to update render texture with volatile texture data.");
      return false;
    }
    info.dirty = false;
  }
  engine->SetTexture(0, info.drawTexture);
  return true;
}

bool LibTextEngineUTF8::ProcessTextQueue(int32_t) {
  if (!initialised) {
    Fail("TEXTENGINE not initialised.");
    return false;
  }
  GEngine* engine = GEngine::GetEngine();
  // Point filtering copies texels without blending neighbours, which keeps glyph edges sharp.
  // Linear filtering is set again at the end for whatever draws next.
  engine->SetSamplerState(0, GEngine::SAMP_MINFILTER, GEngine::TEXF_POINT);
  engine->SetSamplerState(0, GEngine::SAMP_MAGFILTER, GEngine::TEXF_POINT);
  bool drew = false;
  const size_t batch = static_cast<size_t>(textVertexBuffer.GetCapacity());
  for (TE_TEXTURE_INFO& page : textures) {
    if (!page.inUse || page.vertices.empty()) continue;
    if (!BindTexture(page)) {
      Fail("TEXTENGINE failed to set font texture, no drawing taking place.");
      // The page keeps its vertices and stays in use, so the next call tries to draw it again.
      continue;
    }
    // The batch takes at most its capacity at a time.
    for (size_t start = 0; batch > 0 && start < page.vertices.size(); start += batch) {
      // With a capacity of 600, 1500 vertices go out as 600, 600 and 300.
      const size_t count = std::min(batch, page.vertices.size() - start);
      textVertexBuffer.Draw(page.vertices.data() + start, static_cast<int32_t>(count));
    }
    // Only the queue is emptied; the glyph pixels stay on the page, so the same strings can be
    // queued again without rendering.
    page.vertices.clear();
    page.inUse = false;
    drew = true;
  }
  engine->SetSamplerState(0, GEngine::SAMP_MINFILTER, GEngine::TEXF_LINEAR);
  engine->SetSamplerState(0, GEngine::SAMP_MAGFILTER, GEngine::TEXF_LINEAR);
  return drew;
}

// --- Self-test and snapshots ------------------------------------------------------------

void LibTextEngineUTF8::TestCairo() {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 390, 60);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    Fail("CAIRO TEST image surface creation unsuccessful.");
  cairo_t* context = cairo_create(surface);
  // Reports a failure but does not stop: a Cairo context in an error state ignores further
  // drawing, so the remaining steps do no harm.
  auto check = [context](const char* message) {
    if (cairo_status(context) != CAIRO_STATUS_SUCCESS) Fail(message);
  };
  check("CAIRO TEST context creation unsuccessful.");
  cairo_set_source_rgba(context, 0.0, 0.0, 0.0, 1.0);
  check("CAIRO TEST context set source RGBA unsuccessful.");
  // Centres a 40x40 square on the 390x60 picture: (390 - 40) / 2 is 175 and (60 - 40) / 2 is 10.
  cairo_rectangle(context, 175, 10, 40, 40);
  check("CAIRO TEST draw rectangle path unsuccessful.");
  cairo_fill(context);
  check("CAIRO TEST fill rectangle path unsuccessful.");
  // Completes any pending drawing before the pixels are written out.
  cairo_surface_flush(surface);
  check("CAIRO TEST surface flush unsuccessful.");
  // With no log folder yet there is nowhere to put the picture: never the
  // file system's root.
  const std::string path = DebugPath("velmorant_3_cairo_test.png");
  if (!path.empty() && cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
    Fail("CAIRO TEST surface write to PNG unsuccessful.");
  cairo_destroy(context);
  cairo_surface_destroy(surface);
}

void LibTextEngineUTF8::DumpCairoSurfaceToPng() {
  const std::string path = DebugPath("velmorant_3_cairo_surface_snapshot.png");
  // Does nothing without a log folder or before a render surface exists.
  if (path.empty() || !renderSurface) return;
  if (cairo_surface_write_to_png(renderSurface, path.c_str()) != CAIRO_STATUS_SUCCESS)
    Fail("CAIRO surface write to PNG unsuccessful.");
}

void LibTextEngineUTF8::DumpTexturesToPng() {
  for (TE_TEXTURE_INFO& page : textures) {
    // The page index in the name gives each page its own file. The temporary string lives until
    // the end of this statement, so its c_str() stays valid throughout the call.
    const std::string path = DebugPath(
        ("velmorant_3_ogl_texture_snapshot_" + std::to_string(page.index) + ".png").c_str());
    if (!path.empty() && page.uploadTexture) page.uploadTexture->SaveImage(path.c_str());
  }
}
