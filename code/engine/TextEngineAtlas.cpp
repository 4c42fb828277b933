// The atlases a rendered string is kept in: the system atlas of pieces of
// the render surface, the texture atlas of their copies, and the pages
// those copies are packed into shelf by shelf.
#include "TextEngineUTF8.h"

#include "GDebugEngine.h"
#include "TextEngineUTF8Internal.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>

using text_engine_detail::Count;
using text_engine_detail::Fail;
using text_engine_detail::gSysMiss;
using text_engine_detail::gTexCount;
using text_engine_detail::gTexMiss;
using text_engine_detail::NoteMiss;
using text_engine_detail::RoundPage;

namespace {

// The shelf packing of one page: pieces go left to right in rows.
struct Shelf {
  // usedHeight counts the rows handed out including the open row, so the open row starts at
  // usedHeight - rowHeight. rowX is the first free column in that row. All zeroes describe an
  // empty page.
  int32_t rowX = 0, rowHeight = 0, usedHeight = 0;
};

// Places the next piece of a strip `stripHeight` rows high with `columns`
// columns still to go; false when the page cannot take any of it. The copy
// and its dry run both place pieces here, so they always agree.
bool PlacePiece(Shelf& shelf, int32_t pageW, int32_t pageH, int32_t stripHeight, int32_t columns,
                int32_t* x, int32_t* y, int32_t* taken) {
  // On a page 256 wide with rowX 200 and one row of 32, a strip 32 high with 100 columns to go
  // first gets 56 columns at (200, 0). The next call opens a row and gives the other 44 at (0,
  // 32).
  int32_t freeW = pageW - shelf.rowX;
  const int32_t freeH = pageH - shelf.usedHeight;
  // The open row is the lowest one, so it can still grow into the free rows below it. That is why
  // its own height counts towards the room for the strip.
  if ((freeW == 0 && freeH == 0) || stripHeight > freeH + shelf.rowHeight) return false;
  if (freeW == 0) {
    // A new row cannot borrow the height of the full one above it, so the whole strip must fit in
    // the free rows. Refusing here leaves the shelf untouched.
    if (freeH < stripHeight) return false;
    shelf.usedHeight += stripHeight;
    shelf.rowHeight = stripHeight;
    shelf.rowX = 0;
    freeW = pageW;
  }
  *taken = std::min(freeW, columns);
  *x = shelf.rowX;
  *y = shelf.usedHeight - shelf.rowHeight;
  // y was taken before this growth and stays right, because a row grows downwards and its top does
  // not move. On an empty page the row height starts at 0, so the first piece sets it here.
  shelf.rowX += *taken;
  if (shelf.rowHeight < stripHeight) {
    shelf.usedHeight += stripHeight - shelf.rowHeight;
    shelf.rowHeight = stripHeight;
  }
  return true;
}

// Moves the strip cursor past a piece of `taken` columns.
void AdvanceStrip(int32_t width, int32_t height, int32_t stripHeight, int32_t taken,
                  int32_t* rowsDone, int32_t* columnsDone) {
  *columnsDone += taken;
  // A strip counts as done only once its full width is placed, however many pieces or pages that
  // took. The last strip may be shorter: 70 rows in strips of 32 advance by 32, 32 and 6, so
  // rowsDone never passes the height.
  if (*columnsDone >= width) {
    *columnsDone = 0;
    *rowsDone += std::min(stripHeight, height - *rowsDone);
  }
}

// Both rectangles are in the pixel coordinates of the whole rendered image. Touching edges count
// as inside, so an image contains itself.
bool InsideImage(int32_t imageX, int32_t imageY, int32_t imageW, int32_t imageH, int32_t x,
                 int32_t y, int32_t w, int32_t h) {
  return imageX <= x && imageY <= y && x + w <= imageX + imageW && y + h <= imageY + imageH;
}

}  // namespace

// --- Texture atlas -----------------------------------------------------------------

