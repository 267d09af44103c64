#include "snapshot/pcx_file.h"

#include <vector>

#include "snapshot/allocated_bytes.h"
#include "snapshot/pcx_format.h"
#include "snapshot/replacing_file.h"
#include "snapshot/writer_messages.h"

namespace snapshot {

namespace {

// Each row goes out in one write as soon as it is coded.
bool writePcxRows(ReplacingFile& file, const CapturedPicture& capture, const PcxRowBuffers& buffers,
                  platform::Window* owner) {
  std::vector<std::uint8_t> codes;
  // A row codes to at most two bytes per packed byte (a lone byte of 0xC0 or above).
  codes.reserve(2 * buffers.packed.size());
  for (int y = 0; y < capture.height(); ++y) {
    codes.clear();
    encodePcxPictureRow(capture.pixels, y, capture.background, buffers, codes);
    if (!file.write(codes)) return failFile(file, owner, "ERROR while writing PCX codes!", kAboutPcx);
  }
  return true;
}

}  // namespace

int savePcxFile(platform::Window* owner, const std::string& fileName, const CapturedPicture& capture,
                FileLayer& files) {
  // A picture without pixels, or too large for the header's 16-bit fields, has no header to write.
  if (!pcxCanHold(capture.width(), capture.height())) {
    showWriterMessage(owner, "ERROR while writing PCXHEADER!", kAboutPcx);
    return 0;
  }
  const auto header = encodePcxHeader(capture.width(), capture.height(), capture.background);
  const std::size_t bytesPerLine = static_cast<std::size_t>(pcxBytesPerLine(capture.width()));
  AllocatedBytes flags(8 * bytesPerLine);
  if (!flags.valid()) {
    showWriterMessage(owner, "Нет памяти для буфера строки!", kAboutPcx);
    return 0;
  }
  AllocatedBytes packed(bytesPerLine);
  if (!packed.valid()) {
    showWriterMessage(owner, "Нет памяти для кодов строки!", kAboutPcx);
    return 0;
  }
  ReplacingFile file(files, fileName);
  if (!createReplacingFile(file, owner, kAboutPcx)) return 0;
  if (!file.write(header)) {
    failFile(file, owner, "ERROR while writing PCXHEADER!", kAboutPcx);
    return 0;
  }
  if (!writePcxRows(file, capture, PcxRowBuffers{flags.bytes(), packed.bytes()}, owner)) return 0;
  return finishReplacingFile(file, owner, kAboutPcx) ? 1 : 0;
}

}  // namespace snapshot
