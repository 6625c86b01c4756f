#pragma once
// Reads a QR code back with zbar: the tests' independent scanner.
#include <zbar.h>

#include <string>
#include <vector>

namespace qrtest {

// What zbar reads from a width x height grey image (0 dark, 255 light),
// raw bytes; empty when it reads nothing.
inline std::string ScanGray(std::vector<unsigned char>& gray, int width, int height) {
  using namespace zbar;  // the C interface, declared inside the namespace for C++
  zbar_image_scanner_t* scanner = zbar_image_scanner_create();
  zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
  zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
  zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
  zbar_image_t* image = zbar_image_create();
  zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
  zbar_image_set_data(image, gray.data(), gray.size(), nullptr);
  std::string text;
  if (zbar_scan_image(scanner, image) > 0) {
    const zbar_symbol_t* symbol = zbar_image_first_symbol(image);
    text.assign(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
  }
  zbar_image_destroy(image);
  zbar_image_scanner_destroy(scanner);
  return text;
}

}  // namespace qrtest
