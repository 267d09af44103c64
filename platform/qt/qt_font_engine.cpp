#include "platform/qt/qt_font_engine.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <tuple>

#include "platform/qt/qt_text.h"
#include "platform/qt/symbol_encoding.h"

namespace platform::qt {
namespace {

QFont makeFont(const std::string& family, int pixelSize, int weight) {
  QFont font(QString::fromStdString(family));
  font.setPixelSize(std::max(1, pixelSize));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
  font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoAntialias | QFont::PreferMatch));
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setKerning(false);
  return font;
}

// The largest pixel size whose ascent and descent fit the cell height.
int fittingPixelSize(const std::string& family, int height, int weight) {
  for (int size = height; size > 1; --size) {
    const QFontMetrics fm(makeFont(family, size, weight));
    if (fm.ascent() + fm.descent() <= height) return size;
  }
  return 1;
}

// The URW symbol font comes in two builds: the Type 1 one holds the Greek letters at their Unicode code
// points, the OpenType one at the Latin ones. The texts are rewritten to Unicode Greek, so the build that
// has epsilon there is taken; the family alone would let the toolkit pick either.
std::string symbolHostFamily() {
  static const std::string chosen = [] {
    for (const char* candidate :
         {"Standard Symbols PS [urw]", "Standard Symbols PS [URW ]", "Standard Symbols PS"}) {
      const QFont font = makeFont(candidate, 23, kWeightNormal);
      if (QFontInfo(font).exactMatch() && QFontMetrics(font).inFontUcs4(U'ε')) return std::string(candidate);
    }
    return std::string("Standard Symbols PS");
  }();
  return chosen;
}

// The text as the host font shapes it: the symbol family spells its Greek letters with Latin ones.
QString hostText(const Font& font, std::string_view text) {
  if (font.family == "Symbol") return toolkitText(symbolEncodedText(text));
  return toolkitText(text);
}

// Room left and right of a text line for glyphs that overhang their advance.
constexpr int kOverhang = 4;

}  // namespace

std::string hostFamily(const std::string& family) {
  if (family.empty()) return kWindowFontFamily;
  if (family == "Symbol") return symbolHostFamily();
  return family;
}

const QtFontEngine::Entry& QtFontEngine::entry(const Font& font) {
  const int height = font.height > 0 ? font.height : kWindowFontHeight;
  const std::string family = hostFamily(font.family);
  const auto key = std::make_tuple(family, height, font.weight);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;

  const int size = fittingPixelSize(family, height, font.weight);
  Entry e;
  e.font = makeFont(family, size, font.weight);
  const QFontMetrics fm(e.font);
  e.metrics.height = height;
  e.metrics.descent = std::min(fm.descent(), height);
  e.metrics.ascent = height - e.metrics.descent;
  e.metrics.internalLeading = std::max(0, height - size);
  e.metrics.externalLeading = 0;
  e.metrics.aveCharWidth = fm.averageCharWidth();
  e.metrics.maxCharWidth = fm.maxWidth();
  e.metrics.weight = font.weight;
  return cache_.emplace(key, e).first->second;
}

TextMetrics QtFontEngine::metrics(const Font& font) {
  return entry(font).metrics;
}

Size QtFontEngine::extent(const Font& font, std::string_view text) {
  const Entry& e = entry(font);
  return Size{QFontMetrics(e.font).horizontalAdvance(hostText(font, text)), e.metrics.height};
}

GlyphMask QtFontEngine::render(const Font& font, std::string_view text) {
  const Entry& e = entry(font);
  const QString line = hostText(font, text);
  GlyphMask mask;
  mask.originX = -kOverhang;
  mask.width = QFontMetrics(e.font).horizontalAdvance(line) + 2 * kOverhang;
  mask.height = e.metrics.height;
  mask.ink.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);
  if (text.empty()) return mask;

  QImage image(mask.width, mask.height, QImage::Format_RGB32);
  image.setDevicePixelRatio(1.0);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(e.font);
    painter.setPen(Qt::white);
    painter.drawText(kOverhang, e.metrics.ascent, line);
  }
  for (int y = 0; y < mask.height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < mask.width; ++x) {
      if (qGray(row[x]) >= 128) mask.ink[static_cast<std::size_t>(y) * mask.width + x] = 1;
    }
  }
  return mask;
}

QFont QtFontEngine::toolkitFont(const Font& font) {
  return entry(font).font;
}

}  // namespace platform::qt
