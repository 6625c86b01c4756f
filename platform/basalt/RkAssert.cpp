/*
 * Turns both character forms of a failed check into wide text and hands it to Report, which asks
 * the installed handler or prints to stderr. Null texts become empty ones on the way. The handler
 * slot and its mutex are never freed, so a check that fails during process exit still finds them.
 */
#include "basalt/RkAssert.h"

#include <cstdio>
#include <mutex>

#include "com/Text.h"

namespace {

std::mutex& HandlerLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

lx::plat::RkAssertHandler& Handler() {
  static auto* handler = new lx::plat::RkAssertHandler;
  return *handler;
}

int Report(const std::wstring& expression, const std::wstring& file, int line) {
  lx::plat::RkAssertHandler handler;
  {
    // Only the copy needs the lock: the handler runs outside it and may call SetRkAssertHandler
    // itself.
    std::lock_guard lock(HandlerLock());
    handler = Handler();
  }
  if (handler) return handler(expression, file, line);
  std::fprintf(stderr, "lumenfold: assertion failed: %s (%s:%d)\n", lx::WideToUtf8(expression).c_str(),
               lx::WideToUtf8(file).c_str(), line);
  return 0;
}

}  // namespace

int RkAssert(const char* pszExpression, const char* pszFile, int nLine) {
  return Report(lx::Utf8ToWide(pszExpression ? pszExpression : ""), lx::Utf8ToWide(pszFile ? pszFile : ""), nLine);
}

int RkAssert(const wchar_t* pszExpression, const wchar_t* pszFile, int nLine) {
  return Report(pszExpression ? pszExpression : L"", pszFile ? pszFile : L"", nLine);
}

namespace lx::plat {

RkAssertHandler SetRkAssertHandler(RkAssertHandler handler) {
  std::lock_guard lock(HandlerLock());
  RkAssertHandler old = std::move(Handler());
  Handler() = std::move(handler);
  return old;
}

}  // namespace lx::plat
