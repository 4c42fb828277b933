// Lays the player's manual out as a PDF from its plain-text source, at
// build time, into the install folder beside the game, where the main
// menu's manual button opens it. A PDF is recognised by its first bytes,
// so the desktop's opener finds a reader for it whatever the file is
// called.
//
//   manualgen <source.txt> <output>
//
// The source is read line by line:
//   "# text"   the title, once, at the top of the first page
//   "% text"   the line under the title
//   "## text"  a section heading; each one is an entry of the outline
//   "- text"   an item of a list
//   text       a paragraph; lines that follow it without a blank join it
//   (blank)    ends a paragraph or a list item
//
// The output is written beside its final name and renamed into place, so
// a failed run never leaves half a manual.
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A4 in points, with the margins of a printed booklet.
constexpr double kPageWidth = 595.0;
constexpr double kPageHeight = 842.0;
constexpr double kMargin = 64.0;
constexpr double kTextWidth = kPageWidth - 2 * kMargin;
constexpr double kFooterRise = 36.0;
constexpr double kBottom = kPageHeight - kMargin;
// Extra room between the lines of a block.
constexpr double kLineSpacing = 2.5;
// A list item's text starts this far in; the bullet stands in the gap.
constexpr double kItemIndent = 16.0;
// Space under each kind of block.
constexpr double kParagraphGap = 8.0;
constexpr double kItemGap = 4.0;
constexpr double kHeadingGapAbove = 14.0;
constexpr double kHeadingGapBelow = 6.0;
// A heading needs room for this much of what follows it on its page.
constexpr double kHeadingKeep = 48.0;

const char kBodyFont[] = "Sans 11";
const char kHeadingFont[] = "Sans Bold 16";
const char kTitleFont[] = "Sans Bold 26";
const char kSubtitleFont[] = "Sans Italic 13";
const char kFooterFont[] = "Sans 8.5";

struct Block {
  enum Kind { TITLE, SUBTITLE, HEADING, ITEM, PARAGRAPH };
  Kind kind;
  std::string text;
};

// Blocks of the source, in order; false when it cannot be read.
bool ReadSource(const char* path, std::vector<Block>* blocks) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  bool open = false;  // a paragraph or an item takes the next line
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) {
      open = false;
    } else if (line.compare(0, 3, "## ") == 0) {
      blocks->push_back({Block::HEADING, line.substr(3)});
      open = false;
    } else if (line.compare(0, 2, "# ") == 0) {
      blocks->push_back({Block::TITLE, line.substr(2)});
      open = false;
    } else if (line.compare(0, 2, "% ") == 0) {
      blocks->push_back({Block::SUBTITLE, line.substr(2)});
      open = false;
    } else if (line.compare(0, 2, "- ") == 0) {
      blocks->push_back({Block::ITEM, line.substr(2)});
      open = true;
    } else if (open) {
      blocks->back().text += " " + line.substr(line.find_first_not_of(" \t"));
    } else {
      blocks->push_back({Block::PARAGRAPH, line});
      open = true;
    }
  }
  return true;
}

class Writer {
 public:
  // Font sizes are in points, and so is the page: one point a unit.
  explicit Writer(cairo_surface_t* surface)
      : surface_(surface), cr_(cairo_create(surface)), context_(pango_cairo_create_context(cr_)) {
    pango_cairo_context_set_resolution(context_, 72.0);
  }
  ~Writer() {
    g_object_unref(context_);
    cairo_destroy(cr_);
  }

  void Write(const std::vector<Block>& blocks) {
    StartPage();
    for (size_t i = 0; i < blocks.size(); ++i) {
      const Block& block = blocks[i];
      switch (block.kind) {
        case Block::TITLE:
          Place(block.text, kTitleFont, 0.0, 0.12, 0.2, 0.35, 4.0);
          break;
        case Block::SUBTITLE:
          Place(block.text, kSubtitleFont, 0.0, 0.35, 0.35, 0.35, 6.0);
          Rule();
          break;
        case Block::HEADING: {
          PangoLayout* layout = Layout(block.text, kHeadingFont, kTextWidth);
          const double height = Height(layout);
          if (y_ + kHeadingGapAbove + height + kHeadingKeep > kBottom) NextPage();
          if (y_ > kMargin) y_ += kHeadingGapAbove;
          const std::string target = "page=" + std::to_string(page_) + " pos=[" +
                                     std::to_string(kMargin) + " " + std::to_string(y_) + "]";
          cairo_pdf_surface_add_outline(surface_, CAIRO_PDF_OUTLINE_ROOT, block.text.c_str(),
                                        target.c_str(), CAIRO_PDF_OUTLINE_FLAG_OPEN);
          Draw(layout, kMargin, 0.12, 0.2, 0.35);
          y_ += height + kHeadingGapBelow;
          g_object_unref(layout);
          break;
        }
        case Block::ITEM: {
          PangoLayout* layout = Layout(block.text, kBodyFont, kTextWidth - kItemIndent);
          const double height = Height(layout);
          if (y_ + height > kBottom) NextPage();
          PangoLayout* bullet = Layout("\u2022", kBodyFont, kItemIndent);
          Draw(bullet, kMargin + 4.0, 0.12, 0.2, 0.35);
          g_object_unref(bullet);
          Draw(layout, kMargin + kItemIndent, 0.1, 0.1, 0.1);
          y_ += height + kItemGap;
          // The list ends with a paragraph's room under it.
          if (i + 1 == blocks.size() || blocks[i + 1].kind != Block::ITEM)
            y_ += kParagraphGap - kItemGap;
          g_object_unref(layout);
          break;
        }
        case Block::PARAGRAPH:
          Place(block.text, kBodyFont, 0.0, 0.1, 0.1, 0.1, kParagraphGap);
          break;
      }
    }
    Footer();
    cairo_show_page(cr_);
  }

