// The password box with and without the secure-entry component: a
// stand-in "KavelSafeEdit.dat" in the executable's folder records the calls
// by position and sends notifications.
#include "CustomControls/RkPwdSafeEdit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PwCustomClassMap.h"
#include "basalt/RkData.h"
#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "mivobase/MivoBase.h"
#include "tallow/testing/PlatformFixture.h"
#include "win/Modules.h"
#include "win/WindowClasses.h"
#include "win/Windows.h"

namespace {

// Points at the running fixture's m_calls from SetUp to TearDown and is null otherwise, so a call
// recorded outside a test is dropped instead of written to a dead vector.
std::vector<std::string>* g_pCalls = nullptr;
LONG g_nGetModuleResult = 0;
struct CKavelStandIn;
CKavelStandIn* g_pLastEdit = nullptr;

void Call(const std::string& s) {
  if (g_pCalls) g_pCalls->push_back(s);
}

// Enough for comparing ASCII names: each UTF-16 unit from 0x80 up becomes one '?', so a surrogate
// pair gives two. The input must end in a zero unit.
std::string Utf8(const char16_t* s) {
  std::string out;
  for (; *s; ++s) out += static_cast<char>(*s < 0x80 ? *s : '?');
  return out;
}

// The stand-in component: each operation records its position.
struct CKavelStandIn : IKavelSafeEdit {
  // Copies the whole record, so a test can check its fields after the caller's record has gone.
  // The log line holds only the rectangle, as in "1 41,31 198x22".
  LONG CreateEditWindow(const KavelSafeEditRecord* r) override {
    record = *r;
    Call("1 " + std::to_string(r->x) + "," + std::to_string(r->y) + " " + std::to_string(r->cx) + "x" +
         std::to_string(r->cy));
    return 0;
  }
  LONG DestroyEditWindow(int n) override {
    Call("2 " + std::to_string(n));
    return 0;
  }
  // There is no count behind this: the first call deletes the object, so it expects exactly one
  // owner. The global pointer is cleared before the delete so that no test can follow it to freed
  // memory.
  LONG Release() override {
    Call("3");
    if (g_pLastEdit == this) g_pLastEdit = nullptr;
    delete this;
    return 0;
  }
  LONG AfterCreate() override { Call("4"); return 0; }
  LONG SetPair(LONG_PTR a, LONG_PTR b) override {
    Call("5 " + std::to_string(a) + "," + std::to_string(b));
    return 0;
  }
  LONG SetCreateOption(int n) override {
    Call("6 " + std::to_string(n));
    return 0;
  }
  LONG Reserved7() override { Call("7"); return 0; }
  LONG Reserved8() override { Call("8"); return 0; }
  LONG Focus() override { Call("9"); return 0; }
  LONG Reserved10() override { Call("10"); return 0; }
  LONG Reserved11() override { Call("11"); return 0; }
  LONG Reserved12() override { Call("12"); return 0; }
  LONG QueryState() override {
    Call("13");
    return nState;
  }
  LONG SetValue(LONG_PTR v) override {
    Call("14 " + std::to_string(v));
    return 0;
  }
  LONG Show(BOOL b) override {
    Call("15 " + std::to_string(b));
    return 0;
  }
  LONG Place(int x, int y, int cx, int cy) override {
    Call("16 " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(cx) + "x" + std::to_string(cy));
    return 0;
  }
  LONG Action() override { Call("17"); return 0; }
  DWORD GetData() override {
    Call("18");
    return 0xBEEF;
  }
  // Keeps the bare pointer without a reference; the notification test calls back through it while
  // the edit is still alive.
  LONG SetSink(IKavelSafeEditSink* p) override {
    Call("19");
    pSink = p;
    return 0;
  }
  LONG Reserved20() override { Call("20"); return 0; }
  LONG SetOption(LONG_PTR v) override {
    Call("21 " + std::to_string(v));
    return 0;
  }
  virtual ~CKavelStandIn() = default;