TE_RESULT LibTextEngineUTF8::AddQueueStringFromTexAtlas(RECT* rect, const TE_ATLAS_KEY& key,
                                                        uint32_t colour,
                                                        const TE_PLACE_REQUEST& request) {
  // Cleared before any return, so a caller that gets a miss or nothing visible also gets an empty
  // rectangle.
  if (rect) *rect = RECT{0, 0, 0, 0};
  if (request.maxWidth < 0 && request.maxHeight < 0) return TE_NOTHING_VISIBLE;
  auto found = texAtlas.find(key);
  if (found == texAtlas.end()) {
    NoteMiss(gTexMiss, key);
    return TE_TEXTURE_ATLAS_MISS;
  }
  TE_TEX_EXTENTS_LIST& records = found->second;
  // Largest first lets a whole copy answer before a cropped one. Sorting a list relinks its nodes
  // without moving them, so the iterators that pages hold to these records stay valid.
  records.sort(TE_TEX_ATLAS_EXTENTS::compareLargestAreaFirst);
  // The box width and alignment come from the key, since the stored image was found under those
  // values; the rest of the request is used as given.
  TE_PLACE_REQUEST asKeyed = request;
  asKeyed.boxWidth = key.boxWidth;
  asKeyed.align = key.align;
  int32_t screenW = 0, screenH = 0;
  GetScreenSize(&screenW, &screenH);
  for (TE_TEX_ATLAS_EXTENTS& record : records) {
    const TE_PLACE_IMAGE image = {record.width,    record.height,   record.padX,
                                  record.padY,     record.logicalX, record.logicalY,
                                  record.clippedH, record.clippedV};
    const TE_PLACEMENT place = PlaceRequest(asKeyed, image, screenW, screenH);
    if (!place.visible) return TE_NOTHING_VISIBLE;
    // A record may hold only a crop of the image. It can answer only if it covers the whole
    // visible window; otherwise the next, smaller record is tried.
    if (!InsideImage(record.srcX, record.srcY, record.width, record.height, place.skipX,
                     place.skipY, place.visW, place.visH))
      continue;
    if (rect) *rect = place.rect;
    // The visible window and the pieces share the image's coordinates, so each piece is cut to the
    // window by a plain intersection.
    const int32_t left = place.skipX, top = place.skipY;
    const int32_t right = place.skipX + place.visW, bottom = place.skipY + place.visH;
    for (const TE_TEX_ATLAS_LOC& piece : record.locs) {
      const int32_t c0 = std::max(left, piece.srcX), r0 = std::max(top, piece.srcY);
      const int32_t c1 = std::min(right, piece.srcX + piece.width);
      const int32_t r1 = std::min(bottom, piece.srcY + piece.height);
      // This piece lies wholly outside the window and would give an empty or inverted quad.
      if (c0 >= c1 || r0 >= r1) continue;
      TE_TEXTURE_INFO& page = *piece.texture;
      const float pageW = static_cast<float>(page.width), pageH = static_cast<float>(page.height);
      // Column `left` of the image lands on inkX. With inkX 100, left 10, right 60 and a piece at
      // column 40 that is 30 wide, c0 is 40 and c1 is 60, so the quad spans 130 to 150 on screen.
      const float x0 = roundf(static_cast<float>(place.inkX + c0 - left));
      const float x1 = roundf(static_cast<float>(place.inkX + c1 - left));
      const float y0 = roundf(static_cast<float>(place.inkY + r0 - top));
      const float y1 = roundf(static_cast<float>(place.inkY + r1 - top));
      // The same cut is carried into the page: if that piece sits at texX 5, its texels run from 5
      // to 25, then are divided by the page size to give texture coordinates.
      const float u0 = roundf(static_cast<float>(piece.texX + c0 - piece.srcX)) / pageW;
      const float u1 = roundf(static_cast<float>(piece.texX + c1 - piece.srcX)) / pageW;
      const float v0 = roundf(static_cast<float>(piece.texY + r0 - piece.srcY)) / pageH;
      const float v1 = roundf(static_cast<float>(piece.texY + r1 - piece.srcY)) / pageH;
      // Each visible piece adds four vertices to its own page in the order top left, top right,
      // bottom left, bottom right. A string spread over several pages therefore queues on each of
      // them.
      const _D3DTLVERTEX corners[4] = {
          {x0, y0, 0.0f, 1.0f, colour, u0 + page.uOffset, v0 + page.vOffset},
          {x1, y0, 0.0f, 1.0f, colour, u1 + page.uOffset, v0 + page.vOffset},
          {x0, y1, 0.0f, 1.0f, colour, u0 + page.uOffset, v1 + page.vOffset},
          {x1, y1, 0.0f, 1.0f, colour, u1 + page.uOffset, v1 + page.vOffset}};
      page.vertices.insert(page.vertices.end(), corners, corners + 4);
      // Marks the page as having queued vertices, which keeps CopySysExtentsToTextures from wiping
      // it when it recycles pages.
      page.inUse = true;
    }
    return TE_OK;
  }
  // The key is known, but no stored crop covers the window. This is a miss like an absent key, so
  // the caller can fetch a larger copy.
  NoteMiss(gTexMiss, key);
  return TE_TEXTURE_ATLAS_MISS;
}

