// The exported model forwards each of its 33 operations to the panel, in
// the interface's order, and answers its defaults without a panel.
#include "StorePanel/VideoStoreModel.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "StorePanel/VideoStorePanel.h"
#include "Public/UserCenterStoreInterface.h"
#include "StoreTesting/VideoStoreTestSupport.h"

// Checks that the model passes interface calls on to a panel, using a panel double that notes the
// calls and gives recognisable answers. CallAll runs once through the interface and gathers the
// answers, and the tests compare these, and the calls noted by the double, with fixed lists.
// Destroy has to be the last call of such a run, because the model no longer reaches its panel
// afterwards. Other tests follow the texts, a failed text copy, a model without a panel, and the
// identity and reference counts of the two exported objects.
extern "C" void* Lx_GetVideoStoreModel();
extern "C" void* Lx_GetUserCenterStoreModel();

namespace {

using lx::testing::CQuietHostCallback;

// A panel that records what reaches it and answers values of its own.
class CRecordingPanel : public CVideoStorePanel {
 public:
  // Names in the order of arrival, so one comparison with kOrder finds a missing, doubled or
  // misplaced call.
  std::vector<std::string> calls;
  // Holds the arguments of the latest call that stores any; each such call replaces the whole
  // list. Numbers are kept as decimal text so that they fit beside the strings.
  std::vector<std::wstring> texts;

  BOOL Create(IPwElement*, IVideoStoreHostCallBack*) override { return Note("Create", TRUE); }
  // The name is noted before the flag goes up, so Destroy itself is recorded once while any
  // override the base teardown runs into stays out of the list.
  void Destroy() override {
    calls.push_back("Destroy");
    // What the panel's own teardown calls is not forwarded by the model.
    m_bInTeardown = true;
    CVideoStorePanel::Destroy();
    m_bInTeardown = false;
  }
  // The method is const but Note appends to calls. Casting the const away is allowed because the
  // tests create the panel as a non-const object.
  BOOL IsCreated() const override { return const_cast<CRecordingPanel*>(this)->Note("IsCreated", TRUE); }
  // Noted under the interface's name, IsShown. The overrides with a leading underscore drop it in
  // the same way, so the list reads in the interface's terms.
  BOOL IsPanelShown() const override { return const_cast<CRecordingPanel*>(this)->Note("IsShown", TRUE); }
  int SelectTabByName(BSTR bstrID, BSTR bstrExt1, BSTR bstrExt2, int nFlag) override {
    texts = {Text(bstrID), Text(bstrExt1), Text(bstrExt2), std::to_wstring(nFlag)};
    return Note("SelectTabByName", 1);
  }
  void OpenChannelList(BSTR* p1, BSTR* p2, BSTR* p3, BSTR* p4, BSTR* p5, BSTR* p6) override {
    texts = {Text(*p1), Text(*p2), Text(*p3), Text(*p4), Text(*p5), Text(*p6)};
    Note("OpenChannelList", 0);
  }
  BOOL IsCurChannelListPageVisible() override { return Note("IsCurChannelListPageVisible", TRUE); }
  // The text has two characters, and CallAll passes its length on, so 2 among the answers shows
  // that the panel's text replaced the old one.
  void GetCurChannelID(CString& str) const override {
    const_cast<CRecordingPanel*>(this)->Note("GetCurChannelID", 0);
    str = L"tv";
  }
  void GetCurTabKey(CString& str) const override {
    const_cast<CRecordingPanel*>(this)->Note("GetCurTabKey", 0);
    str = L"tv_hot";
  }
  void RefreshTabBubblePos() override { Note("RefreshTabBubblePos", 0); }
  void SetTabListWidth(int nWidth, int nReserved) override {
    texts = {std::to_wstring(nWidth), std::to_wstring(nReserved)};
    Note("SetTabListWidth", 0);
  }
  void ShowTabBubble(BOOL) override { Note("ShowTabBubble", 0); }
  void _HideCurrentContent() override { Note("HideCurrentContent", 0); }
  void SetTabListItemSelected(BOOL) override { Note("SetTabListItemSelected", 0); }
  IPwFrame* GetPanelElement() const override {
    const_cast<CRecordingPanel*>(this)->Note("GetPanelElement", 0);
    // A bare number in place of an object: it may be compared but not dereferenced. Each pointer
    // method has its own value, so mixing two of them up would show.
    return reinterpret_cast<IPwFrame*>(0x10);
  }
  IExhibitionObject* GetExhibitionObject() override {
    Note("GetExhibitionObject", 0);
    return reinterpret_cast<IExhibitionObject*>(0x20);
  }
  IExhibitionObject* GetAccountPageExhibitionObject() override {
    Note("GetAccountPageExhibitionObject", 0);
    return reinterpret_cast<IExhibitionObject*>(0x30);
  }
  void RefreshPage() override { Note("RefreshPage", 0); }
  void UpdateTabListSelection(BOOL) override { Note("UpdateTabListSelection", 0); }
  void HideOverlayPages() override { Note("HideOverlayPages", 0); }
  long GetCurPageReservedValue() override { return Note("GetCurPageReservedValue", 7); }
  void OpenTagPage(LPCWSTR, LPCWSTR) override { Note("OpenTagPage", 0); }
  void OpenNewFeedsTagPage(LPCWSTR, LPCWSTR) override { Note("OpenNewFeedsTagPage", 0); }
  long OpenAccountPage(LPCWSTR, int, int) override { return Note("OpenAccountPage", 9); }
  BOOL IsTagPageShown() override { return Note("IsTagPageShown", TRUE); }
  BOOL IsNewFeedsTagPageShown() override { return Note("IsNewFeedsTagPageShown", TRUE); }
  BOOL IsAccountPageShown() override { return Note("IsAccountPageShown", TRUE); }
  long ForwardPreLoadChannelPage() override { return Note("ForwardPreLoadChannelPage", 5); }
  long _RefreshTabList(int nReason) override {
    texts = {std::to_wstring(nReason)};
    return Note("RefreshTabList", 5);
  }
  void HideTagPages(BOOL) override { Note("HideTagPages", 0); }
  BOOL IsCurPageDisableReturn() override { return Note("IsCurPageDisableReturn", TRUE); }
  void SetTabListVipMode(BOOL) override { Note("SetTabListVipMode", 0); }
  void GoZrStoreHome() override { Note("GoZrStoreHome", 0); }