  KavelSafeEditRecord record;
  IKavelSafeEditSink* pSink = nullptr;
  LONG nState = 0;
};

// The export is logged even when it fails, which is how a test tells "loaded but refused" from
// "never loaded". On failure *pp is left unwritten.
LONG StandInGetModule(IKavelSafeEdit** pp) {
  Call("KavelEGetModule");
  if (g_nGetModuleResult < 0) return g_nGetModuleResult;
  g_pLastEdit = new CKavelStandIn();
  *pp = g_pLastEdit;
  return 0;
}

// Records "<event>" or "<event> key=<n>".
class CPwdEventLog : public IPwEventListener {
 public:
  // Hands out this without counting, which fits the fixed AddRef and Release results below: the
  // log is a member of the fixture, and no reference count decides its lifetime.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    *ppv = (riid == __uuidof(IPwEventListener) || riid == __uuidof(IUnknown)) ? this : nullptr;
    return *ppv ? S_OK : E_NOINTERFACE;
  }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT GetTypeInfoCount(UINT* p) override { *p = 0; return S_OK; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPWSTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  // The key is added only when the event carries data with an integer "key", so a plain event logs
  // as "448" and one with a key as "452 key=13".
  HRESULT OnPwEvent(LONG id, IPwElement*, IRkData* d) override {
    std::string s = std::to_string(id);
    int key = 0;
    if (d && SUCCEEDED(d->GetInt(L"key", &key))) s += " key=" + std::to_string(key);
    events.push_back(s);
    return S_OK;
  }
  HRESULT OnPwNameEvent(LPCWSTR, IPwElement*, IRkData*) override { return S_OK; }
  std::vector<std::string> events;
};

class RkPwdSafeEditTest : public lx::plat::testing::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    g_pCalls = &m_calls;
    g_nGetModuleResult = 0;
    lx::plat::RegisterModuleExport(kKavelSafeEditFile, "KavelEGetModule", reinterpret_cast<FARPROC>(&StandInGetModule));
    m_hHost = lx::plat::CreateHostWindow({L"host", RECT{0, 0, 800, 600}, nullptr, nullptr, true});
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwWindow), __uuidof(IPwWindow), &m_spWnd));
    ASSERT_EQ(S_OK, m_spWnd->Create(nullptr, nullptr));
    ASSERT_EQ(S_OK, m_spWnd->BindNativeWindow(m_hHost));
    // A second element in the same window, used as a foreign sender in the placement test.
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spOther));
    m_spOther->Create(m_spWnd, nullptr);
  }
  void TearDown() override {
    // Null when a test has already destroyed and released its edit. The edit goes before the
    // window it was created in.
    if (m_spEdit) m_spEdit->Destroy();
    m_spEdit.Release();
    m_spOther->Destroy();
    m_spWnd->Destroy();
    // Cleared only after the destroys above, since destroying the edit still records calls.
    g_pCalls = nullptr;
    PlatformFixture::TearDown();
  }

  // Position and size are set before Create because the component's window is built during Create
  // from the rectangle of that moment. A failed ASSERT here leaves only this helper, not the
  // calling test.
  void NewEdit() {
    ASSERT_EQ(S_OK, lx_meta::pw::CreateCustomElement<CRkPwdSafeEdit>(__uuidof(IPwControl), __uuidof(IRkPwdSafeEdit),
                                                                     reinterpret_cast<void**>(&m_spEdit)));
    m_spEdit->SetPos(40, 30);
    m_spEdit->SetSize(200, 24);
    ASSERT_EQ(S_OK, m_spEdit->Create(m_spWnd, nullptr));
    CComQIPtr<IPwEventSupporter> spEvents(m_spEdit.p);
    ASSERT_TRUE(spEvents);
    for (LONG id : {448L, 452L, 456L, 457L}) spEvents->AddEventListener(id, &m_events);
  }

  // Calls the edit's message handler directly, with the edit itself as sender unless another is
  // given. The handled flag and the result are dropped; tests look only at the recorded calls.
  void Send(UINT msg, INT_PTR p1 = 0, IPwFrame* pSender = nullptr) {
    tagBaseArg arg;
    arg.uMsg = msg;
    arg.nParam1 = p1;
    CComPtr<IPwFrame> spOwn;
    m_spEdit->QueryInterface(__uuidof(IPwFrame), reinterpret_cast<void**>(&spOwn));
    CComPtr<IPwMessageHandler> spHandler;
    m_spEdit->QueryInterface(__uuidof(IPwMessageHandler), reinterpret_cast<void**>(&spHandler));
    BOOL b = FALSE;
    LRESULT lr = 0;
    spHandler->OnMessage(pSender ? pSender : spOwn.p, &arg, &b, &lr, 0);
  }

  std::vector<std::string> m_calls;
  CPwdEventLog m_events;
  HWND m_hHost = nullptr;
  CComPtr<IPwWindow> m_spWnd;
  CComPtr<IPwFrame> m_spOther;
  CComPtr<IRkPwdSafeEdit> m_spEdit;
};

