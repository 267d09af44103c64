/*
 * Draws each button picture at run time from a small built-in letter set. A caption is looked up
 * by resource id in a fixed table, measured in glyph columns, centred on the surface, and drawn
 * letter by letter in 2 × 2 pixel blocks inside a one-pixel frame. Letters without a glyph are
 * skipped both when measuring and when drawing, so the centring matches what is drawn.
 */
#include "resources/button_pictures.h"

#include <array>
#include <cstring>
#include <string_view>

namespace resources {
namespace {

// A glyph of the small letter set: seven rows of up to five columns, '#' for ink.
struct Glyph {
  char letter;
  std::array<const char*, 7> rows;
};

// Glyphs differ in width ('i' is one column, ' ' two, 'x' five). The width is read from row 0
// while drawGlyph walks each row to its own end, so every row of a glyph should be as long as its
// first.
constexpr std::array glyphs{
    Glyph{'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    Glyph{'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    Glyph{'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    Glyph{'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    Glyph{'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    Glyph{'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    Glyph{'a', {"    ", "    ", " ## ", "   #", " ###", "#  #", " ###"}},
    Glyph{'c', {"    ", "    ", " ###", "#   ", "#   ", "#   ", " ###"}},
    Glyph{'e', {"    ", "    ", " ## ", "#  #", "####", "#   ", " ###"}},
    Glyph{'i', {"#", " ", "#", "#", "#", "#", "#"}},
    Glyph{'l', {"#", "#", "#", "#", "#", "#", "#"}},
    Glyph{'n', {"    ", "    ", "### ", "#  #", "#  #", "#  #", "#  #"}},
    Glyph{'r', {"   ", "   ", "# #", "## ", "#  ", "#  ", "#  "}},
    Glyph{'s', {"    ", "    ", " ###", "#   ", " ## ", "   #", "### "}},
    Glyph{'t', {" # ", " # ", "###", " # ", " # ", " # ", "  #"}},
    Glyph{'x', {"     ", "     ", "#   #", " # # ", "  #  ", " # # ", "#   #"}},
    Glyph{' ', {"  ", "  ", "  ", "  ", "  ", "  ", "  "}},
};

constexpr int kScale = 2;      // each glyph pixel is a 2 x 2 block
constexpr int kLetterGap = 1;  // glyph columns between letters
constexpr int kGlyphRows = 7;

// This is a linear scan of the table that returns null for any letter outside the set.
const Glyph* findGlyph(char letter) {
  for (const Glyph& g : glyphs) {
    if (g.letter == letter) return &g;
  }
  return nullptr;
}

int glyphWidth(const Glyph& g) {
  return static_cast<int>(std::strlen(g.rows[0]));
}

// Width of a caption in glyph columns.
int captionColumns(std::string_view caption) {
  int columns = 0;
  for (char letter : caption) {
    if (const Glyph* g = findGlyph(letter)) columns += glyphWidth(*g) + kLetterGap;
  }
  // The gap after the last letter is dropped. "Exit" is (5+1)+(5+1)+(1+1)+(3+1) = 18 − 1 = 17
  // columns, or 34 pixels.
  return columns > 0 ? columns - kLetterGap : 0;
}

void drawGlyph(platform::Surface& picture, const Glyph& g, int left, int top) {
  for (int row = 0; row < kGlyphRows; ++row) {
    for (int col = 0; g.rows[row][col] != '\0'; ++col) {
      if (g.rows[row][col] != '#') continue;
      for (int dy = 0; dy < kScale; ++dy) {
        for (int dx = 0; dx < kScale; ++dx) {
          const int x = left + col * kScale + dx;
          const int y = top + row * kScale + dy;
          picture.setPixel(x, y, kButtonInk);
        }
      }
    }
  }
}

platform::Surface makePicture(std::string_view caption) {
  platform::Surface picture(kButtonPictureWidth, kButtonPictureHeight, kButtonGround);
  const int right = picture.width() - 1;
  const int bottom = picture.height() - 1;
  // The four fills ink the top row, bottom row, left column and right column, giving the one-pixel
  // frame.
  picture.fill(platform::Rect{0, 0, right + 1, 1}, kButtonInk);
  picture.fill(platform::Rect{0, bottom, right + 1, bottom + 1}, kButtonInk);
  picture.fill(platform::Rect{0, 0, 1, bottom + 1}, kButtonInk);
  picture.fill(platform::Rect{right, 0, right + 1, bottom + 1}, kButtonInk);
  // For "Exit", x = (144 − 34) / 2 = 55 and top = (32 − 14) / 2 = 9.
  int x = (picture.width() - captionColumns(caption) * kScale) / 2;
  const int top = (picture.height() - kGlyphRows * kScale) / 2;
  for (char letter : caption) {
    const Glyph* g = findGlyph(letter);
    if (g == nullptr) continue;
    drawGlyph(picture, *g, x, top);
    // Each step advances by the glyph plus one gap column, both scaled, which matches the measure
    // used for centring.
    x += (glyphWidth(*g) + kLetterGap) * kScale;
  }
  return picture;
}

struct PictureResource {
  std::uint16_t id;
  const char* caption;
};

// Lookups take the first matching id, so each id should appear once.
constexpr std::array<PictureResource, 5> pictureResources{{
    {IDB_BITMAP1, "Next"},
    {ButtonExit, "Exit"},
    {ButtonStart, "Restart"},
    {IDB_BITMAP4, "Unselect All"},
    {IDB_BITMAP5, "Select All"},
}};

// The id list is built at compile time in table order, so buttonPictureIds yields 101, 102, 103,
// 108, 109.
constexpr auto pictureIds = [] {
  std::array<std::uint16_t, pictureResources.size()> ids{};
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = pictureResources[i].id;
  return ids;
}();

}  // namespace

const char* buttonPictureCaption(int id) {
  for (const PictureResource& r : pictureResources) {
    if (r.id == id) return r.caption;
  }
  return nullptr;
}

// A new surface is drawn on every call, and an id missing from the table gives no picture.
std::optional<platform::Surface> buttonPicture(int id) {
  const char* caption = buttonPictureCaption(id);
  if (caption == nullptr) return std::nullopt;
  return makePicture(caption);
}

std::span<const std::uint16_t> buttonPictureIds() {
  return pictureIds;
}

}  // namespace resources
