// Prints the cursor the X server shows now, wherever the pointer is: "name NAME" for a named cursor, else
// "image WxH+XHOT+YHOT HASH" with a hash of its pixels, so that two readings of one cursor print one line
// and two different cursors two. The end-to-end checks compare these lines; the display is DISPLAY.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// FNV-1a over the pixels' 32 low bits: Xlib hands them over as longs, whose width varies.
std::uint64_t pixelHash(const XFixesCursorImage& image) {
  std::uint64_t hash = 14695981039346656037ull;
  const std::size_t count = std::size_t{image.width} * image.height;
  for (std::size_t i = 0; i < count; ++i) {
    const auto pixel = static_cast<std::uint32_t>(image.pixels[i]);
    for (int shift = 0; shift < 32; shift += 8) {
      hash ^= (pixel >> shift) & 0xFFu;
      hash *= 1099511628211ull;
    }
  }
  return hash;
}

std::string describe(const XFixesCursorImage& image) {
  if (image.name != nullptr && image.name[0] != '\0') return std::string("name ") + image.name;
  char text[96];
  std::snprintf(text, sizeof text, "image %ux%u+%u+%u %016llx", unsigned{image.width}, unsigned{image.height},
                unsigned{image.xhot}, unsigned{image.yhot},
                static_cast<unsigned long long>(pixelHash(image)));
  return text;
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "current_cursor: no X display\n");
    return 2;
  }
  int eventBase = 0;
  int errorBase = 0;
  if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
    std::fprintf(stderr, "current_cursor: the server has no XFIXES extension\n");
    XCloseDisplay(display);
    return 2;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (image == nullptr) {
    std::fprintf(stderr, "current_cursor: the server gave no cursor image\n");
    XCloseDisplay(display);
    return 2;
  }
  std::printf("%s\n", describe(*image).c_str());
  XFree(image);
  XCloseDisplay(display);
  return 0;
}
