// The plug-in's own picture element: creation and placement, its settings
// with DPI handling, and the decode-finished event.
#include "CustomControls/LxImageStatic.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "ColumnSupport/ElementHelpers.h"
#include "CustomControls/LxBlurImageStatic.h"
#include "CustomControls/LxEllipseImageStatic.h"
#include "CustomControls/LxPresentImageStatic.h"
#include "CustomControls/LxShadowBlurImageStatic.h"
#include "CustomControls/RkPwdSafeEdit.h"
#include "InternalInclude/UnknownEventImpl.h"
#include "PwCustomClassMap.h"
#include "basalt/UiLoop.h"
#include "basalt/testing/AssertRecorder.h"
#include "com/ClassRegistry.h"
#include "com/ModuleNames.h"
#include "ledger/ImageManager.h"
#include "pw/Pw.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

// While set, the next non-throwing allocation of this size fails.
std::atomic<std::size_t> g_nFailNothrowSize{0};

}  // namespace

// Replaces the non-throwing operator new for the whole test program, which is why it stands
// outside the unnamed namespace. Until g_nFailNothrowSize is set, it behaves like the ordinary
// one.
void* operator new(std::size_t nSize, const std::nothrow_t&) noexcept {
  std::size_t nWant = g_nFailNothrowSize.load();
  // The exchange back to 0 makes the failure a single shot: of two threads asking for the same
  // size at once, one is refused and the other goes on to a normal allocation. The match is by
  // size alone, not by type.
  if (nWant && nSize == nWant && g_nFailNothrowSize.compare_exchange_strong(nWant, 0)) return nullptr;
  // The memory comes from the throwing operator new, so the ordinary operator delete fits it;
  // running out of memory becomes a null result here.
  try {
    return ::operator new(nSize);
  } catch (...) {
    return nullptr;
  }
}

namespace {

// Adds nothing to its base. The tests pass its address as the key under which a handler is
// subscribed and later removed, while the handler itself is a separate lambda.
class CListener : public IUnknownEventImpl<ILxImageStaticEventListener> {};

// Gives a test an image that exists but has no parent yet, and a root frame to put it under. A
// test that needs the element in a tree calls Create itself with m_spRoot.
class LxImageStaticTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // Taken before the image is made, so that TearDown compares with what was alive earlier and
    // not with zero.
    m_nLiveBefore = lx::plat::LiveLxImageStaticCount();
    ASSERT_TRUE(CreateLxImageStatic(&m_spImage.p));
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spRoot));
    m_spRoot->Create(nullptr, nullptr);
  }
  void TearDown() override {
    // A test may have released the image already, hence the check. The image goes before the root
    // frame it may be a child of, and the live count is read after both are gone.
    if (m_spImage) m_spImage->Destroy();
    m_spImage.Release();
    m_spRoot->Destroy();
    m_spRoot.Release();
    EXPECT_EQ(m_nLiveBefore, lx::plat::LiveLxImageStaticCount()) << "every element withdrawn";
    PlatformFixture::TearDown();
  }
  // The cast holds because CreateLxImageStatic makes a CLxImageStatic. The pointer takes no
  // reference, so it must not be used after the last release of m_spImage.
  CLxImageStatic* Impl() { return static_cast<CLxImageStatic*>(m_spImage.p); }

  long m_nLiveBefore = 0;
  CComPtr<ILxImageStatic> m_spImage;
  CComPtr<IPwFrame> m_spRoot;
};

