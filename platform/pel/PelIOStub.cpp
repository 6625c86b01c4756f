#include "pel/PelIOStub.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <new>

#include "pw/PwPictures.h"

namespace {

std::size_t StubRead(void* handle, void* buffer, std::size_t size) {
  return std::fread(buffer, 1, size, static_cast<std::FILE*>(handle));
}

std::int64_t StubTell(void* handle) { return std::int64_t(ftello(static_cast<std::FILE*>(handle))); }

int StubSeek(void* handle, std::int64_t offset, int origin) {
  const int whence = origin == 2 ? SEEK_END : origin == 1 ? SEEK_CUR : SEEK_SET;
  return fseeko(static_cast<std::FILE*>(handle), off_t(offset), whence);
}

}  // namespace

extern "C" {

PelIOStub* pelCreateStub(const char* utf8Path) {
  if (!utf8Path || !*utf8Path) return nullptr;
  // Non-blocking, so that opening a FIFO never waits for a writer.
  const int fd = ::open(utf8Path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    return nullptr;
  }
  auto* stub = new (std::nothrow) PelIOStub{&StubRead, &StubTell, &StubSeek, file};
  if (!stub) std::fclose(file);
  return stub;
}

void pelDeleteStub(PelIOStub* stub) {
  if (!stub) return;
  if (stub->handle) std::fclose(static_cast<std::FILE*>(stub->handle));
  delete stub;
}

}  // extern "C"

namespace lx::plat {

bool ReadWholePelStream(PelIOStub* stub, std::string* pBytes) {
  if (!stub || !pBytes || !stub->read || !stub->tell || !stub->seek) return false;
  if (stub->seek(stub->handle, 0, 2) != 0) return false;
  const std::int64_t length = stub->tell(stub->handle);
  if (stub->seek(stub->handle, 0, 0) != 0) return false;
  // Bounded before anything is allocated.
  if (length <= 0 || std::uint64_t(length) > kMaxPictureFileBytes) return false;
  try {
    pBytes->resize(std::size_t(length));
  } catch (const std::bad_alloc&) {
    pBytes->clear();
    return false;
  }
  const std::size_t n = stub->read(stub->handle, pBytes->data(), pBytes->size());
  pBytes->resize(n);
  stub->seek(stub->handle, 0, 0);
  return n > 0;
}

}  // namespace lx::plat
