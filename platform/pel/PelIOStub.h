#pragma once
// The picture library's input stubs: a file opened for reading, seen
// through three functions and the handle they are given.
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" {

struct PelIOStub {
  // Bytes read into buffer, at most size.
  std::size_t (*read)(void* handle, void* buffer, std::size_t size);
  // The position from the start; -1 on failure.
  std::int64_t (*tell)(void* handle);
  // origin 0: from the start, 1: from the position, 2: from the end; 0 on success.
  int (*seek)(void* handle, std::int64_t offset, int origin);
  void* handle;
};

// A stub over the regular file at the UTF-8 path; null when it cannot be
// opened or is no regular file (a FIFO, a device or a folder is refused
// without waiting on it).
PelIOStub* pelCreateStub(const char* utf8Path);
// Closes the file and frees the stub; null is allowed.
void pelDeleteStub(PelIOStub* stub);

}  // extern "C"

namespace lx::plat {
// The whole stream of the stub into *pBytes, rewound after, at most the bytes
// a picture file may have; false for an empty, unreadable or larger stream.
bool ReadWholePelStream(PelIOStub* stub, std::string* pBytes);
}  // namespace lx::plat