// --- System atlas --------------------------------------------------------------------

TE_RESULT LibTextEngineUTF8::AddQueueStringFromSysAtlas(RECT* rect, const TE_ATLAS_KEY& key,
                                                        uint32_t colour,
                                                        const TE_PLACE_REQUEST& request) {
  // With both limits negative the lookup is skipped, and the request ends as a miss below.
  auto found = sysAtlas.end();
  if (!(request.maxWidth < 0 && request.maxHeight < 0)) found = sysAtlas.find(key);
  if (found == sysAtlas.end() || found->second.empty()) {
    NoteMiss(gSysMiss, key);
    return TE_SYSTEM_ATLAS_MISS;
  }
  TE_SYS_EXTENTS_LIST& records = found->second;
  records.sort(TE_SYS_ATLAS_EXTENTS::CompareLargestAreaFirst);
  TE_PLACE_REQUEST asKeyed = request;
  asKeyed.boxWidth = key.boxWidth;
  asKeyed.align = key.align;
  int32_t screenW = 0, screenH = 0;
  GetScreenSize(&screenW, &screenH);
  for (const TE_SYS_ATLAS_EXTENTS& sys : records) {
    const TE_PLACE_IMAGE image = {sys.width,    sys.height,   sys.padX,     sys.padY,
                                  sys.logicalX, sys.logicalY, sys.clippedH, sys.clippedV};
    const TE_PLACEMENT place = PlaceRequest(asKeyed, image, screenW, screenH);
    if (!place.visible) return TE_NOTHING_VISIBLE;
    if (!InsideImage(sys.srcX, sys.srcY, sys.width, sys.height, place.skipX, place.skipY,
                     place.visW, place.visH))
      continue;

    // This starts as the visible window. PrepareTexturesToStoreSysExtents may widen it to the
    // whole image, so the values must be read back before the copy.
    int32_t srcX = place.skipX, srcY = place.skipY, width = place.visW, height = place.visH;
    bool recycle = false;
    // Must run before the copy: it finds or makes the space and decides whether idle pages may be
    // wiped. The copy repeats the same packing and needs the same recycle flag.
    const TE_RESULT prepared =
        PrepareTexturesToStoreSysExtents(&sys, &srcX, &srcY, &width, &height, &recycle);
    if (prepared != TE_OK) return prepared;

    // The lookup creates the list if the key is new, which is why a failed copy also has to remove
    // a list left empty.
    TE_TEX_EXTENTS_LIST& stored = texAtlas[key];
    stored.emplace_front();
    const auto record = stored.begin();
    const TE_RESULT copied =
        CopySysExtentsToTextures(&sys, srcX, srcY, width, height, kStripHeight, &*record, recycle);
    if (copied != TE_OK) {
      // A record whose copy failed goes at once: it must never answer a
      // later request from pages it only partly reached.
      stored.erase(record);
      if (stored.empty()) texAtlas.erase(key);
      return copied;
    }
    // Pages and records point at each other. Each half needs the other's iterator, so the link is
    // added with an empty one, the page's entry is filled in, and the link is completed last.
    for (const TE_TEXTURE_ITER& page : record->textures) {
      record->links.emplace_front(page, TE_INDEX_LIST::iterator());
      page->references.emplace_front();
      TE_TEX_INFO_ATLAS_EXTENTS_INDEX& index = page->references.front();
      index.atlas = &texAtlas;
      index.key = key;
      index.extents = record;
      index.link = record->links.begin();
      record->links.front().second = page->references.begin();
    }
    ++Count().TextAtlasCopies;
    // The new record contains the visible window, so the texture path can now queue the quads and
    // fill the rectangle. Vertices are built only there.
    return AddQueueStringFromTexAtlas(rect, key, colour, request);
  }
  NoteMiss(gSysMiss, key);
  return TE_SYSTEM_ATLAS_MISS;
}

