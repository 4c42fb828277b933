/*
 * Brings the text engine to a known state around each window test and gives the tests two
 * independent checks on it. SetUp takes the renderer lock, begins a frame and restarts the text
 * engine at the back buffer's size; TearDown undoes this in reverse, so test bodies run inside an
 * open frame. PangoWidth measures text without the engine, so expectations do not rest on the code
 * under test. CheckAtlasLinks walks the engine's cross-linked atlas and pages from both ends and
 * returns what it finds as text.
 */
#include "TextTestSupport.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <sstream>

namespace texttest {

void TextEngineTest::SetUp() {
  EngineWindowTest::SetUp();
  engine_->LockRenderer(__FILE__, __LINE__);
  engine_->BeginRender();
  text_ = GetTextEngine();
  int32_t width = 0, height = 0;
  engine_->GetBackbufferSize(width, height);
  RestartText(width, height);
}

void TextEngineTest::TearDown() {
  // Released while the frame and the lock are still held, so the context is current when the text
  // engine lets go of its pages.
  text_->Release();
  engine_->EndRender();
  engine_->UnlockRenderer();
  EngineWindowTest::TearDown();
}

// The order matters: the surface can only be set once the engine is initialised, and the counters
// are cleared last so that the work of starting up does not show in a test's counts.
void TextEngineTest::RestartText(int32_t surfaceW, int32_t surfaceH) {
  text_->Release();
  LibTextEngineUTF8::ResetProcessCounts();
  text_->Initialise();
  text_->SetMaxTextRenderDimensions(surfaceW, surfaceH);
  text_->SetCurrentFont(kFonts[0]);
  engine_->ResetCounters();
}

size_t TextEngineTest::QueuedVertices() const {
  size_t count = 0;
  for (const TE_TEXTURE_INFO& page : text_->GetTextures()) count += page.vertices.size();
  return count;
}

int PangoWidth(const char* font, const std::string& text) {
  // Measuring needs a context to lay the text out in but no pixels, so a surface of 0 x 0 is
  // enough.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
  cairo_t* context = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(context);
  PangoFontDescription* description = pango_font_description_from_string(font);
  pango_layout_set_font_description(layout, description);
  pango_layout_set_text(layout, text.c_str(), -1);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  pango_font_description_free(description);
  // The layout is a GObject and is given back by reference, before the cairo context it was made
  // from.
  g_object_unref(layout);
  cairo_destroy(context);
  cairo_surface_destroy(surface);
  return width;
}

std::string CheckAtlasLinks(const LibTextEngineUTF8& engine) {
  std::ostringstream problems;
  const TE_TEX_ATLAS& atlas = engine.GetTexAtlas();
  for (const auto& entry : atlas) {
    if (entry.second.empty()) problems << "key [" << entry.first.text << "] has no records\n";
    for (const TE_TEX_ATLAS_EXTENTS& record : entry.second) {
      if (record.links.size() != record.textures.size())
        problems << "[" << entry.first.text << "] links " << record.links.size() << " pages "
                 << record.textures.size() << "\n";
      for (auto link = record.links.begin(); link != record.links.end(); ++link) {
        const TE_TEX_INFO_ATLAS_EXTENTS_INDEX& index = *link->second;
        // Compares addresses, not contents: the index must lead back to this very record, as an
        // equal copy elsewhere would still be a broken link.
        if (&*index.extents != &record)
          problems << "[" << entry.first.text << "] index elsewhere\n";
        if (index.link != link) problems << "[" << entry.first.text << "] index's link differs\n";
        if (!(index.key == entry.first)) problems << "[" << entry.first.text << "] index key\n";
        bool listed = false;
        for (const auto& reference : link->first->references) listed |= &reference == &index;
        if (!listed) problems << "[" << entry.first.text << "] index not in its page\n";
      }
      for (const TE_TEX_ATLAS_LOC& piece : record.locs) {
        bool known = false;
        for (const TE_TEXTURE_ITER& page : record.textures) known |= page == piece.texture;
        if (!known) problems << "[" << entry.first.text << "] piece in an unlisted page\n";
      }
    }
  }
  for (const TE_TEXTURE_INFO& page : engine.GetTextures()) {
    // The second walk starts from the pages, since a reference left behind by a removed record
    // cannot be reached from the atlas.
    for (auto index = page.references.begin(); index != page.references.end(); ++index) {
      auto found = atlas.find(index->key);
      if (found == atlas.end()) {
        problems << "page " << page.index << " refers to a missing key [" << index->key.text
                 << "]\n";
        continue;
      }
      bool present = false;
      for (const TE_TEX_ATLAS_EXTENTS& record : found->second)
        present |= &record == &*index->extents;
      if (!present) {
        problems << "page " << page.index << " refers to a missing record\n";
        // Stops here because the link of an index without its record may lead nowhere, and the two
        // checks below would follow it.
        continue;
      }
      if (&*index->link->second != &*index) problems << "page " << page.index << " link back\n";
      if (&*index->link->first != &page) problems << "page " << page.index << " link's page\n";
    }
  }
  return problems.str();
}

}  // namespace texttest
