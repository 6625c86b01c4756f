#pragma once
// Base of the generated layout classes (ui::UI<Layout>). A layout class is a
// thin name over one layout description compiled into the plug-in: Create
// builds its tree under a parent, and the object keeps one counted reference
// per named element, of that element's kind, in build order, the root first.
#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "com/ComPtr.h"
#include "pw/PwElement.h"
#include "pw/PwKinds.h"
#include "pw/layout/LayoutDesc.h"

namespace lx_meta::pw {

class UIElement {
 public:
  // Builds the tree under pParent (none: the root stays without parent).
  // 1 when every element was made, 0 otherwise.
  virtual int Create(IPwElement* pParent) = 0;
  // The root element, no reference added; null before Create made it.
  virtual IPwElement* GetRoot() = 0;
  // Deletes the layout object; the elements stay in their parent's tree.
  virtual void Destroy() = 0;
  virtual ~UIElement() = default;
};

// The generic layout class over the embedded layout called pszLayout. The
// class itself holds the kept references; every lookup here reads them.
class UILayoutElement : public UIElement {
 public:
  // Runs the class's own builder inside the parent's update and one
  // image-loading group; answers the builder's result.
  int Create(IPwElement* pParent) override;
  IPwElement* GetRoot() override;
  void Destroy() override;
  // The class's references go before it, the last one first.
  ~UILayoutElement() override = default;

  std::size_t GetElementCount() const { return m_nRefs; }
  // The name of the embedded layout the class builds.
  const wchar_t* GetLayoutName() const { return m_pszLayout; }
  // The kept element at a position of build order (no reference added).
  IPwElement* GetElement(std::size_t nIndex) const;
  // Drops the layout's reference to one kept element; GetElement answers
  // null for it afterwards.
  void ReleaseElement(std::size_t nIndex);
  // The same, asked for interface T; false when absent or of another kind.
  template <typename T>
  bool GetElement(std::size_t nIndex, T** ppOut) const {
    IPwElement* p = GetElement(nIndex);
    return ppOut && p && SUCCEEDED(p->QueryInterface(__uuidof(T), reinterpret_cast<void**>(ppOut)));
  }

 protected:
  // nRefs: the number of named elements the class expects of its layout.
  UILayoutElement(const wchar_t* pszLayout, std::size_t nRefs);
  // The class's own builder, called only by Create: 1 when every element
  // was made, 0 otherwise.
  virtual int _BuildLayout(IPwElement* pParent) = 0;
  // The class's reference at a position of build order, as an element.
  virtual IPwElement* _KeptElement(std::size_t nIndex) const = 0;
  // Puts p in the reference at that position as the reference's kind (null:
  // empties it); false when p is not of that kind, which leaves it empty.
  virtual bool _KeepElement(std::size_t nIndex, IPwElement* p) = 0;
  // Builds the embedded layout's tree under pParent and keeps its named
  // elements (the one builder every generated _BuildLayout runs).
  int BuildEmbeddedLayout(IPwElement* pParent);

  // The two above over a class's references, given in build order.
  template <typename... Kinds>
  static IPwElement* KeptElementAt(std::size_t nIndex, const CComPtr<Kinds>&... refs) {
    const std::array<IPwElement*, sizeof...(Kinds)> elements{refs.p...};
    return nIndex < elements.size() ? elements[nIndex] : nullptr;
  }
  template <typename... Kinds>
  static bool KeepElementAt(std::size_t nIndex, IPwElement* p, CComPtr<Kinds>&... refs) {
    std::size_t i = 0;
    bool bKept = false;
    ((bKept = i++ == nIndex ? Keep(refs, p) : bKept), ...);
    return bKept;
  }

 private:
  template <typename T>
  static bool Keep(CComPtr<T>& ref, IPwElement* p) {
    ref.Release();
    return !p || SUCCEEDED(p->QueryInterface(__uuidof(T), reinterpret_cast<void**>(&ref)));
  }

  const wchar_t* m_pszLayout;
  std::size_t m_nRefs;
};

// A layout object held the way its users hold it: the deleter calls Destroy.
// Empty when the object cannot be allocated.
template <typename T>
std::shared_ptr<T> MakeUIElement() {
  T* p = new (std::nothrow) T();
  if (!p) return {};
  try {
    return std::shared_ptr<T>(p, [](T* q) {
      if (q) q->Destroy();
    });
  } catch (const std::bad_alloc&) {
    return {};  // the deleter has run
  }
}

// The embedded layout of that name, parsed on first use; nullptr when no
// embedded file holds it or it does not parse.
const lx::plat::PwLayoutDesc* FindEmbeddedLayout(std::wstring_view name);
// Layouts that failed to parse or were defined twice ("path: reason").
std::vector<std::string> EmbeddedLayoutProblems();
// Every layout name of the embedded files, in file order.
std::vector<std::wstring> EmbeddedLayoutNames();

}  // namespace lx_meta::pw
