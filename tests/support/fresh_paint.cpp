/*
 * Checks that what the window shows equals a fresh repaint of the same state. FreshPaintCheck
 * watches the host's paints to keep a per-pixel mask of areas painted over without erasing, which
 * happens only when typeMoreDetails is 1. compareWith has the host paint afresh and compares that
 * picture with the shown screen, or with the surface during an inner paint, through
 * pictureDifference, passing over masked pixels. checkInnerPaints adds sampled comparisons during
 * inner loops. The destructor unhooks both observers.
 */
#include "tests/support/fresh_paint.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testing_support {
namespace {

constexpr std::uint32_t kNearWhite = 0xFAFAFA;  // the panel's erase pen, RGB(250, 250, 250)
constexpr std::uint32_t kWhitePixel = 0xFFFFFF;

// Drops the top byte and reads the erase pen as white, so 0x12FAFAFA and 0xFFFFFF compare equal: a
// panel erased near-white matches one erased white.
std::uint32_t asSeen(std::uint32_t pixel) {
  return (pixel & 0xFFFFFF) == kNearWhite ? kWhitePixel : pixel & 0xFFFFFF;
}

}  // namespace

PictureDifference pictureDifference(const platform::Surface& shown, const platform::Surface& fresh,
                                    const std::vector<bool>& leftOut) {
  PictureDifference d;
  // The mask applies only with one entry per shown pixel; an empty mask, or one from a client area
  // of another size, is ignored whole.
  const bool masked = leftOut.size() == shown.pixels().size();
  // Pictures of different sizes differ everywhere: 800 x 600 against 640 x 480 gives 480000 pixels
  // within [0, 0, 800, 600).
  if (shown.size() != fresh.size()) {
    d.pixels = static_cast<std::int64_t>(std::max(shown.width(), fresh.width())) *
               std::max(shown.height(), fresh.height());
    d.bounds = platform::Rect{0, 0, std::max(shown.width(), fresh.width()),
                              std::max(shown.height(), fresh.height())};
    return d;
  }
  // Bounds start inverted so that the first differing pixel sets all four; they are used only when
  // some pixel differed.
  int left = shown.width(), top = shown.height(), right = 0, bottom = 0;
  for (int y = 0; y < shown.height(); ++y) {
    const std::uint32_t* a = shown.row(y);
    const std::uint32_t* b = fresh.row(y);
    if (std::memcmp(a, b, sizeof(std::uint32_t) * static_cast<std::size_t>(shown.width())) == 0) continue;
    for (int x = 0; x < shown.width(); ++x) {
      if (asSeen(a[x]) == asSeen(b[x]) ||
          (masked && leftOut[static_cast<std::size_t>(y) * shown.width() + x]))
        continue;
      ++d.pixels;
      left = std::min(left, x);
      top = std::min(top, y);
      // Right and bottom are exclusive: a lone difference at (3, 5) gives [3, 5, 4, 6).
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  if (d.pixels != 0) d.bounds = platform::Rect{left, top, right, bottom};
  return d;
}

std::string describe(const PictureDifference& difference) {
  // An empty text means no difference; callers test for it.
  if (difference.isEmpty()) return "";
  char text[128];
  std::snprintf(text, sizeof text, "%lld pixels differ within [%d, %d, %d, %d)",
                static_cast<long long>(difference.pixels), difference.bounds.left, difference.bounds.top,
                difference.bounds.right, difference.bounds.bottom);
  return text;
}

FreshPaintCheck::FreshPaintCheck(platform::ScriptedHost& host, const app::Shell& shell)
    : host_(host), shell_(shell) {
  host_.observePaints([this](const platform::Region& updated, const platform::Region& erased) {
    notePaint(updated, erased);
  });
}

FreshPaintCheck::~FreshPaintCheck() {
  host_.observePaints(nullptr);
  host_.observeInnerPaints(nullptr);
}

void FreshPaintCheck::checkInnerPaints(std::uint64_t every) {
  // An `every` of 0 is raised to 1, so each inner paint is compared.
  innerEvery_ = std::max<std::uint64_t>(every, 1);
  host_.observeInnerPaints([this](const std::string& loop) { compareInnerPaint(loop); });
}

void FreshPaintCheck::compareInnerPaint(const std::string& loop) {
  // With `every` 3, the 1st, 4th and 7th inner paints are compared (seen counts 0, 3, 6).
  if (innerSeen_++ % innerEvery_ != 0) return;
  // A paint that is itself under way (a box its painter opened) leaves nothing to compare yet.
  const std::optional<std::string> text = compareWith(host_.surface(), innerDifference_.empty());
  // No fresh picture from the host: the call is not counted as compared.
  if (!text) return;
  ++innerCompared_;
  // Only the first differing inner paint is kept, prefixed with its loop, and only its pictures
  // are dumped.
  if (!text->empty() && innerDifference_.empty()) innerDifference_ = loop + ": " + *text;
}

void FreshPaintCheck::notePaint(const platform::Region& updated, const platform::Region& erased) {
  const platform::Rect client = host_.clientRect();
  const std::size_t size = static_cast<std::size_t>(client.width()) * client.height();
  // The mask is cleared whenever it is resized.
  if (drawnOver_.size() != size) drawnOver_.assign(size, false);  // a new size: a whole erased paint
  const bool drawsOver = shell_.settings.view.typeMoreDetails == 1;
  auto mark = [&](const platform::Rect& r, bool value) {
    const platform::Rect inside = platform::intersection(r, client);
    for (int y = inside.top; y < inside.bottom; ++y) {
      const auto row = drawnOver_.begin() + static_cast<std::ptrdiff_t>(y) * client.width();
      std::fill(row + inside.left, row + inside.right, value);
    }
  };
  // Erased areas are cleared first: there the screen shows only the new picture, so those pixels
  // must match.
  for (const platform::Rect& r : erased.rects()) mark(r, false);
  if (!drawsOver) return;
  // What the paint updates without erasing keeps the old picture under the new one.
  for (const platform::Rect& r : updated.rects()) {
    const platform::Rect inside = platform::intersection(r, client);
    for (int y = inside.top; y < inside.bottom; ++y)
      for (int x = inside.left; x < inside.right; ++x) {
        // Updated but not erased: marked, so the comparison passes it over.
        if (!erased.contains(x, y)) drawnOver_[static_cast<std::size_t>(y) * client.width() + x] = true;
      }
  }
}

namespace {

// VELMARIC_FRESH_PAINT_DUMP=<folder> keeps the two pictures of a failed comparison there, as PPM files.
void dump(const platform::Surface& picture, const char* name) {
  const char* folder = std::getenv("VELMARIC_FRESH_PAINT_DUMP");
  if (folder == nullptr || *folder == '\0') return;
  const std::string path = std::string(folder) + "/" + name + ".ppm";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  std::fprintf(file, "P6\n%d %d\n255\n", picture.width(), picture.height());
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const std::uint32_t p = picture.row(y)[x];
      // The top byte is dropped; bits 16-23, 8-15 and 0-7 go out as red, green and blue, in the P6
      // order.
      const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                    static_cast<unsigned char>(p)};
      std::fwrite(rgb, 1, 3, file);
    }
  std::fclose(file);
}

}  // namespace

std::string FreshPaintCheck::difference() {
  // Both no difference and no fresh picture give "", but only a real comparison counts.
  const std::optional<std::string> text = compareWith(host_.screen(), true);
  if (!text) return "";
  ++compared_;
  return *text;
}

std::optional<std::string> FreshPaintCheck::compareWith(const platform::Surface& shown, bool keepPictures) {
  const std::optional<platform::Surface> fresh = host_.paintAfresh();
  if (!fresh) return std::nullopt;
  // The drawn-over mask is passed as the pixels to leave out.
  std::string text = describe(pictureDifference(shown, *fresh, drawnOver_));
  if (!text.empty() && keepPictures) {
    dump(shown, "screen");
    dump(*fresh, "fresh");
  }
  return text;
}

}  // namespace testing_support