TEST_F(RkPwdSafeEditTest, WithTheComponentCreateBuildsItsWindowAndHandsOverTheSink) {
  NewEdit();
  RECT rc{};
  m_spEdit->GetWindowRect(&rc);
  // 40 + 200 = 240 and 30 + 24 = 54. The component's window is expected one pixel inside on every
  // side: 41,31 and 198x22.
  ASSERT_EQ(rc, (RECT{40, 30, 240, 54}));
  EXPECT_EQ(m_calls, (std::vector<std::string>{"KavelEGetModule", "1 41,31 198x22", "4", "6 16", "19"}));
  ASSERT_NE(g_pLastEdit, nullptr);
  const KavelSafeEditRecord& r = g_pLastEdit->record;
  EXPECT_EQ(r.hHostWnd, m_hHost);
  EXPECT_EQ(r.pfnLoadLibraryA, reinterpret_cast<void*>(&LoadLibraryA));
  EXPECT_EQ(r.pfnSendMessageA, reinterpret_cast<void*>(&SendMessageA));
  EXPECT_EQ(r.chMask, u'\u25CF');
  EXPECT_EQ(r.wReserved, 0);
  EXPECT_EQ(r.crColor1, 0x00D8E9ECu);
  EXPECT_EQ(r.crColor2, 0x00FFFFFFu);
  EXPECT_EQ(r.font.lfHeight, 14);
  EXPECT_EQ(r.font.lfWidth, 0);
  EXPECT_EQ(r.font.lfWeight, 400);
  EXPECT_EQ(r.font.lfOutPrecision, 6);
  EXPECT_EQ(r.font.lfClipPrecision, 0);
  EXPECT_EQ(r.font.lfQuality, 5);
  EXPECT_EQ(r.font.lfCharSet, 0);
  EXPECT_EQ(Utf8(r.font.lfFaceName), "Tahoma");
  EXPECT_EQ(GetPropW(m_hHost, L"LX_IS_SCALE"), reinterpret_cast<HANDLE>(1));
  // Three fields before the font grow with the pointer size: the offset is 40 with 4-byte pointers
  // and 40 + 3 * 4 = 52 with 8-byte ones. Padding or a new field ahead of the font would break
  // this.
  EXPECT_EQ(offsetof(KavelSafeEditRecord, font), 40u + 3 * (sizeof(void*) - 4));

  VARIANT_BOOL b = VARIANT_FALSE;
  EXPECT_EQ(S_OK, m_spEdit->HasSafeEdit(&b));
  EXPECT_EQ(b, VARIANT_TRUE);

  // Drops the creation calls, so the list below holds the teardown alone: the window is destroyed
  // before the object is released.
  m_calls.clear();
  m_spEdit->Destroy();
  m_spEdit.Release();
  EXPECT_EQ(m_calls, (std::vector<std::string>{"2 0", "3"}));
  EXPECT_EQ(lx::plat::ModuleLoadCount(kKavelSafeEditFile), 0) << "the module is freed";
}

