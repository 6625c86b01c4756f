// The smart pointers' assignments: the pointer a CComQIPtr is given may be
// the object whose last reference it holds (its own pointer, another
// interface of the same object), so the new reference is taken before the
// old one is let go.
#include <gtest/gtest.h>

#include "com/Com.h"
#include "com/ComPtr.h"

struct ITestFace : IUnknown {
  STDMETHOD(Ping)() = 0;
};
LX_DECLARE_IID(ITestFace, "{5C2F8E0A-3B71-4D8E-9A41-7E0B6C1D2F93}");

namespace {

// A counted object answering IUnknown and, when it has it, ITestFace; *pAlive
// says whether it still exists.
class CCounted : public ITestFace {
 public:
  CCounted(bool bFace, bool* pAlive) : m_bFace(bFace), m_pAlive(pAlive) { *m_pAlive = true; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != __uuidof(IUnknown) && !(m_bFace && riid == __uuidof(ITestFace))) return E_NOINTERFACE;
    *ppv = static_cast<ITestFace*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_cRef; }
  ULONG Release() override {
    const ULONG n = --m_cRef;
    if (n == 0) {
      *m_pAlive = false;
      delete this;
    }
    return n;
  }
  HRESULT Ping() override { return S_OK; }
  ULONG Refs() const { return m_cRef; }

 private:
  ULONG m_cRef = 0;
  bool m_bFace;
  bool* m_pAlive;
};

TEST(ComPtr, QIAssignmentTakesTheNewReferenceBeforeLettingTheOldOneGo) {
  enum Given { Itself, ItsUnknown, Other, OtherWithoutFace, Nothing };
  struct Case {
    Given given;
    const char* name;
    bool heldAlive;     // the object held before stays
    bool holdsOther;    // the pointer then holds the other object
    ULONG heldRefs;     // references of the held object afterwards (when alive)
  } cases[] = {
      {Itself, "its own pointer", true, false, 1},
      {ItsUnknown, "its own IUnknown", true, false, 1},
      {Other, "another object", false, true, 0},
      {OtherWithoutFace, "another object without the interface", false, false, 0},
      {Nothing, "null", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool bHeld = false, bOther = false;
    CComQIPtr<ITestFace> sp;
    sp.Attach(new CCounted(true, &bHeld));
    sp->AddRef();  // the pointer's one reference
    CCounted* pOther = new CCounted(c.given != OtherWithoutFace, &bOther);
    CComPtr<IUnknown> spOther(static_cast<IUnknown*>(static_cast<ITestFace*>(pOther)));
    IUnknown* pGiven = nullptr;
    switch (c.given) {
      case Itself: pGiven = sp.p; break;
      case ItsUnknown: pGiven = static_cast<IUnknown*>(sp.p); break;
      case Other:
      case OtherWithoutFace: pGiven = spOther.p; break;
      case Nothing: break;
    }
    sp = pGiven;
    EXPECT_EQ(bHeld, c.heldAlive);
    if (c.heldAlive) {
      ASSERT_TRUE(sp);
      EXPECT_EQ(static_cast<CCounted*>(sp.p)->Refs(), c.heldRefs);
      EXPECT_EQ(sp->Ping(), S_OK);
    }
    EXPECT_EQ(sp.p == static_cast<ITestFace*>(pOther), c.holdsOther);
    if (!c.heldAlive && !c.holdsOther) {
      EXPECT_FALSE(sp);
    }
    // Ours and, when taken, the pointer's.
    EXPECT_EQ(pOther->Refs(), c.holdsOther ? 2u : 1u);
  }
}

}  // namespace