TEST_F(LxImageStaticTest, CreatedUnplacedThenPlacedUnderItsParent) {
  EXPECT_EQ(m_nLiveBefore + 1, lx::plat::LiveLxImageStaticCount()) << "announced to the image manager";
  CComPtr<IPwElement> spParent;
  m_spImage->GetParent(&spParent);
  EXPECT_FALSE(spParent) << "the caller places it";
  EXPECT_EQ(S_OK, m_spImage->Create(m_spRoot, nullptr));
  m_spImage->SetName(L"cover");
  CComPtr<IPwElement> spFound;
  ASSERT_EQ(S_OK, m_spRoot->FindChild(L"cover", &spFound));
  EXPECT_TRUE(spFound.IsEqualObject(m_spImage));
  // The element answers for itself and its sender identity.
  CComPtr<IEventSender> spSender;
  CComPtr<ILxImageStaticEventSender> spOwnSender;
  CComPtr<IPwControl> spControl;
  EXPECT_EQ(S_OK, m_spImage->QueryInterface(__uuidof(IEventSender), reinterpret_cast<void**>(&spSender)));
  EXPECT_EQ(S_OK,
            m_spImage->QueryInterface(__uuidof(ILxImageStaticEventSender), reinterpret_cast<void**>(&spOwnSender)));
  EXPECT_EQ(S_OK, m_spImage->QueryInterface(__uuidof(IPwControl), reinterpret_cast<void**>(&spControl)));
  // The pointers are compared as they are, without a further query, so both interfaces must lead
  // to the same IUnknown inside the object.
  EXPECT_EQ(static_cast<IUnknown*>(spSender.p), static_cast<IUnknown*>(spOwnSender.p));
  // No property data answers S_FALSE, while an empty set of properties is a plain success.
  EXPECT_EQ(S_FALSE, m_spImage->LoadProperties(nullptr));
  CComPtr<IRkData> spProps;
  Util::Data::CreateRkData(&spProps);
  EXPECT_EQ(S_OK, m_spImage->LoadProperties(spProps));
  // Nothing decoded: the element measures as the size it is offered.
  SIZE size{};
  EXPECT_EQ(E_INVALIDARG, m_spImage->Measure(-1, -1, nullptr));
  // The -1 comes back as it was offered; it is not replaced by 0 or by a default size.
  EXPECT_EQ(S_OK, m_spImage->Measure(-1, 40, &size));
  EXPECT_EQ((SIZE{-1, 40}), size);
}

TEST_F(LxImageStaticTest, CreationHelpersAssertOnANullOutPointer) {
  lx::testing::AssertRecorder asserts;
  EXPECT_FALSE(CreateLxImageStatic(nullptr));
  EXPECT_FALSE(CreateLxPresentImageStatic(nullptr));
  EXPECT_FALSE(CreateLxBlurImageStatic(nullptr));
  EXPECT_FALSE(CreateLxShadowBlurImageStatic(nullptr));
  // All four helpers report the same place, so the expected record appears once per call.
  const lx::testing::AssertRecord expected{L"FALSE", L"Voska/Common/Include/Util", 197};
  EXPECT_EQ((std::vector<lx::testing::AssertRecord>{expected, expected, expected, expected}), asserts.records);
}

// A creation that fails (no memory) asserts, answers false and leaves the
// out pointer null; once the kind is back the helper makes one.
template <typename I>
void ExpectFailedCreationAsserts(REFCLSID clsid, bool (*pCreate)(I**)) {
  const lx_meta::pw::CustomClassEntry* pEntry = lx_meta::pw::FindCustomClass(clsid);
  ASSERT_TRUE(pEntry);
  // A copy, because the class is registered again below under the same id. The saved name, factory
  // and flag are what the second registration puts back.
  const lx_meta::pw::CustomClassEntry saved = *pEntry;
  lx_meta::pw::RegisterCustomClass(clsid, saved.strClassName.c_str(),
                                   [](REFIID, void**) -> HRESULT { return E_OUTOFMEMORY; });
  lx::testing::AssertRecorder asserts;
  // A non-null value that is never dereferenced here: finding null afterwards proves that the
  // helper wrote to the pointer, and did not merely leave it alone.
  I* p = reinterpret_cast<I*>(std::uintptr_t{16});
  const bool bMade = pCreate(&p);
  // The real factory is back before the checks, so the second creation further down can succeed
  // and later tests find the class as it was.
  lx_meta::pw::RegisterCustomClass(clsid, saved.strClassName.c_str(), saved.factory, saved.bByClassId);
  EXPECT_FALSE(bMade);
  EXPECT_EQ(p, nullptr);
  const lx::testing::AssertRecord expected{L"FALSE", L"Voska/Common/Include/Util", 204};
  EXPECT_EQ((std::vector<lx::testing::AssertRecord>{expected}), asserts.records);
  CComPtr<I> sp;
  EXPECT_TRUE(pCreate(&sp));
  EXPECT_TRUE(sp);
}

