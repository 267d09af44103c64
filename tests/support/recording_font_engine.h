// The fixed-metric font engine that also keeps every text it was asked to draw, in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/fixed_font_engine.h"
#include "platform/font.h"

namespace testing_support {

class RecordingFontEngine final : public platform::FontEngine {
 public:
  platform::TextMetrics metrics(const platform::Font& font) override { return fixed_.metrics(font); }
  platform::Size extent(const platform::Font& font, std::string_view text) override {
    return fixed_.extent(font, text);
  }
  platform::GlyphMask render(const platform::Font& font, std::string_view text) override {
    texts.emplace_back(text);
    return fixed_.render(font, text);
  }
  std::vector<std::string> texts;

 private:
  platform::FixedFontEngine fixed_;
};

}  // namespace testing_support