TEST_F(RkPwdSafeEditTest, OperationsReachTheComponentByPosition) {
  NewEdit();
  m_calls.clear();
  // 3 rather than 1 shows that a nonzero state is turned into VARIANT_TRUE and not passed through.
  g_pLastEdit->nState = 3;
  VARIANT_BOOL b = VARIANT_FALSE;
  m_spEdit->GetSafeEditState(&b);
  EXPECT_EQ(b, VARIANT_TRUE);
  g_pLastEdit->nState = 0;
  m_spEdit->GetSafeEditState(&b);
  EXPECT_EQ(b, VARIANT_FALSE);
  m_spEdit->SetSafeEditPair(7, 8);
  DWORD dw = 0;
  m_spEdit->GetSafeEditData(&dw);
  EXPECT_EQ(dw, 0xBEEFu);
  m_spEdit->SetSafeEditValue(42);
  m_spEdit->RunSafeEditAction();
  m_spEdit->SetSafeEditOption(5);
  m_spEdit->SetFocus();
  // Null out pointers: S_OK, nothing asked.
  EXPECT_EQ(S_OK, m_spEdit->GetSafeEditState(nullptr));
  EXPECT_EQ(S_OK, m_spEdit->GetSafeEditData(nullptr));
  EXPECT_EQ(S_OK, m_spEdit->HasSafeEdit(nullptr));
  // Two "13" and one "18" come from the calls with real pointers; the calls with null would show
  // up here as extra entries.
  EXPECT_EQ(m_calls, (std::vector<std::string>{"13", "13", "5 7,8", "18", "14 42", "17", "21 5", "9"}));
}