TEST_F(LxImageStaticTest, BlurCreationThatFailsAssertsAndClearsTheOutPointer) {
  {
    SCOPED_TRACE("blur");
    ExpectFailedCreationAsserts<ILxBlurImageStatic>(CLSID_LxBlurImageStatic, &CreateLxBlurImageStatic);
  }
  {
    SCOPED_TRACE("shadow blur");
    ExpectFailedCreationAsserts<ILxShadowBlurImageStatic>(CLSID_LxShadowBlurImageStatic,
                                                          &CreateLxShadowBlurImageStatic);
  }
}

// The module's own kinds are made by their users, never by the framework
// from a class id; one whose inner element cannot be made still comes out,
// answering E_FAIL to what it would pass on.
TEST_F(LxImageStaticTest, OwnKindsAreMadeByTheirUsersAndLiveOnWithoutAnInnerElement) {
  const CLSID kinds[] = {CLSID_LxImageStatic, CLSID_LxBlurImageStatic, CLSID_LxEllipseImageStatic,
                         CLSID_LxShadowBlurImageStatic, CLSID_LxPresentImageStatic, CLSID_RkPwdSafeEdit};
  for (size_t i = 0; i < std::size(kinds); ++i) {
    SCOPED_TRACE(i);
    CComPtr<IPwElement> sp;
    EXPECT_EQ(REGDB_E_CLASSNOTREG, Util::Pw::CreateObject(kinds[i], __uuidof(IPwElement), &sp));
    EXPECT_FALSE(sp);
  }
  lx::testing::AssertRecorder asserts;
  // Creation of the inner control fails from here until the reset below, so the image is made
  // without one. The reset comes before the first assertion that can leave the test.
  lx::plat::PwFailCreate(__uuidof(IPwControl));
  CComPtr<ILxImageStatic> spBare;
  EXPECT_TRUE(CreateLxImageStatic(&spBare.p));
  lx::plat::PwResetCreateFailures();
  ASSERT_TRUE(spBare);
  EXPECT_EQ(E_FAIL, spBare->SetSize(10, 10));
  const lx::testing::AssertRecord expected{L"FALSE", L"Voska/Pw/Include/PwCustomElement", 193};
  // The recorder covers both the creation and the SetSize call; together they must leave exactly
  // two records, both from the same place.
  EXPECT_EQ((std::vector<lx::testing::AssertRecord>{expected, expected}), asserts.records);
}

// Every own kind answers for its class information, and, the module
// carrying no type library, hands none out.
TEST_F(LxImageStaticTest, OwnKindsAnswerForClassInformationButHaveNone) {
  const CLSID kinds[] = {CLSID_LxImageStatic,           CLSID_LxBlurImageStatic,    CLSID_LxEllipseImageStatic,
                         CLSID_LxShadowBlurImageStatic, CLSID_LxPresentImageStatic, CLSID_RkPwdSafeEdit};
  for (size_t i = 0; i < std::size(kinds); ++i) {
    SCOPED_TRACE(i);
    CComPtr<IPwElement> spElement;
    // CreateModuleObject does make these kinds from a class id, unlike Util::Pw::CreateObject in
    // the test above.
    ASSERT_EQ(S_OK, lx_meta::pw::CreateModuleObject(kinds[i], __uuidof(IPwElement),
                                                    reinterpret_cast<void**>(&spElement)));
    CComPtr<IProvideClassInfo> spInfo;
    ASSERT_EQ(S_OK, spElement->QueryInterface(__uuidof(IProvideClassInfo), reinterpret_cast<void**>(&spInfo)));
    EXPECT_TRUE(spInfo.IsEqualObject(spElement)) << "the same object answers";
    EXPECT_EQ(E_POINTER, spInfo->GetClassInfo(nullptr));
    // Non-null on purpose: the failed call must also clear the pointer, not just return an error.
    ITypeInfo* pType = reinterpret_cast<ITypeInfo*>(std::uintptr_t{16});
    EXPECT_TRUE(FAILED(spInfo->GetClassInfo(&pType)));
    EXPECT_EQ(pType, nullptr);
    spElement->Destroy();
  }
}