  int Pages() const { return page_; }

 private:
  PangoLayout* Layout(const std::string& text, const char* font, double width) {
    PangoLayout* layout = pango_layout_new(context_);
    PangoFontDescription* description = pango_font_description_from_string(font);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_spacing(layout, static_cast<int>(kLineSpacing * PANGO_SCALE));
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
  }

  static double Height(PangoLayout* layout) {
    int width = 0, height = 0;
    pango_layout_get_size(layout, &width, &height);
    return static_cast<double>(height) / PANGO_SCALE;
  }

  void Draw(PangoLayout* layout, double x, double r, double g, double b) {
    cairo_set_source_rgb(cr_, r, g, b);
    cairo_move_to(cr_, x, y_);
    pango_cairo_show_layout(cr_, layout);
  }

  // A block of text across the page, on a new page when it does not fit.
  void Place(const std::string& text, const char* font, double indent, double r, double g, double b,
             double gap) {
    PangoLayout* layout = Layout(text, font, kTextWidth - indent);
    const double height = Height(layout);
    if (y_ + height > kBottom) NextPage();
    Draw(layout, kMargin + indent, r, g, b);
    y_ += height + gap;
    g_object_unref(layout);
  }

  void Rule() {
    cairo_set_source_rgb(cr_, 0.12, 0.2, 0.35);
    cairo_set_line_width(cr_, 1.0);
    cairo_move_to(cr_, kMargin, y_ + 4.0);
    cairo_line_to(cr_, kPageWidth - kMargin, y_ + 4.0);
    cairo_stroke(cr_);
    y_ += 14.0;
  }

  void Footer() {
    PangoLayout* layout = Layout(std::to_string(page_), kFooterFont, kTextWidth);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    const double keep = y_;
    y_ = kPageHeight - kFooterRise;
    Draw(layout, kMargin, 0.4, 0.4, 0.4);
    y_ = keep;
    g_object_unref(layout);
  }

  void StartPage() {
    ++page_;
    y_ = kMargin;
  }

  void NextPage() {
    Footer();
    cairo_show_page(cr_);
    StartPage();
  }

  cairo_surface_t* surface_;
  cairo_t* cr_;
  PangoContext* context_;
  int page_ = 0;
  double y_ = kMargin;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: manualgen <source.txt> <output>\n");
    return 2;
  }
  std::vector<Block> blocks;
  if (!ReadSource(argv[1], &blocks) || blocks.empty()) {
    std::fprintf(stderr, "manualgen: cannot read the manual from %s\n", argv[1]);
    return 1;
  }
  const std::string output = argv[2];
  const std::string partial = output + ".part";
  cairo_surface_t* surface = cairo_pdf_surface_create(partial.c_str(), kPageWidth, kPageHeight);
  std::string title;
  for (const Block& block : blocks)
    if (block.kind == Block::TITLE && title.empty()) title = block.text;
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, "The Velmorant 3 team");
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "manualgen");
  int pages = 0;
  {
    Writer writer(surface);
    writer.Write(blocks);
    pages = writer.Pages();
  }
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "manualgen: cannot write %s: %s\n", partial.c_str(),
                 cairo_status_to_string(status));
    std::remove(partial.c_str());
    return 1;
  }
  if (std::rename(partial.c_str(), output.c_str()) != 0) {
    std::fprintf(stderr, "manualgen: cannot move the manual to %s\n", output.c_str());
    std::remove(partial.c_str());
    return 1;
  }
  std::printf("manualgen: %d pages in %s\n", pages, output.c_str());
  return 0;
}