// --- Atlas pages ----------------------------------------------------------------------

void LibTextEngineUTF8::GetTextureName(int32_t index, std::string& uploadName,
                                       std::string& drawName) {
  // Both names carry the same number, so index 7 gives vt_cairo7 and rt_cairo7, and a pair can be
  // recognised and released together.
  uploadName = "vt_cairo" + std::to_string(index);
  drawName = "rt_cairo" + std::to_string(index);
}

void LibTextEngineUTF8::DestroyTextures() {
  while (!textures.empty()) textures.pop_front();
}

// Simulates the packing on a local shelf, so the page itself does not change. The cursor in
// rowsDone and columnsDone is carried on from the caller, which lets one image continue over
// several pages. Returns the columns placed, summed over all strips.
int32_t LibTextEngineUTF8::GetSysExtentsToTexturePackedWidth(
    int32_t width, int32_t height, int32_t* rowsDone, int32_t* columnsDone, int32_t stripHeight,
    const TE_TEXTURE_INFO* texture, bool recycle) const {
  if (!rowsDone || !columnsDone || !texture || stripHeight < 1) return 0;
  Shelf shelf;
  // An idle page is treated as empty only when recycling is allowed. A page in use always
  // continues from its current shelf.
  if (texture->inUse || !recycle)
    shelf = Shelf{texture->rowX, texture->rowHeight, texture->usedHeight};
  int32_t placed = 0;
  while (*rowsDone < height && width > 0) {
    const int32_t strip = std::min(stripHeight, height - *rowsDone);
    int32_t x = 0, y = 0, taken = 0;
    if (!PlacePiece(shelf, texture->width, texture->height, strip, width - *columnsDone, &x, &y,
                    &taken))
      break;
    placed += taken;
    AdvanceStrip(width, height, stripHeight, taken, rowsDone, columnsDone);
  }
  return placed;
}

// Walks the pages until the image is used up or the pages are. On failure the cursor shows how
// much did fit, so callers either reset it or continue from there.
bool LibTextEngineUTF8::DryRunFits(int32_t width, int32_t height, bool recycle, int32_t* rowsDone,
                                   int32_t* columnsDone,
                                   TE_TEXTURE_LIST::const_iterator from) const {
  for (auto page = from; page != textures.end() && *rowsDone < height; ++page)
    GetSysExtentsToTexturePackedWidth(width, height, rowsDone, columnsDone, kStripHeight, &*page,
                                      recycle);
  return *rowsDone >= height;
}