TEST_F(LxImageStaticTest, SourceIsTheElementsSourceString) {
  m_spImage->Create(m_spRoot, nullptr);
  CComBSTR bstr;
  ASSERT_EQ(S_OK, m_spImage->GetSource(&bstr));
  EXPECT_EQ(nullptr, bstr.m_str) << "no source yet";
  EXPECT_EQ(E_POINTER, m_spImage->GetSource(nullptr));
  m_spImage->SetSource(CComBSTR(L"@lumenkitres:cover.png"));
  // GetSource writes a new string through the address it is given, so the old string is freed
  // first; otherwise it would leak.
  bstr.Empty();
  m_spImage->GetSource(&bstr);
  EXPECT_EQ(L"@lumenkitres:cover.png", std::wstring(lx::com::BstrView(bstr)));
  // L"def" is the fallback text. Getting the source back, with bValid set, shows that the
  // element's string is really there and that the fallback was not used.
  PwElementString str = GetPwElementString(m_spImage, L"def");
  EXPECT_EQ(L"@lumenkitres:cover.png", str.strText.str());
  EXPECT_TRUE(str.bValid);
  // The frame's own picture is the framework's: it leaves the source alone,
  // and the element's source string stays the source.
  CComQIPtr<IPwFrame> spFrame(m_spImage);
  ASSERT_TRUE(spFrame);
  EXPECT_EQ(S_OK, spFrame->SetImage(L"@lumenkitres:other.png"));
  bstr.Empty();
  m_spImage->GetSource(&bstr);
  EXPECT_EQ(L"@lumenkitres:cover.png", std::wstring(lx::com::BstrView(bstr)));
  CComBSTR bstrPicture;
  spFrame->GetImage(&bstrPicture);
  EXPECT_EQ(L"@lumenkitres:other.png", std::wstring(lx::com::BstrView(bstrPicture)));
  EXPECT_EQ(L"@lumenkitres:cover.png", GetPwElementString(m_spImage, L"def").strText.str());
  // Clearing the frame's picture must not clear the source either, so both setting and removing
  // the picture are covered.
  spFrame->SetImage(nullptr);
  bstr.Empty();
  m_spImage->GetSource(&bstr);
  EXPECT_EQ(L"@lumenkitres:cover.png", std::wstring(lx::com::BstrView(bstr)));
  m_spImage->SetSource(CComBSTR(L"@lumenkitres:cover.png"));
  // An empty source and none are the same: going to null from empty keeps it.
  m_spImage->SetSource(CComBSTR(L""));
  m_spImage->SetSource(nullptr);
  bstr.Empty();
  m_spImage->GetSource(&bstr);
  // The length is 0 for a null string as well as for an empty one, so the check holds for both
  // forms.
  EXPECT_EQ(0u, bstr.Length());
}

TEST_F(LxImageStaticTest, SizesAreKeptInDevicePixels) {
  // 144 DPI is a scale of 1.5, so 10 x 20 layout units become 15 x 30 device pixels.
  lx::plat::PwSetDpi(144);
  struct Case {
    const char* name;
    HRESULT (ILxImageStatic::*set)(SIZE);
    HRESULT (ILxImageStatic::*get)(SIZE*);
    HRESULT hrNull;
  };
  // The last column is what the getter answers to a null pointer. It differs between getters and
  // is checked one by one, so making them alike would change behaviour this test pins. The decode
  // size is written by SetTargetSize and read by GetDecodeSize.
  const Case cases[] = {
      {"corner radius", &ILxImageStatic::SetCornerRadius, &ILxImageStatic::GetCornerRadius, S_OK},
      {"min decode size", &ILxImageStatic::SetMinDecodeSize, &ILxImageStatic::GetMinDecodeSize, E_POINTER},
      {"decode size", &ILxImageStatic::SetTargetSize, &ILxImageStatic::GetDecodeSize, E_POINTER},
      {"top left", &ILxImageStatic::SetTopLeftRadius, &ILxImageStatic::GetTopLeftRadius, E_INVALIDARG},
      {"top right", &ILxImageStatic::SetTopRightRadius, &ILxImageStatic::GetTopRightRadius, E_INVALIDARG},
      {"bottom right", &ILxImageStatic::SetBottomRightRadius, &ILxImageStatic::GetBottomRightRadius, E_INVALIDARG},
      {"bottom left", &ILxImageStatic::SetBottomLeftRadius, &ILxImageStatic::GetBottomLeftRadius, E_INVALIDARG},
  };
  ILxImageStatic* p = m_spImage;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SIZE out{};
    (p->*c.set)(SIZE{10, 20});
    EXPECT_EQ(S_OK, (p->*c.get)(&out));
    EXPECT_EQ((SIZE{10, 20}), out) << "given and read in layout units";
    {
      // Scaling is ignored for as long as this object lives, so the block around it sets the
      // range. Inside it the stored pixels are seen directly: 15 x 30 is read, and 8 x 8 is stored
      // without becoming 12 x 12.
      CDPIScaleIgnoreHelper ignore;
      (p->*c.get)(&out);
      EXPECT_EQ((SIZE{15, 30}), out) << "kept in device pixels";
      (p->*c.set)(SIZE{8, 8});
      (p->*c.get)(&out);
      EXPECT_EQ((SIZE{8, 8}), out) << "stored unchanged while scaling is ignored";
    }
    EXPECT_EQ(c.hrNull, (p->*c.get)(nullptr));
  }
  RECT rc{};
  // Just the round trip is checked. Even numbers would come through a scaling by 1.5 without
  // rounding: 2 gives 3 and 8 gives 12.
  m_spImage->SetDecodeRect(RECT{2, 4, 6, 8});
  m_spImage->GetDecodeRect(&rc);
  EXPECT_EQ((RECT{2, 4, 6, 8}), rc);
  EXPECT_EQ(E_INVALIDARG, m_spImage->GetDecodeRect(nullptr));
  lx::plat::PwSetDpi(96);
}

