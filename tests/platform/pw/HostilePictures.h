#pragma once
// Pictures that are valid but cost what their size does not say, made in
// the test: a progressive JPEG of many scans and a PNG of many compressed
// text chunks.
#include <cstdio>
#include <jpeglib.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace pwtest {

// A flat grey progressive JPEG of cx x cy: its DC scan, then one scan of
// every AC coefficient repeated. Each repeat is valid (a first scan at the
// same precision) and costs a pass over every block; a refinement scan
// repeated (bRefine: the decoder warns of each repeat) costs a pass over
// every coefficient.
inline std::string ProgressiveJpeg(int cx, int cy, int nScans, bool bRefine = false) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = JDIMENSION(cx);
  c.image_height = JDIMENSION(cy);
  c.input_components = 1;
  c.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&c);
  static const jpeg_scan_info kScans[] = {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}};
  static const jpeg_scan_info kRefine[] = {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 1}, {1, {0}, 1, 63, 1, 0}};
  c.scan_info = bRefine ? kRefine : kScans;
  c.num_scans = bRefine ? 3 : 2;
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(std::size_t(cx), 128);
  JSAMPROW rows[1] = {row.data()};
  while (c.next_scanline < c.image_height) jpeg_write_scanlines(&c, rows, 1);
  jpeg_finish_compress(&c);
  std::string file(reinterpret_cast<const char*>(out), size);
  std::free(out);
  jpeg_destroy_compress(&c);
  // The AC scan is its table and its data up to the end: FF C4 appears only
  // as a marker, the entropy-coded data stuffs every FF.
  const std::size_t ac = file.rfind("\xFF\xC4");
  const std::string scan = file.substr(ac, file.size() - 2 - ac);
  std::string many = file.substr(0, ac);
  many.reserve(ac + scan.size() * std::size_t(nScans) + 2);
  for (int i = bRefine ? 2 : 1; i < nScans; ++i) many += scan;
  return many + "\xFF\xD9";
}

inline void PutBE32(std::string& s, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

inline std::string PngChunk(const char* type, const std::string& data) {
  std::string chunk;
  PutBE32(chunk, std::uint32_t(data.size()));
  chunk.append(type, 4);
  chunk += data;
  PutBE32(chunk, std::uint32_t(crc32(crc32(0, reinterpret_cast<const Bytef*>(type), 4),
                                     reinterpret_cast<const Bytef*>(data.data()), uInt(data.size()))));
  return chunk;
}

inline std::string Deflated(const std::string& bytes) {
  uLongf n = compressBound(uLong(bytes.size()));
  std::string out(n, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(bytes.data()), uLong(bytes.size()),
            9);
  out.resize(n);
  return out;
}

// A 2 x 2 opaque red PNG with nChunks text chunks before its data, each
// inflating to nInflated bytes: "zTXt", or "iTXt" compressed.
inline std::string PngWithText(int nChunks, std::size_t nInflated, const char* type = "zTXt") {
  std::string png = "\x89PNG\r\n\x1A\n";
  std::string ihdr;
  PutBE32(ihdr, 2);
  PutBE32(ihdr, 2);
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  png += PngChunk("IHDR", ihdr);
  const std::string text = Deflated(std::string(nInflated, 'a'));
  const std::string body = std::string(type) == "zTXt" ? std::string("Comment\0\0", 9) + text
                                                        : std::string("Comment\0\1\0\0\0", 12) + text;
  for (int i = 0; i < nChunks; ++i) png += PngChunk(type, body);
  std::string rows;
  for (int y = 0; y < 2; ++y) rows += std::string("\0\xFF\0\0\xFF\0\0", 7);
  png += PngChunk("IDAT", Deflated(rows));
  return png + PngChunk("IEND", "");
}

}  // namespace pwtest