TEST_F(RkPwdSafeEditTest, PlacementAndVisibilityMessages) {
  NewEdit();
  struct Case {
    const char* name;
    UINT msg;
    // The sense differs by message: for 1108 a 1 means hidden, for 1110 a 1 means the parent is
    // visible.
    INT_PTR p1;
    bool bOtherSender;
    bool bHidden;
    std::vector<std::string> calls;
  };
  // Later placement uses other margins than creation: 40 + 5 = 45, 30 + 2 = 32, 200 - 7 = 193 and
  // 24 - 4 = 20, so five pixels at the left and two on the other sides.
  const Case cases[] = {
      {"size changed", 1101, 0, false, false, {"16 45,32 193x20"}},
      {"position changed", 1102, 0, false, false, {"16 45,32 193x20"}},
      {"rectangle changed", 1109, 0, false, false, {"16 45,32 193x20"}},
      {"another sender is ignored", 1101, 0, true, false, {}},
      {"hidden change: hidden", 1108, 1, false, false, {"15 0"}},
      {"hidden change: shown and visible", 1108, 0, false, false, {"15 1"}},
      {"parent visible, element shown", 1110, 1, false, false, {"15 1"}},
      {"parent visible, element hidden", 1110, 1, false, true, {"15 0"}},
      {"parent hidden", 1110, 0, false, false, {"15 0"}},
      {"other messages pass", 101, 5, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for every row so that no row inherits the hidden state of the one before, and ahead of
    // the clear so that calls caused by it are not counted.
    m_spEdit->SetHidden(c.bHidden);
    m_calls.clear();
    Send(c.msg, c.p1, c.bOtherSender ? m_spOther.p : nullptr);
    EXPECT_EQ(m_calls, c.calls);
  }
}

TEST_F(RkPwdSafeEditTest, NotificationsBecomeEvents) {
  NewEdit();
  struct Case {
    int nType;
    std::vector<std::string> events;
    bool bFocusedInner;
  };
  // Types 5 and 6 share event 452 and differ only in the key, 13 or 9. Types 0, 4 and 7 must raise
  // none of the four events listened for.
  const Case cases[] = {{1, {"448"}, false},        {2, {"456"}, true},           {3, {"457"}, false},
                        {4, {}, false},             {5, {"452 key=13"}, false}, {6, {"452 key=9"}, false},
                        {7, {}, false},             {0, {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nType);
    m_events.events.clear();
    m_calls.clear();
    g_pLastEdit->pSink->OnSafeEditNotify(c.nType, 0, 0);
    EXPECT_EQ(m_events.events, c.events);
    // Focus from the component itself is not mirrored back to it.
    EXPECT_EQ(m_calls, std::vector<std::string>{});
    // Type 2 must also leave the element itself reporting focus, besides raising 456.
    if (c.bFocusedInner) {
      BOOL bFocused = FALSE;
      m_spEdit->GetFocused(&bFocused);
      EXPECT_TRUE(bFocused);
    }
  }
}

TEST_F(RkPwdSafeEditTest, WithoutTheComponentItIsAPlainControl) {
  struct Case {
    const char* name;
    bool bAbsent;
    LONG nExportResult;
  };
  const Case cases[] = {{"no file", true, 0}, {"the export fails", false, -2147467259}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written in both rows, so the second one undoes the missing file of the first and gets as far
    // as the export.
    lx::plat::SetModuleFileAbsent(kKavelSafeEditFile, c.bAbsent);
    g_nGetModuleResult = c.nExportResult;
    m_calls.clear();
    NewEdit();
    VARIANT_BOOL b = VARIANT_TRUE;
    EXPECT_EQ(S_OK, m_spEdit->HasSafeEdit(&b));
    EXPECT_EQ(b, VARIANT_FALSE);
    // 7 is neither VARIANT_TRUE nor VARIANT_FALSE, so finding it unchanged proves the getter wrote
    // nothing while still returning S_OK.
    VARIANT_BOOL st = 7;
    DWORD dw = 7;
    EXPECT_EQ(S_OK, m_spEdit->GetSafeEditState(&st));
    EXPECT_EQ(S_OK, m_spEdit->GetSafeEditData(&dw));
    EXPECT_EQ(st, 7);
    EXPECT_EQ(dw, 7u);
    EXPECT_EQ(S_OK, m_spEdit->SetSafeEditPair(1, 2));
    EXPECT_EQ(S_OK, m_spEdit->SetSafeEditValue(1));
    EXPECT_EQ(S_OK, m_spEdit->RunSafeEditAction());
    EXPECT_EQ(S_OK, m_spEdit->SetSafeEditOption(1));
    EXPECT_EQ(S_OK, m_spEdit->SetFocus());
    Send(1101);
    Send(1108, 1);
    // Covers everything since before creation: with the file absent not even the export runs, and
    // with a failing export nothing follows it, the two messages included.
    EXPECT_EQ(m_calls, c.bAbsent ? std::vector<std::string>{} : std::vector<std::string>{"KavelEGetModule"});
    EXPECT_EQ(GetPropW(m_hHost, L"LX_IS_SCALE"), nullptr);
    EXPECT_EQ(S_FALSE, m_spEdit->LoadProperties(nullptr));
    // Each row needs its own teardown, because NewEdit creates into m_spEdit again and expects it
    // empty.
    m_spEdit->Destroy();
    m_spEdit.Release();
  }
}

// The component is looked for in the executable's folder.
TEST_F(RkPwdSafeEditTest, ComponentComesFromTheExecutablesFolder) {
  const std::string exe = std::filesystem::canonical("/proc/self/exe").string();
  // The folder keeps its trailing slash: for "/a/b/test" the part up to rfind + 1 is "/a/b/".
  EXPECT_EQ(lx::WideToUtf8(base::GetExeFolder().GetString()), exe.substr(0, exe.rfind('/') + 1));
  NewEdit();
  VARIANT_BOOL b = VARIANT_FALSE;
  m_spEdit->HasSafeEdit(&b);
  EXPECT_EQ(b, VARIANT_TRUE);
  // One load is held while the edit lives; the first test sees the count return to 0 after
  // release.
  EXPECT_EQ(lx::plat::ModuleLoadCount(kKavelSafeEditFile), 1);
}

}  // namespace