TEST_F(LxImageStaticTest, PlainSettingsAndTheirDefaults) {
  // The starting values differ from the defaults expected below, so a getter that writes nothing
  // is noticed.
  int n = 0;
  float f = 0;
  double d = 0;
  BOOL b = FALSE;
  m_spImage->GetPaintResizeMethod(&n);
  EXPECT_EQ(-1, n);
  m_spImage->GetPlacement(&n);
  EXPECT_EQ(1, n);
  m_spImage->GetAlpha(&f);
  EXPECT_FLOAT_EQ(1.0f, f);
  m_spImage->GetImageScale(&d);
  EXPECT_DOUBLE_EQ(1.0, d);
  m_spImage->GetDecodeAtElementSize(&b);
  EXPECT_TRUE(b);
  m_spImage->SetAlignTopLeft(4);
  m_spImage->SetAlpha(0.5f);
  m_spImage->SetCropAspect(0.75);
  m_spImage->SetWholeSource(TRUE);
  m_spImage->SetGradientMode(1);
  // SetAlignTopLeft and the placement share one value: the 4 given there is read back here.
  m_spImage->GetPlacement(&n);
  EXPECT_EQ(4, n);
  m_spImage->GetAlpha(&f);
  EXPECT_FLOAT_EQ(0.5f, f);
  m_spImage->GetCropAspect(&d);
  EXPECT_DOUBLE_EQ(0.75, d);
  m_spImage->GetWholeSource(&b);
  EXPECT_TRUE(b);
  m_spImage->GetGradientMode(&n);
  EXPECT_EQ(1, n);
  // The framework's own opacity stays its own.
  LONG nAlpha = 0;
  // The cast picks the framework's GetAlpha, a whole number with 255 as its default, over the
  // element's own float. The 0.5 set above must not show in it.
  static_cast<IPwElement*>(m_spImage.p)->GetAlpha(&nAlpha);
  EXPECT_EQ(255, nAlpha);
  EXPECT_EQ(E_INVALIDARG, m_spImage->GetPlacement(nullptr));
  // The typed null selects the float overload; a bare nullptr would not say which GetAlpha is
  // meant.
  EXPECT_EQ(E_POINTER, m_spImage->GetAlpha(static_cast<float*>(nullptr)));
  EXPECT_EQ(E_INVALIDARG, m_spImage->GetWholeSource(nullptr));
  EXPECT_EQ(E_INVALIDARG, m_spImage->GetCornerRadiiEnabled(nullptr));
}