// Tries the cheapest choice first: the whole image in free space, then the requested window in
// free space, then the window with idle pages wiped, then new pages, and last drawing the queue to
// free pages. srcX, srcY, width and height go in as the window and come out as the region to copy.
TE_RESULT LibTextEngineUTF8::PrepareTexturesToStoreSysExtents(const TE_SYS_ATLAS_EXTENTS* sys,
                                                              int32_t* srcX, int32_t* srcY,
                                                              int32_t* width, int32_t* height,
                                                              bool* recycle) {
  if (!sys ||
      !InsideImage(sys->srcX, sys->srcY, sys->width, sys->height, *srcX, *srcY, *width, *height)) {
    Fail(
        "TEXTENGINE system extents do not contain enough render data, so no point in storing in "
        "texture(s).");
    return TE_OUTSIDE_STORED_IMAGE;
  }
  // The copy sorts by the same rule before it places anything, so the dry runs below visit the
  // pages in a matching order.
  textures.sort(TE_TEXTURE_INFO::CompareInUseLargestAreaFirst);
  *recycle = false;
  int32_t rows = 0, columns = 0;

  // A string is stored whole whenever free space allows.
  if (DryRunFits(sys->width, sys->height, false, &rows, &columns, textures.begin())) {
    *srcX = sys->srcX;
    *srcY = sys->srcY;
    *width = sys->width;
    *height = sys->height;
    return TE_OK;
  }
  // A failed dry run leaves its partial progress in the cursor, so each new attempt starts again
  // from zero.
  rows = columns = 0;
  if (DryRunFits(*width, *height, false, &rows, &columns, textures.begin())) return TE_OK;
  *recycle = true;
  rows = columns = 0;
  if (DryRunFits(*width, *height, true, &rows, &columns, textures.begin())) return TE_OK;

  // The cursor still holds what the recycled pages could take, so new pages are made only for the
  // remainder.
  while (rows < *height) {
    int32_t pageW = RoundPage(renderWidth), pageH = RoundPage(renderHeight);
    // The page may come back smaller than asked for, so one may not be enough and the loop goes
    // round again.
    const TE_TEXTURE_INFO* made = CreateTexture(&pageW, &pageH);
    if (made) {
      GetSysExtentsToTexturePackedWidth(*width, *height, &rows, &columns, kStripHeight, made, true);
      continue;
    }
    const bool anyInUse = std::any_of(textures.begin(), textures.end(),
                                      [](const TE_TEXTURE_INFO& page) { return page.inUse; });
    // Drawing the queue helps only if some page was in use. If none was, the recycling dry run
    // above already counted every page as empty.
    if (anyInUse) {
      // Drawn now, every page is free for reuse.
      ProcessTextQueue(-1);
      // Pages that were in use a moment ago may now be emptied, so the whole window is packed
      // again from the first page.
      rows = columns = 0;
      if (DryRunFits(*width, *height, true, &rows, &columns, textures.begin())) break;
    }
    Fail("TEXTENGINE failed to create enough texture space to contain contain system extents.");
    return TE_NO_TEXTURE_SPACE;
  }
  return TE_OK;
}

