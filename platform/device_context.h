// Drawing on a surface with a graphics state: pen, brush, text and background colours, background mode,
// font and current position.
//
// Every select/set call returns what it replaced, so a painter puts the old object back when it is done.
// Drawing is clipped silently to the surface and to the clip region (the update region of a paint).
// Rectangles exclude their right and bottom edges; a line excludes its end point.
#pragma once

#include <optional>
#include <string_view>

#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/surface.h"

namespace platform {

// A solid one-pixel pen, or no pen at all.
struct Pen {
  bool visible = true;
  Color color = kBlack;

  static Pen solid(Color color) { return Pen{true, color}; }
  static Pen none() { return Pen{false, kBlack}; }
  friend bool operator==(const Pen&, const Pen&) = default;
};

// A solid brush, or a hollow one that fills nothing.
struct Brush {
  bool hollow = false;
  Color color = kWhite;

  static Brush solid(Color color) { return Brush{false, color}; }
  static Brush none() { return Brush{true, kWhite}; }
  friend bool operator==(const Brush&, const Brush&) = default;
};

enum class BackgroundMode { kOpaque, kTransparent };

class DeviceContext {
 public:
  // A context with the paint defaults: black pen, white brush, black text on an opaque white background,
  // the window font, current position (0, 0). The clip is cut down to the surface.
  DeviceContext(Surface& surface, FontEngine& fonts, const Region& clip);
  // The same with the whole surface as its clip.
  DeviceContext(Surface& surface, FontEngine& fonts);

  Pen selectPen(const Pen& pen);
  Brush selectBrush(const Brush& brush);
  Font selectFont(const Font& font);
  Color setTextColor(Color color);
  Color setBackgroundColor(Color color);
  BackgroundMode setBackgroundMode(BackgroundMode mode);

  const Pen& pen() const { return pen_; }
  const Brush& brush() const { return brush_; }
  const Font& font() const { return font_; }
  Color textColor() const { return textColor_; }
  Color backgroundColor() const { return backgroundColor_; }
  BackgroundMode backgroundMode() const { return backgroundMode_; }
  Point currentPosition() const { return position_; }
  const Region& clip() const { return clip_; }
  // Cuts the clip down to its part inside the rectangle (Region::clippedTo); returns the clip it had, for
  // selectClip to put back.
  Region intersectClip(const Rect& rect);
  void selectClip(const Region& clip);

  // Moves the current position and returns the old one.
  Point moveTo(Point point);
  // Draws with the pen from the current position up to, not including, the end point; then moves there.
  void lineTo(Point point);
  // Outline with the pen on the outermost pixels of [left, right) × [top, bottom), filled with the brush.
  // Without a pen the fill covers [left, right - 1) × [top, bottom - 1).
  void rectangle(const Rect& rect);
  // The ellipse inscribed in [left, right) × [top, bottom): outline with the pen, filled with the brush.
  void ellipse(const Rect& rect);
  // Fills [left, right) × [top, bottom) with a brush of its own; the selected brush is not touched.
  void fillRect(const Rect& rect, const Brush& brush);
  // Returns the colour set (the surface keeps 24-bit colours exactly).
  Color setPixel(Point point, Color color);
  // The pixel's colour, or none outside the surface or the clip.
  std::optional<Color> getPixel(Point point) const;

  // Text with the top-left of its cell at the point. In opaque mode the cell (extent × metrics height) is
  // first filled with the background colour. The current position does not move.
  void textOut(Point point, std::string_view text);
  Size textExtent(std::string_view text);
  TextMetrics textMetrics();

  // Copies size pixels from source at sourceOrigin to destination unchanged; parts outside either
  // surface are skipped.
  void bitBlt(Point destination, Size size, const Surface& source, Point sourceOrigin);

  Surface& surface() { return *surface_; }
  FontEngine& fontEngine() { return *fonts_; }

 private:
  void plot(int x, int y, Color color);
  void fillSpan(int y, int left, int right, Color color);

  Surface* surface_;
  FontEngine* fonts_;
  Region clip_;
  Pen pen_;
  Brush brush_;
  Font font_;
  Color textColor_ = kBlack;
  Color backgroundColor_ = kWhite;
  BackgroundMode backgroundMode_ = BackgroundMode::kOpaque;
  Point position_;
};

}  // namespace platform
