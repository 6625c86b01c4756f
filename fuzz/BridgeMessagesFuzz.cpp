#include "BridgeMessagesFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return lx_fuzz::FuzzBridgeMessage(data, size);
}