TE_RESULT LibTextEngineUTF8::CopySysExtentsToTextures(const TE_SYS_ATLAS_EXTENTS* sys, int32_t srcX,
                                                      int32_t srcY, int32_t width, int32_t height,
                                                      int32_t stripHeight,
                                                      TE_TEX_ATLAS_EXTENTS* tex, bool recycle) {
  if (!sys || !tex ||
      !InsideImage(sys->srcX, sys->srcY, sys->width, sys->height, srcX, srcY, width, height)) {
    Fail("TEXTENGINE system extent does not contain the required dimensions.");
    return TE_OUTSIDE_STORED_IMAGE;
  }
  // The record describes the region really copied, which may be the whole image or a crop, while
  // padding and logical offsets stay those of the full image.
  tex->srcX = srcX;
  tex->srcY = srcY;
  tex->width = width;
  tex->height = height;
  tex->area = width * height;
  tex->padX = sys->padX;
  tex->padY = sys->padY;
  tex->logicalX = sys->logicalX;
  tex->logicalY = sys->logicalY;
  // A copy is clipped if the system image already was, or if it leaves out columns of it. Taking
  // 200 columns from column 40 of a 300 column image sets the flag.
  tex->clippedH = sys->clippedH || srcX > sys->srcX || width < sys->width;
  tex->clippedV = sys->clippedV || srcY > sys->srcY || height < sys->height;

  // Cairo must finish pending drawing before its pixels are read directly from memory below.
  if (renderSurface) cairo_surface_flush(renderSurface);
  const int32_t stride = GetCairoRenderStride();
  if (stride < 1) {
    Fail("CAIRO image surface is not valid, so does not have a stride.");
    Fail("TEXTENGINE system extent(s) remain uncopied to textures.");
    return TE_COPY_INCOMPLETE;
  }
  // An image with no pixels at all succeeds with no pieces. Only one empty side is an error.
  if (width <= 0 || height <= 0) {
    if (width == 0 && height == 0) return TE_OK;
    Fail("TEXTENGINE system extent(s) remain uncopied to textures.");
    return TE_COPY_INCOMPLETE;
  }
  if (stripHeight < 1) stripHeight = kStripHeight;

  // One buffer serves every piece, since none is wider than the region or higher than a strip. The
  // non-throwing form turns a failed allocation into a result code.
  std::unique_ptr<uint32_t[]> pixels(
      new (std::nothrow) uint32_t[static_cast<size_t>(width) * static_cast<size_t>(stripHeight)]);
  if (!pixels) {
    Fail("TEXTENGINE could not create texture location image data buffer.");
    return TE_COPY_INCOMPLETE;
  }

  textures.sort(TE_TEXTURE_INFO::CompareInUseLargestAreaFirst);
  int32_t rows = 0, columns = 0;
  for (auto page = textures.begin(); page != textures.end() && rows < height; ++page) {
    Shelf shelf;
    // Only idle pages may be wiped; one in use still has queued quads that read its present
    // contents.
    const bool wipe = recycle && !page->inUse;
    if (wipe) {
      // A page that holds nothing yet is clean already.
      if (page->usedHeight > 0 || !page->references.empty()) {
        if (page->uploadTexture) page->uploadTexture->Clear();
        // Records that point into this page would otherwise answer later requests with the pixels
        // about to replace theirs.
        page->RemoveReferencesToSelf();
        ++Count().TextAtlasWipes;
      }
    } else {
      shelf = Shelf{page->rowX, page->rowHeight, page->usedHeight};
    }
    bool received = false;
    // Fills this page as far as it goes. What is left, even the middle of a strip, continues on
    // the next page.
    while (rows < height) {
      const int32_t strip = std::min(stripHeight, height - rows);
      int32_t x = 0, y = 0, taken = 0;
      if (!PlacePiece(shelf, page->width, page->height, strip, width - columns, &x, &y, &taken))
        break;
      // Opaque white with the coverage in alpha: Cairo's premultiplied
      // colour would darken the edges a second time when blended.
      const uint8_t* base = renderBuffer.get();
      for (int32_t r = 0; r < strip; ++r) {
        // The image's first stored row lies at surfaceY. With surfaceY 64, sys->srcY 0, srcY 10
        // and 32 rows done, the strip starts at surface row 106.
        const int32_t surfaceRow = sys->surfaceY + srcY + rows + r - sys->srcY;
        const int32_t surfaceCol = sys->surfaceX + srcX + columns - sys->srcX;
        // Rows are stepped by the stride in bytes, which can be larger than the width times 4.
        const uint8_t* from =
            base + static_cast<size_t>(surfaceRow) * stride + static_cast<size_t>(surfaceCol) * 4;
        // Rows are packed `taken` pixels apart, not the region's width, because the upload is
        // given `taken` as the width of the piece.
        uint32_t* to = pixels.get() + static_cast<size_t>(r) * taken;
        // Byte 3 of each pixel is read as its alpha, so a coverage of 0x80 becomes 0x80FFFFFF. The
        // text colour is applied later through the vertices.
        for (int32_t c = 0; c < taken; ++c)
          to[c] = (static_cast<uint32_t>(from[c * 4 + 3]) << 24) | 0x00FFFFFFu;
      }
      if (page->uploadTexture)
        page->uploadTexture->CopyBGRAImageData(x, y, taken, strip, pixels.get());
      TE_TEX_ATLAS_LOC piece;
      piece.srcX = srcX + columns;
      piece.srcY = srcY + rows;
      piece.texX = x;
      piece.texY = y;
      piece.width = taken;
      piece.height = strip;
      // A list iterator survives the sorting of the pages, so the piece keeps pointing at the
      // right one.
      piece.texture = page;
      tex->locs.push_back(piece);
      received = true;
      AdvanceStrip(width, height, stripHeight, taken, &rows, &columns);
    }
    // A wiped page needs its new shelf written back even if it received nothing, since its old
    // rows no longer hold anything.
    if (received || wipe) {
      page->rowX = shelf.rowX;
      page->rowHeight = shelf.rowHeight;
      page->usedHeight = shelf.usedHeight;
    }
    // Each page is listed once however many pieces it took, so the caller makes one link per page.
    if (received) {
      page->dirty = true;
      tex->textures.push_back(page);
    }
  }
  // Pages ran out before the rows did. The record is incomplete and the caller must discard it.
  if (rows < height) {
    Fail("TEXTENGINE system extent(s) remain uncopied to textures.");
    return TE_COPY_INCOMPLETE;
  }
  return TE_OK;
}

