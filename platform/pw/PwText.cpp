#include "pw/PwText.h"

#include <cstring>
#include <new>

namespace lx::plat {

namespace {
std::atomic<std::uint64_t> g_nBlocksMade{0};
}  // namespace

PwText::PwText(std::wstring_view s) {
  if (s.empty()) return;
  void* raw = ::operator new(sizeof(Block) + (s.size() + 1) * sizeof(wchar_t));
  m_p = new (raw) Block{{1}, s.size(), g_nBlocksMade.fetch_add(1, std::memory_order_relaxed) + 1};
  wchar_t* chars = Chars(m_p);
  std::memcpy(chars, s.data(), s.size() * sizeof(wchar_t));
  chars[s.size()] = L'\0';
}

void PwText::Drop() noexcept {
  if (!m_p) return;
  if (m_p->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    m_p->~Block();
    ::operator delete(m_p);
  }
  m_p = nullptr;
}

PwText PwText::Take(std::wstring_view s) {
  return PwText(s);
}

}  // namespace lx::plat
