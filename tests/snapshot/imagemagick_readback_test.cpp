// An independent decoder reads the written files back: ImageMagick, when it is installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "snapshot/bitmap_file.h"
#include "snapshot/pcx_file.h"
#include "tests/snapshot/snapshot_test_files.h"
#include "tests/support/message_recorder.h"

namespace {

using platform::rgb;
using snapshot_testing::Bytes;

// identify comes only with ImageMagick itself, so it tells a real installation from a lone convert.
bool haveImageMagick() {
  return std::system("identify -version >/dev/null 2>&1 && command -v convert >/dev/null 2>&1") == 0;
}

// The decoded picture as 8-bit red, green, blue triples, top row first; empty when decoding fails.
Bytes decodeToRgb(const std::string& file, const std::string& raw) {
  const std::string command = "convert '" + file + "' -depth 8 'rgb:" + raw + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return {};
  return snapshot_testing::readFile(raw);
}

// Every pixel a colour of its own, except a few of the background, so that an order, a channel or a row
// out of place shows.
snapshot::CapturedPicture pattern(platform::Color background) {
  snapshot::CapturedPicture picture;
  picture.background = background;
  picture.pixels = platform::Surface(13, 7);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 13; ++x) {
      const bool keep = (x + 2 * y) % 5 == 0;
      picture.pixels.setPixel(x, y, keep ? background : rgb(x * 19, y * 37, (x * y * 11) % 256));
    }
  }
  return picture;
}

Bytes expectedRgb(const snapshot::CapturedPicture& picture) {
  Bytes rgbBytes;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const platform::Color c = picture.pixels.pixel(x, y);
      rgbBytes.insert(rgbBytes.end(), {c.red, c.green, c.blue});
    }
  }
  return rgbBytes;
}

// Decoders disagree on the colours they show for the two values of a one-bit file (ImageMagick ignores
// the palette and shows set bits black), so the two-colour file is held to what it stores: one decoded
// colour exactly at the background pixels, another everywhere else. Returns the pixels that break it.
std::vector<std::string> twoColourMismatches(const snapshot::CapturedPicture& picture, const Bytes& decoded) {
  if (decoded.size() != 3u * picture.width() * picture.height())
    return {"decoded size " + std::to_string(decoded.size())};
  const auto decodedAt = [&](std::size_t i) {
    return rgb(decoded[3 * i], decoded[3 * i + 1], decoded[3 * i + 2]);
  };
  std::optional<platform::Color> backgroundShown;
  std::optional<platform::Color> otherShown;
  std::vector<std::string> mismatches;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const platform::Color shown = decodedAt(static_cast<std::size_t>(y * picture.width() + x));
      std::optional<platform::Color>& expected =
          picture.pixels.pixel(x, y) == picture.background ? backgroundShown : otherShown;
      if (!expected) expected = shown;
      if (shown != *expected) mismatches.push_back(std::to_string(x) + "," + std::to_string(y));
    }
  }
  if (backgroundShown && otherShown && *backgroundShown == *otherShown)
    mismatches.push_back("one colour for both");
  return mismatches;
}

class ImageMagickReadback : public testing::Test {
 protected:
  void SetUp() override {
    if (!haveImageMagick()) GTEST_SKIP() << "ImageMagick is not installed";
  }
  testing_support::MessageRecorder recorder;
  snapshot_testing::ScratchFolder folder;
};

TEST_F(ImageMagickReadback, BitmapPixelsAreThePicture) {
  const snapshot::CapturedPicture picture = pattern(platform::kWhite);
  const std::optional<snapshot::BitmapInfo> info = snapshot::createBitmapInfo(nullptr, picture);
  ASSERT_TRUE(info.has_value());
  ASSERT_EQ(
      snapshot::saveBitmapFile(nullptr, folder.file("p.bmp"), *info, picture, snapshot::systemFileLayer()),
      1);
  EXPECT_EQ(decodeToRgb(folder.file("p.bmp"), folder.file("p.rgb")), expectedRgb(picture));
  EXPECT_EQ(recorder.texts(), std::vector<std::string>{});
}

TEST_F(ImageMagickReadback, PcxIsBackgroundExactlyWhereThePictureIs) {
  const snapshot::CapturedPicture picture = pattern(rgb(235, 240, 225));
  ASSERT_EQ(snapshot::savePcxFile(nullptr, folder.file("p.pcx"), picture, snapshot::systemFileLayer()), 1);
  EXPECT_EQ(twoColourMismatches(picture, decodeToRgb(folder.file("p.pcx"), folder.file("p.rgb"))),
            std::vector<std::string>{});
  EXPECT_EQ(recorder.texts(), std::vector<std::string>{});
}

}  // namespace