// Width and height go in as the wanted size and come out as the size made, or as 0 by 0 with a
// null result. The page is owned by the textures list.
TE_TEXTURE_INFO* LibTextEngineUTF8::CreateTexture(int32_t* width, int32_t* height) {
  if (!width || !height) return nullptr;
  if (*width <= 0 || *height <= 0) {
    *width = *height = 0;
    return nullptr;
  }
  GEngine* engine = GEngine::GetEngine();
  int32_t w = RoundPage(*width), h = RoundPage(*height);
  for (;;) {
    // Halves the longer side, or the width when they are equal, until the device accepts the size:
    // 2048x1024 goes to 1024x1024, then 512x1024, as long as the smallest page allows it.
    while (!engine->IsTextureDimensionsSupported(w, h)) {
      if (w < kSmallestPage || h < kSmallestPage) break;
      if (w < h) {
        h = std::max(kSmallestPage, h / 2);
        GetDebug()->Debug(
            "TEXTENGINE warning, target texture height greater than device capabilities, "
            "reducing to: %d",
            h);
      } else {
        // Below the smallest page the width becomes 0, which ends the loop and marks that no size
        // was accepted.
        w = w == kSmallestPage ? 0 : w / 2;
        GetDebug()->Debug(
            "TEXTENGINE warning, target texture width greater than device capabilities, "
            "reducing to: %d",
            w);
      }
    }
    if (w == 0 || h == 0) {
      *width = *height = 0;
      return nullptr;
    }

    std::string uploadName, drawName;
    GetTextureName(gTexCount, uploadName, drawName);
    // Skips numbers whose names the engine already holds, so an existing texture is not taken
    // over.
    while (engine->HasTexture(uploadName) || engine->HasTexture(drawName))
      GetTextureName(++gTexCount, uploadName, drawName);

    GEngine::ITexture* upload = nullptr;
    GEngine::ITexture* draw = nullptr;
    const bool drawMade =
        engine->CreateCairoTarget(w, h, uploadName, drawName, &upload, &draw) != 0;
    // A separate draw texture is optional, but if the engine reports one it must exist.
    if (!upload || (drawMade && !draw)) {
      GetDebug()->Error("TEXTENGINE texture creation failed (%dx%d)!", w, h);
      // Either half may have been made before the failure, so both names are released before
      // another attempt.
      engine->ReleaseTexture(uploadName);
      engine->ReleaseTexture(drawName);
      const int32_t failedW = w, failedH = h;
      // `larger` refers to w or h itself, so halving it changes the size that the next attempt
      // uses.
      int32_t& larger = w > h ? w : h;
      larger = larger == kSmallestPage ? 0 : larger / 2;
      if (w != 0 && h != 0) {
        GetDebug()->Error(
            "TEXTENGINE attempting to create smaller texture after creation failure (%dx%d).",
            failedW, failedH);
        continue;
      }
      *width = *height = 0;
      Fail("TEXTENGINE texture of smallest size could not be created, CRITICAL FAILURE!.");
      return nullptr;
    }

    // The copy does not clear a page that has no used rows, so it has to start out clean.
    upload->Clear();
    textures.emplace_front();
    TE_TEXTURE_INFO& info = textures.front();
    info.created = true;
    info.index = gTexCount;
    info.uploadTexture = upload;
    info.drawTexture = drawMade ? draw : nullptr;
    info.width = w;
    info.height = h;
    info.area = w * h;
    ++gTexCount;
    ++Count().TextAtlasTexturesMade;
    *width = w;
    *height = h;
    // List nodes do not move, so this pointer stays valid when the pages are sorted.
    return &info;
  }
}
