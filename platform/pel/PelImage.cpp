/*
 * Serves a C decoder interface on top of the framework's picture code. pelReadImageInfo pulls the
 * whole stream into a private state hung on the caller's record and takes the size from the
 * header; pelReadImageFrame later decodes those kept bytes and copies the rows into the caller's
 * buffer. The calls therefore go create, info, frame, destroy, and a frame read without a
 * successful info read returns 0.
 */
#include "pel/PelImage.h"

#include <cairo.h>

#include <cstring>
#include <new>
#include <string>

#include "pw/PwPictures.h"
#include "pw/Resources.h"

namespace {

struct PelState {
  std::string bytes;  // the whole stream
  lx::plat::PictureHeader header;
};

PelState* StateOf(PelDecoderRecord* record) { return record ? static_cast<PelState*>(record->pPrivate) : nullptr; }

}  // namespace

extern "C" {

// Zeroes pPrivate without freeing it, so it belongs on a fresh record, before the caller sets
// bOpen and pStub.
void pelCreateDecoder(PelDecoderRecord* record) {
  if (record) std::memset(record, 0, sizeof(*record));
}

int pelReadImageInfo(PelDecoderRecord* record) {
  if (!record) return 0;
  record->nWidth = record->nHeight = 0;
  PelState* state = StateOf(record);
  if (!state) {
    state = new (std::nothrow) PelState();
    if (!state) return 0;
    record->pPrivate = state;
  }
  state->bytes.clear();
  state->header = {};
  if (!lx::plat::ReadWholePelStream(record->pStub, &state->bytes)) return 0;
  state->header = lx::plat::ParsePictureHeader(state->bytes);
  // Raster pictures only: a drawing has no size of its own to decode at.
  if (!state->header.bOk || state->header.format == lx::plat::PictureFormat::Svg) {
    state->header = {};
    return 0;
  }
  record->nWidth = state->header.cx;
  record->nHeight = state->header.cy;
  return 1;
}

int pelReadImageFrame(PelDecoderRecord* record, PelFrameRecord* frame) {
  PelState* state = StateOf(record);
  if (!state || !frame || !frame->pPixels || !state->header.bOk) return 0;
  const int cx = state->header.cx, cy = state->header.cy;
  // A 10 x 5 picture with a stride of 48 needs 240 bytes; the product is taken in 64 bits.
  if (frame->nStride < cx * 4 || std::int64_t(frame->nBytes) < std::int64_t(frame->nStride) * cy) return 0;
  // The framework's own decoders: the same pixels as every other picture.
  const lx::plat::PwPictureRef picture = lx::plat::PwDecodePicture(state->bytes, 0, 0, nullptr);
  // The caller sized its buffer from the header, so a decode of another size must not reach the
  // copy.
  if (!picture || picture->Empty() || picture->Width() != cx || picture->Height() != cy) return 0;
  cairo_surface_t* s = picture->FrameAt(0).surface;
  cairo_surface_flush(s);
  const unsigned char* src = cairo_image_surface_get_data(s);
  const int srcStride = cairo_image_surface_get_stride(s);
  if (!src || cairo_image_surface_get_width(s) != cx || cairo_image_surface_get_height(s) != cy) return 0;
  auto* dst = static_cast<unsigned char*>(frame->pPixels);
  for (int y = 0; y < cy; ++y)
    std::memcpy(dst + std::size_t(y) * std::size_t(frame->nStride), src + std::size_t(y) * std::size_t(srcStride),
                std::size_t(cx) * 4);
  frame->nKind = 1;
  return 1;
}

void pelDestroyDecoder(PelDecoderRecord* record) {
  if (!record) return;
  delete StateOf(record);
  record->pPrivate = nullptr;
}

}  // extern "C"
