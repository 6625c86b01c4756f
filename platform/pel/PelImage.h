#pragma once
// The picture library's decoder: the caller provides the decoder record
// and the frame record; the library reads the picture through an input
// stub (PelIOStub.h) and writes 32-bit pixels (B, G, R, A, alpha
// premultiplied) into the caller's buffer.
#include <cstddef>
#include <cstdint>

#include "pel/PelIOStub.h"

extern "C" {

// At least 88 bytes. The bytes that have no name here are the library's own.
struct PelDecoderRecord {
  std::uint8_t bOpen;  // the caller sets 1 after pelCreateDecoder
  std::uint8_t reserved0[7];
  void* pPrivate;  // the library's state
  std::uint8_t reserved1[28];
  std::int32_t nWidth;   // after pelReadImageInfo
  std::int32_t nHeight;  // after pelReadImageInfo
  std::uint8_t reserved2[20];
  PelIOStub* pStub;  // set by the caller
  std::uint8_t reserved3[4];
  float fDpiScale;  // set by the caller
};
static_assert(offsetof(PelDecoderRecord, nWidth) == 44 && offsetof(PelDecoderRecord, nHeight) == 48);
static_assert(offsetof(PelDecoderRecord, pStub) == 72 && offsetof(PelDecoderRecord, fDpiScale) == 84);
static_assert(sizeof(PelDecoderRecord) >= 88);

// 48 bytes, zero-filled by the caller. A pointer takes 8 bytes here, so the
// fields after the pixel buffer lie 4 bytes further on than on a 32-bit build.
struct PelFrameRecord {
  std::uint8_t reserved0[20];
  std::int32_t nKind;  // after pelReadImageFrame: 1 premultiplied, 2 straight alpha (to be normalised)
  void* pPixels;       // set by the caller
  std::int32_t nStride;
  std::int32_t nBytes;
  std::int32_t nReserved1;
  std::int32_t nReserved2;
};
static_assert(offsetof(PelFrameRecord, nKind) == 20 && offsetof(PelFrameRecord, pPixels) == 24);
static_assert(sizeof(PelFrameRecord) == 48);

// Initialises the record (everything zero).
void pelCreateDecoder(PelDecoderRecord* record);
// Reads the stream of the record's stub and its picture's size from its
// header: non-zero when the header gave one; otherwise width and height are
// 0. The library reads raster pictures (PNG, JPEG, GIF, WebP), not SVG.
int pelReadImageInfo(PelDecoderRecord* record);
// Decodes the picture's first frame into the frame's buffer (rows of
// nStride bytes, nBytes in all): non-zero on success; 0 when the picture
// does not decode, its size is not the one read, or the buffer is too small.
int pelReadImageFrame(PelDecoderRecord* record, PelFrameRecord* frame);
// Frees what the library kept; the stub stays the caller's.
void pelDestroyDecoder(PelDecoderRecord* record);

}  // extern "C"
