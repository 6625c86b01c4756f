#pragma once
// An immutable wide text shared by reference: copies of an element's text
// hold the same block; every text a setter is given is one block of its own.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lx::plat {

class PwText {
 public:
  PwText() = default;
  explicit PwText(std::wstring_view s);
  PwText(const PwText& o) noexcept : m_p(o.m_p) {
    if (m_p) m_p->refs.fetch_add(1, std::memory_order_relaxed);
  }
  PwText(PwText&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
  PwText& operator=(const PwText& o) noexcept {
    PwText copy(o);
    Swap(copy);
    return *this;
  }
  PwText& operator=(PwText&& o) noexcept {
    PwText moved(static_cast<PwText&&>(o));
    Swap(moved);
    return *this;
  }
  ~PwText() { Drop(); }

  // A block of its own for the text a setter is given (a null text is empty).
  static PwText Take(std::wstring_view s);
  static PwText Take(const wchar_t* psz) { return Take(psz ? std::wstring_view(psz) : std::wstring_view()); }

  const wchar_t* c_str() const { return m_p ? Chars(m_p) : L""; }
  std::size_t size() const { return m_p ? m_p->length : 0; }
  bool empty() const { return size() == 0; }
  std::wstring_view view() const { return std::wstring_view(c_str(), size()); }
  operator std::wstring_view() const { return view(); }
  std::wstring str() const { return std::wstring(view()); }
  bool SharesWith(const PwText& o) const { return m_p == o.m_p; }
  // The block's own number, never another block's, even one made later at
  // its address: a table can know a block by it without holding it. 0 for
  // the empty text.
  std::uint64_t Serial() const { return m_p ? m_p->serial : 0; }
  // How many texts hold this block (0 for the empty text).
  unsigned Holders() const { return m_p ? m_p->refs.load(std::memory_order_relaxed) : 0; }
  friend bool operator==(const PwText& a, const PwText& b) { return a.m_p == b.m_p || a.view() == b.view(); }
  friend bool operator==(const PwText& a, std::wstring_view b) { return a.view() == b; }

 private:
  // The characters (length and a terminating zero) follow the block.
  struct Block {
    std::atomic<unsigned> refs;
    std::size_t length;
    std::uint64_t serial;
  };
  static wchar_t* Chars(Block* p) { return reinterpret_cast<wchar_t*>(p + 1); }
  void Drop() noexcept;
  void Swap(PwText& o) noexcept {
    Block* p = m_p;
    m_p = o.m_p;
    o.m_p = p;
  }
  Block* m_p = nullptr;  // null: the empty text
};

}  // namespace lx::plat