TEST_F(LxImageStaticTest, DecodeFinishedReachesItsListeners) {
  m_spImage->Create(m_spRoot, nullptr);
  EXPECT_EQ(S_OK, m_spImage->RemoveDecodeFinishedListener(nullptr)) << "no event yet: nothing to do";
  Impl()->OnDecodeFinished(TRUE);  // no listeners: nothing raised

  CListener a, b;
  std::vector<std::wstring> log;
  // Makes a handler that logs its tag with ':1' for a decoded picture or ':0' for a failed one,
  // and adds '?' if the sender is not this element. The tag is captured by value because the
  // parameter is gone once note returns; the log is captured by reference.
  auto note = [&](const wchar_t* szTag) {
    return [&, szTag](IEventSender* pSender, LxImageStaticDecodeFinishedEventArgs* pArgs) {
      const bool bFromElement = pSender == static_cast<IEventSender*>(static_cast<ILxImageStaticEventSender*>(Impl()));
      log.push_back(std::wstring(szTag) + (pArgs && pArgs->IsDecoded() ? L":1" : L":0") + (bFromElement ? L"" : L"?"));
    };
  };
  m_spImage->AddDecodeFinishedListener(&a, note(L"a"));
  m_spImage->AddDecodeFinishedListener(&b, note(L"b"));
  Impl()->OnDecodeFinished(TRUE);
  Impl()->OnDecodeFinished(FALSE);  // a failed load is reported too
  // Listeners are called in the order they subscribed, and one event reaches all of them before
  // the next.
  EXPECT_EQ((std::vector<std::wstring>{L"a:1", L"b:1", L"a:0", L"b:0"}), log);

  // Removing a null listener takes only what was entered under null.
  log.clear();
  // Null is a key like any other: the removal takes out 'n' and leaves a and b in place, unlike a
  // removal by a real listener.
  m_spImage->AddDecodeFinishedListener(nullptr, note(L"n"));
  EXPECT_EQ(S_OK, m_spImage->RemoveDecodeFinishedListener(nullptr));
  Impl()->OnDecodeFinished(TRUE);
  EXPECT_EQ((std::vector<std::wstring>{L"a:1", L"b:1"}), log);

  // Removing one listener empties the whole list: B stops hearing as well.
  log.clear();
  // The same listener is entered a second time. The removal below must silence 'a', 'a2' and also
  // 'b', so the log stays empty.
  m_spImage->AddDecodeFinishedListener(&a, note(L"a2"));
  EXPECT_EQ(S_OK, m_spImage->RemoveDecodeFinishedListener(&a));
  Impl()->OnDecodeFinished(TRUE);
  Impl()->OnDecodeFinished(FALSE);
  EXPECT_TRUE(log.empty());
  // A later subscription is heard again.
  m_spImage->AddDecodeFinishedListener(&b, note(L"b2"));
  Impl()->OnDecodeFinished(FALSE);
  EXPECT_EQ((std::vector<std::wstring>{L"b2:0"}), log);

  // After teardown no listener hears of a late decode.
  log.clear();
  m_spImage->Destroy();
  // The object still exists, since m_spImage holds it; it is Destroy that has cut off the
  // listeners.
  Impl()->OnDecodeFinished(TRUE);
  EXPECT_TRUE(log.empty());
}

// Without memory for the event's arguments that decode is not reported;
// the next one is.
TEST_F(LxImageStaticTest, NoArgumentsNoEvent) {
  m_spImage->Create(m_spRoot, nullptr);
  CListener a;
  std::vector<BOOL> heard;
  m_spImage->AddDecodeFinishedListener(
      &a, [&](IEventSender*, LxImageStaticDecodeFinishedEventArgs* pArgs) { heard.push_back(pArgs->IsDecoded()); });
  // The next non-throwing allocation of exactly this size is refused. The value falling back to 0
  // proves that such an allocation took place during the call; the handler's vector uses the
  // throwing operator new and is not affected.
  g_nFailNothrowSize = sizeof(LxImageStaticDecodeFinishedEventArgs);
  EXPECT_NO_THROW(Impl()->OnDecodeFinished(TRUE));
  EXPECT_EQ(0u, g_nFailNothrowSize.load()) << "the arguments' allocation was the one refused";
  g_nFailNothrowSize = 0;
  EXPECT_TRUE(heard.empty());
  Impl()->OnDecodeFinished(FALSE);
  // One entry, from the second call: the refused event is dropped and not delivered later.
  EXPECT_EQ(std::vector<BOOL>{FALSE}, heard);
}

