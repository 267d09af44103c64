/*
 * Turns a captured picture into a bitmap file on disk. createBitmapInfo derives the information
 * header from the capture and lays it into a separately allocated record. saveBitmapFile builds
 * the whole file in one zero-filled block, opens a replacing file, writes the block in three parts
 * and finishes the file. Each failing step shows its own message under the bitmap caption and
 * returns early, and the AllocatedBytes blocks free themselves on every path.
 */
#include "snapshot/bitmap_file.h"

#include "snapshot/replacing_file.h"
#include "snapshot/writer_messages.h"

namespace snapshot {

namespace {

// The file goes out in the three writes its header, information record and pixels each have a message
// for.
struct BitmapWrite {
  std::size_t offset;
  std::size_t size;
  const char* failure;
};

bool writeBitmapParts(ReplacingFile& file, std::span<const std::uint8_t> block, const BitmapInfo& info,
                      platform::Window* owner) {
  // The parts are contiguous in the block: the record starts right after the file header, and the
  // pixels start right after the record.
  const std::size_t pixels = static_cast<std::size_t>(bitmapPixelOffset(info.header));
  const BitmapWrite writes[] = {
      {0, kBitmapFileHeaderSize, "ERROR while writing BITMAPFILEHEADER!"},
      {kBitmapFileHeaderSize, bitmapInfoRecordSize(info.header), "ERROR while writing BITMAPINFOHEADER!"},
      {pixels, info.header.biSizeImage, "ERROR while writing bitmap bits!"},
  };
  for (const BitmapWrite& write : writes) {
    if (!file.write(block.subspan(write.offset, write.size))) {
      // The first failed write ends the loop, so the later parts are not attempted.
      return failFile(file, owner, write.failure, kAboutBitmap);
    }
  }
  return true;
}

}  // namespace

std::optional<BitmapInfo> createBitmapInfo(platform::Window* owner, const CapturedPicture& capture) {
  // An empty client area gives no bitmap to describe, and a bitmap file of no pixels is no valid file.
  if (capture.pixels.isEmpty()) {
    showWriterMessage(owner, "Проблемы при выполнении GetObject", kAboutBitmap);
    return std::nullopt;
  }
  BitmapInfo info;
  info.header = bitmapInfoHeaderOf(capture);
  info.record = AllocatedBytes(bitmapInfoRecordSize(info.header));
  if (!info.record.valid()) {
    showWriterMessage(owner, "Нет памяти для BITMAPINFO", kAboutBitmap);
    return std::nullopt;
  }
  // Only the header bytes are written here. The colour table that follows keeps the zeros the
  // allocation gave it.
  putBitmapInfoHeader(info.header, info.record.bytes().first<kBitmapInfoHeaderSize>());
  return info;
}

int saveBitmapFile(platform::Window* owner, const std::string& fileName, const BitmapInfo& info,
                   const CapturedPicture& capture, FileLayer& files) {
  AllocatedBytes block(static_cast<std::size_t>(bitmapFileSize(info.header)));
  if (!block.valid()) {
    showWriterMessage(owner, "GlobalAlloc ERROR!", kAboutBitmap);
    return 0;
  }
  // The block size and the record size must match the header, otherwise the fill refuses before
  // writing anything.
  if (!fillBitmapFile(info.header, info.record.bytes(), capture.pixels, block.bytes())) {
    showWriterMessage(owner, "GetDIBits ERROR!", kAboutBitmap);
    return 0;
  }
  ReplacingFile file(files, fileName);
  if (!createReplacingFile(file, owner, kAboutBitmap)) return 0;
  if (!writeBitmapParts(file, block.bytes(), info, owner)) return 0;
  return finishReplacingFile(file, owner, kAboutBitmap) ? 1 : 0;
}

}  // namespace snapshot