 private:
  // Hands the result straight back, so that an override can note its name and answer in a single
  // expression.
  int Note(const char* name, int result) {
    if (!m_bInTeardown) calls.push_back(name);
    return result;
  }
  // Keeps a null BSTR apart from an empty one: null becomes <null>, while an empty text stays an
  // empty string.
  static std::wstring Text(BSTR b) { return b ? std::wstring(b) : L"<null>"; }
  bool m_bInTeardown = false;
};

// Has to stay in step with CallAll: an operation added there needs its name here at the same
// place, and Destroy stays at the end of both.
const std::vector<std::string> kOrder = {
    "Create", "IsCreated", "IsShown", "SelectTabByName", "OpenChannelList", "IsCurChannelListPageVisible",
    "GetCurChannelID", "GetCurTabKey", "RefreshTabBubblePos", "SetTabListWidth", "ShowTabBubble",
    "HideCurrentContent", "SetTabListItemSelected", "GetPanelElement", "GetExhibitionObject",
    "GetAccountPageExhibitionObject", "RefreshPage", "UpdateTabListSelection", "HideOverlayPages",
    "GetCurPageReservedValue", "OpenTagPage", "OpenNewFeedsTagPage", "OpenAccountPage", "IsTagPageShown",
    "IsNewFeedsTagPageShown", "IsAccountPageShown", "ForwardPreLoadChannelPage", "RefreshTabList", "HideTagPages",
    "IsCurPageDisableReturn", "SetTabListVipMode", "GoZrStoreHome", "Destroy"};

// Calls every operation but Destroy in slot order, then Destroy (slot 6) last,
// and gathers what each answered.
std::vector<long long> CallAll(IVideoStoreInterface* p, CQuietHostCallback* pCallback) {
  // Takes one entry from each operation that answers something, 17 in all. The two out texts count
  // by their length and the pointers by their address, so a single vector can hold everything.
  std::vector<long long> r;
  CString str = L"stale";
  r.push_back(p->Create(nullptr, pCallback));
  r.push_back(p->IsCreated());
  r.push_back(p->IsShown());
  p->SelectTabByName(L"tv", L"a", L"b");
  p->OpenChannelList(L"n", L"fn", L"fv", L"k", L"v", L"i");
  r.push_back(p->IsCurChannelListPageVisible());
  // Filled again before the second out text, so that a model which leaves the string alone shows
  // up as length 5 instead of 6 or 0.
  str = L"stale";
  p->GetCurChannelID(str);
  r.push_back(str.GetLength());
  str = L"stale";
  p->GetCurTabKey(str);
  r.push_back(str.GetLength());
  p->RefreshTabBubblePos();
  p->SetTabListWidth(1366, 2);
  p->ShowTabBubble(TRUE);
  p->HideCurrentContent();
  p->SetTabListItemSelected(TRUE);
  r.push_back(reinterpret_cast<long long>(p->GetPanelElement()));
  r.push_back(reinterpret_cast<long long>(p->GetExhibitionObject()));
  r.push_back(reinterpret_cast<long long>(p->GetAccountPageExhibitionObject()));
  p->RefreshPage();
  p->UpdateTabListSelection(TRUE);
  p->HideOverlayPages();
  r.push_back(p->GetCurPageReservedValue());
  p->OpenTagPage(L"a", L"t");
  p->OpenNewFeedsTagPage(L"a", L"t");
  r.push_back(p->OpenAccountPage(L"a", 1, 0));
  r.push_back(p->IsTagPageShown());
  r.push_back(p->IsNewFeedsTagPageShown());
  r.push_back(p->IsAccountPageShown());
  r.push_back(p->ForwardPreLoadChannelPage());
  r.push_back(p->RefreshTabList());
  p->HideTagPages(TRUE);
  r.push_back(p->IsCurPageDisableReturn());
  p->SetTabListVipMode(FALSE);
  p->GoZrStoreHome();
  p->Destroy();
  return r;
}

class VideoStoreModelTest : public lx::testing::VideoStoreFixture {};

TEST_F(VideoStoreModelTest, ForwardsEveryOperationInOrder) {
  auto spPanel = std::make_shared<CRecordingPanel>();
  // The model shares the panel with the test, which keeps its own pointer to read the records
  // afterwards.
  CVideoStoreModel model(spPanel);
  CQuietHostCallback callback;
  std::vector<long long> answers = CallAll(&model, &callback);
  EXPECT_EQ(spPanel->calls, kOrder);
  // The values follow the pushes in CallAll. The two zeros near the end belong to
  // ForwardPreLoadChannelPage and RefreshTabList: the panel answers 5 to both, but the model does
  // not hand that result on.
  EXPECT_EQ(answers, (std::vector<long long>{TRUE, TRUE, TRUE, TRUE, 2, 6, 0x10, 0x20, 0x30, 7, 9, TRUE, TRUE, TRUE,
                                             0, 0, TRUE}));
}

TEST_F(VideoStoreModelTest, PassesTheTextsOn) {
  struct Case {
    const char* name;
    // The lambdas in the table capture nothing, so they convert to a plain function pointer.
    void (*call)(IVideoStoreInterface*);
    std::vector<std::wstring> texts;
  };
  // The last text of the first row and the only text of the last row are the number 1. Neither
  // call passes it, so the panel gets a flag and a refresh reason that the test did not write.
  const Case cases[] = {
      {"select tab", [](IVideoStoreInterface* p) { p->SelectTabByName(L"tv", L"x", nullptr); },
       {L"tv", L"x", L"<null>", L"1"}},
      {"channel list", [](IVideoStoreInterface* p) { p->OpenChannelList(L"tv", L"", L"v", nullptr, L"5", L"2"); },
       {L"tv", L"", L"v", L"<null>", L"5", L"2"}},
      {"width", [](IVideoStoreInterface* p) { p->SetTabListWidth(1367, 3); }, {L"1367", L"3"}},
      {"refresh tab list", [](IVideoStoreInterface* p) { p->RefreshTabList(); }, {L"1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new panel for each row, so texts left from one call cannot satisfy the next.
    auto spPanel = std::make_shared<CRecordingPanel>();
    CVideoStoreModel model(spPanel);
    c.call(&model);
    EXPECT_EQ(spPanel->texts, c.texts);
  }
}

// A text that cannot be copied raises E_OUTOFMEMORY; the panel is not asked.
TEST_F(VideoStoreModelTest, ATextThatCannotBeCopiedRaisesOutOfMemory) {
  const std::function<void(IVideoStoreInterface*)> calls[] = {
      [](IVideoStoreInterface* p) { p->SelectTabByName(L"tv", L"x", L"y"); },
      [](IVideoStoreInterface* p) { p->OpenChannelList(L"tv", L"a", L"v", L"k", L"5", L"2"); },
  };
  for (const auto& call : calls) {
    auto spPanel = std::make_shared<CRecordingPanel>();
    CVideoStoreModel model(spPanel);
    // Armed only once the panel and the model exist, so that the failure falls into the call under
    // test.
    lx::com::FailBstrAllocations(1);
    HRESULT hr = S_OK;
    try {
      call(&model);
    } catch (HRESULT e) {
      // hr starts as S_OK, so a call that throws nothing fails the comparison below.
      hr = e;
    }
    // The setting lies outside the panel and the model, so it is put back before the checks and
    // the next round.
    lx::com::FailBstrAllocations(0);
    EXPECT_EQ(hr, E_OUTOFMEMORY);
    EXPECT_TRUE(spPanel->calls.empty());
  }
}

// After destroy (and without a panel at all) every operation answers its
// default: the panel is not reached again, out texts come back empty.
TEST_F(VideoStoreModelTest, AnswersDefaultsWithoutAPanel) {
  auto spPanel = std::make_shared<CRecordingPanel>();
  CVideoStoreModel model(spPanel);
  model.Destroy();
  // Drops the Destroy noted by the line above; any name found later is a call that got through
  // afterwards.
  spPanel->calls.clear();
  CQuietHostCallback callback;
  // One zero for each of the 17 answers CallAll gathers. For the two out texts zero is the length,
  // so a string still holding the old text would give 5 and fail.
  const std::vector<long long> defaults(17, 0);
  EXPECT_EQ(CallAll(&model, &callback), defaults);
  EXPECT_TRUE(spPanel->calls.empty());

  CVideoStoreModel empty(nullptr);
  EXPECT_EQ(CallAll(&empty, &callback), defaults);
}

TEST_F(VideoStoreModelTest, UnknownAnswersTheModelOnly) {
  IVideoStoreInterface* p = static_cast<IVideoStoreInterface*>(Lx_GetVideoStoreModel());
  ASSERT_NE(p, nullptr);
  // Each getter hands out the same object on a second call.
  EXPECT_EQ(Lx_GetVideoStoreModel(), Lx_GetVideoStoreModel());
  EXPECT_NE(Lx_GetUserCenterStoreModel(), nullptr);
  EXPECT_EQ(Lx_GetUserCenterStoreModel(), Lx_GetUserCenterStoreModel());

  void* pOut = nullptr;
  EXPECT_EQ(p->QueryInterface(__uuidof(IVideoStoreInterface), &pOut), S_OK);
  EXPECT_EQ(pOut, p);
  // A successful QueryInterface adds a reference, so each success in this test is paired with a
  // Release. The refused queries add none and get none.
  p->Release();
  EXPECT_EQ(p->QueryInterface(__uuidof(IUnknown), &pOut), S_OK);
  EXPECT_EQ(pOut, p);
  p->Release();
  // A value other than null shows that a refused query leaves the out pointer as it was. Callers
  // therefore have to go by the result code and not by a null pointer.
  void* pUntouched = reinterpret_cast<void*>(0x1234);
  EXPECT_EQ(p->QueryInterface(__uuidof(IUserCenterStoreInterface), &pUntouched), E_NOINTERFACE);
  EXPECT_EQ(pUntouched, reinterpret_cast<void*>(0x1234));
  // A null out pointer is answered with E_POINTER even for an interface the object has.
  EXPECT_EQ(p->QueryInterface(__uuidof(IVideoStoreInterface), nullptr), E_POINTER);
  IUserCenterStoreInterface* pUser = static_cast<IUserCenterStoreInterface*>(Lx_GetUserCenterStoreModel());
  EXPECT_EQ(pUser->QueryInterface(__uuidof(IUserCenterStoreInterface), &pOut), S_OK);
  EXPECT_EQ(pOut, pUser);
  pUser->Release();
  pUntouched = reinterpret_cast<void*>(0x1234);
  EXPECT_EQ(pUser->QueryInterface(__uuidof(IVideoStoreInterface), &pUntouched), E_NOINTERFACE);
  EXPECT_EQ(pUntouched, reinterpret_cast<void*>(0x1234));
  // The static object's own reference keeps it: counts go up and back down.
  ULONG n = p->AddRef();
  // AddRef answers the raised count, so Release has to answer one less. With a resting count of 1,
  // n is 2 and Release gives 1, which just meets the lower bound checked next.
  EXPECT_EQ(p->Release(), n - 1);
  EXPECT_GE(n - 1, 1u);
}

}  // namespace