TEST_F(LxImageStaticTest, AListenerMayLetTheElementGo) {
  CListener a;
  bool bCalled = false;
  m_spImage->AddDecodeFinishedListener(&a, [&](IEventSender*, LxImageStaticDecodeFinishedEventArgs*) {
    bCalled = true;
    m_spImage->Destroy();
    m_spImage.Release();
  });
  CComPtr<ILxImageStatic> spHeld = m_spImage;
  // Taken before the handler runs, because the handler empties m_spImage. OnDecodeFinished has to
  // keep the object alive until it returns, as nobody else holds it by then.
  CLxImageStatic* pImpl = Impl();
  spHeld.Release();  // the listener's release is the last one
  pImpl->OnDecodeFinished(TRUE);
  EXPECT_TRUE(bCalled);
  EXPECT_FALSE(m_spImage);
}

}  // namespace

namespace {

// Runs KeepDrawingCache through a row of steps in which the class is absent or present. While
// nothing has been made, each call asks the registry again; once a cache is kept, no further
// request is made, even if the class goes absent.
template <typename I>
void ExpectMadeOnceAndTriedAgainWhileMissing(REFCLSID clsid) {
  lx::com::ClassRegistry& registry = lx::com::ClassRegistry::Instance();
  // Counts the requests for this class from this module, so requests for other classes do not
  // disturb the numbers.
  auto attempts = [&] {
    int n = 0;
    for (const lx::com::ClassRegistry::Request& r : registry.Requests())
      if (r.clsid == clsid && r.module == kDromelModuleName) ++n;
    return n;
  };
  struct Step {
    bool absent;
    bool made;
    int attempts;  // creations asked for so far
  };
  // Two failed tries give counts 1 and 2, the third succeeds and gives 3, and the last two steps
  // stay at 3 because the kept cache answers.
  const Step steps[] = {{true, false, 1}, {true, false, 2}, {false, true, 3}, {true, true, 3}, {false, true, 3}};
  // The registry is shared, so earlier requests are dropped to make the counts start from 0.
  registry.ClearRequests();
  CComPtr<I> spKept;
  I* pFirst = nullptr;
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(i++);
    registry.SetClassAbsent(kDromelModuleName, clsid, s.absent);
    CComPtr<I> sp = KeepDrawingCache(spKept);
    EXPECT_EQ(sp != nullptr, s.made);
    EXPECT_EQ(sp.p, spKept.p);
    // A plain pointer is enough for the comparison, because spKept holds the object through the
    // remaining steps.
    if (sp && !pFirst) pFirst = sp.p;
    if (pFirst) { EXPECT_EQ(sp.p, pFirst) << "the first cache made stays"; }
    EXPECT_EQ(attempts(), s.attempts);
  }
  // The class is left present, as the calls for the elements' own caches in the test below need
  // it.
  registry.SetClassAbsent(kDromelModuleName, clsid, false);
}

}  // namespace

TEST_F(LxImageStaticTest, DrawingCachesAreMadeOnceAndTriedAgainWhileMissing) {
  ExpectMadeOnceAndTriedAgainWhileMissing<IDromelPaintCache>(CLSID_DromelPaintCache);
  ExpectMadeOnceAndTriedAgainWhileMissing<IDromelTextureCache>(CLSID_DromelTextureCache);
  // Each element class keeps its own pair, the same object at every call.
  CComPtr<IDromelPaintCache> spPaint = CLxImageStatic::GetPaintCache();
  CComPtr<IDromelTextureCache> spTexture = CLxImageStatic::GetTextureCache();
  ASSERT_TRUE(spPaint && spTexture);
  // A second call must give the same object. The caches of the two element classes are compared
  // further down and must differ.
  EXPECT_EQ(CLxImageStatic::GetPaintCache().p, spPaint.p);
  EXPECT_EQ(CLxImageStatic::GetTextureCache().p, spTexture.p);
  CComPtr<IDromelPaintCache> spPresentPaint = CLxPresentImageStatic::GetPaintCache();
  CComPtr<IDromelTextureCache> spPresentTexture = CLxPresentImageStatic::GetTextureCache();
  ASSERT_TRUE(spPresentPaint && spPresentTexture);
  EXPECT_EQ(CLxPresentImageStatic::GetPaintCache().p, spPresentPaint.p);
  EXPECT_EQ(CLxPresentImageStatic::GetTextureCache().p, spPresentTexture.p);
  EXPECT_NE(spPresentPaint.p, spPaint.p);
  EXPECT_NE(spPresentTexture.p, spTexture.p);
}
