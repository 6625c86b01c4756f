/*
 * Runs a banner with a title strip and two faces, a row of guess cards and a picture carousel, of
 * which at most one is showing. CreateFrame builds the elements and joins the services,
 * ResetChannelList then binds the lists, and Destroy undoes both. Carousel entry i and title
 * record i describe the same item, and m_nCurCycleIndex says which one is marked, with -1 while
 * the cards show. Rotation, hover and clicks all move the carousel through _SwitchCycleImage.
 * Pictures come from a service that answers at once or later, and each is laid out when put and
 * again once decoded.
 */
#include "FocusImages/FocusImageBingeWatchingControls.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>

#include "basalt/RkAssert.h"
#include "basalt/RkTimer.h"
#include "com/ModuleNames.h"
#include "com/Text.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "tallow/ClientInfo.h"
#include "tallow/Config.h"
#include "tallow/FileCoCreateInstance.h"
#include "UIElement.h"
#include "UtilPw.h"
#include "ColumnSupport/ElementHelpers.h"
#include "ColumnSupport/LayoutPropertySetters.h"
#include "ColumnSupport/RecReportBuilders.h"
#include "ColumnSupport/StatEventHelpers.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnInterfaces/ColumnPanelInformationProvider.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "ColumnSupport/PlayerColumnHelpers.h"
#include "Reports/ReportUserAction.h"
#include "LxAsync/AsyncTask.h"
#include "Records/RkRecord.h"
#include "Reports/SharedReportInstance.h"
#include "StoreCore/ColumnPanelCallBack.h"
#include "PosterCards/MovieTemplate.h"
#include "FocusImages/CarouselDefaultPicture.h"
#include "FocusImages/CycleImageControls.h"
#include "FocusImages/FocusGuessRow.h"
#include "FocusImages/FocusGuessWatchingTemplate.h"
#include "FocusImages/FocusImageReports.h"
#include "FocusImages/UIFocusGuessScrollFrm.h"
#include "FocusImages/UIFocusImageBingeWatchingPanel.h"
#include "FocusImages/UIFocusImageBingeWatchingPanel_ErrorPanel.h"
#include "FocusImages/WatchProgress.h"

// A macro, since __LINE__ has to expand at the place that logs. LogFocusLine is a function and
// therefore takes the line number as an argument.
#define FOCUS_LOG(level, func, ...)                                                                         \
  KiroLogOutToFileW(L"VideoStore", kLumenfoldModuleName, level,                                              \
                    "VideoStorePanel/FocusImageBingeWatchingControls", __LINE__, func, __VA_ARGS__)

namespace {

constexpr LONG kEventClick = 4099;
constexpr LONG kEventEnter = 4103;
constexpr LONG kEventLeave = 4104;
// _LayerCycleImages gives these two values to the current entry and to the rest, which is how the
// picture being faded in is told apart from the one it replaces.
constexpr LONG kCurrentLayer = 9;
constexpr LONG kOtherLayer = 10;
constexpr UINT kMsgMouseLeave = 103;
constexpr UINT kMsgHost904 = 904;
constexpr UINT kMsgHost1101 = 1101;
constexpr DWORD kCurrentColor = 0xFFFF4D34;
constexpr DWORD kOtherTitleColor = 0x99FFFFFF;
constexpr DWORD kOtherSubtitleColor = 0xFFFFFFFF;
constexpr DWORD kDefaultBackdrop = 0xFF29292F;
constexpr DWORD kStripCarousel = 0x99000000;
constexpr DWORD kStripCards = 0xFF1F1F1F;
constexpr const wchar_t* kDefaultPicture = L"@lumenkitres:VideoStorePanel\\defaultpic_CycleImage.svg";
// Has to stay a part of kDefaultPicture. _LayoutCycleImage and BackdropColor search an image's
// source for this text to tell the placeholder from an item's own picture, and the search is
// case-sensitive.
constexpr const wchar_t* kDefaultPictureMark = L"defaultpic_CycleImage.svg";
constexpr const wchar_t* kFullColon = L"\uFF1A";
constexpr const wchar_t* kModuleCarousel = L"focus_cycle_image";
constexpr const wchar_t* kIconFollowNormal =
    L"@lumenkitres:videostorepanel\\FocusImageBingeWatching\\icon_other_youfollow_normal.svg";
constexpr const wchar_t* kIconFollowActive =
    L"@lumenkitres:videostorepanel\\FocusImageBingeWatching\\icon_other_youfollow_active.svg";
constexpr const wchar_t* kIconRecommendNormal =
    L"@lumenkitres:videostorepanel\\FocusImageBingeWatching\\icon_other_recommend_normal.svg";
constexpr const wchar_t* kIconRecommendActive =
    L"@lumenkitres:videostorepanel\\FocusImageBingeWatching\\icon_other_recommend_active.svg";
constexpr const wchar_t* kGuessBackground = L"@lumenkitres:videostorepanel\\FocusImageBingeWatching\\bg_guess.jpg";
// The two sink names go to Advise in CreateFrame and again to Unadvise in Destroy, so both calls
// have to use the same constant.
constexpr const wchar_t* kLoginSinkName = L"CFocusImageBingeWatchingControls::CMivoAppLoginEvent";
constexpr const wchar_t* kWatchSinkName = L"CFocusImageBingeWatchingControls::CWatchHistoryMgrEvent";

// One row per column count from 4 to 8, found at index count - 4. The values are positional and
// must follow the field order of FocusSizes.
constexpr focus_images::FocusSizes kSizes[5] = {{230, 24, 6, 261, 550, 12, 9},
                                                {230, 24, 6, 261, 750, 12, 9},
                                                {250, 26, 15, 310, 930, 12, 9},
                                                {250, 32, 25, 400, 1130, 14, 11},
                                                {270, 32, 25, 400, 1330, 14, 11}};
// Fallbacks for ConfiguredPictureFit: nScale is a percentage of the picture's natural size, nLeft
// and nTop are margins. Negative margins push the picture beyond the left and top edges.
struct ScaleRow {
  int nScale, nLeft, nTop;
};
constexpr ScaleRow kScaleRows[5] = {{60, -140, -44}, {60, -36, -44}, {75, -48, -62}, {80, -80, -32}, {100, -80, -90}};

// Guards the index into both kSizes and kScaleRows. Admitting another column count here needs a
// new row in both tables, or the lookup reads past their end.
bool HasRow(int n) { return n >= 4 && n <= 8; }

// Turns automatic width and height on or off together, so that an element follows its content
// instead of a fixed size.
void SetContentSized(IPwElement* p, BOOL bOn) {
  if (!p) return;
  p->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(bOn ? 1 : 0));
  p->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(bOn ? 1 : 0));
}

// Gives an empty pointer both for a missing parent and for a name not found, so lookups can be
// chained and tested once at the end.
CComPtr<IPwElement> Find(IPwElement* pIn, const wchar_t* szName) {
  CComPtr<IPwElement> sp;
  if (pIn) pIn->FindChild(szName, &sp);
  return sp;
}

// The flag is the hidden state, not the visible one: TRUE takes the element off the screen.
void Hide(IPwElement* p, BOOL bHidden) {
  if (p) p->SetHidden(bHidden);
}

// Takes the caller's pointer by reference and leaves it empty, so a second call on the same member
// does nothing. Cleanup of half-built items and repeated teardown rely on that.
template <typename I>
void RemoveAndRelease(CComPtr<I>& sp) {
  if (!sp) return;
  RemoveFromParent(sp);
  sp.Release();
}

CString SourceOf(ILxImageStatic* p) {
  CComBSTR bstr;
  if (p) p->GetSource(&bstr);
  return bstr.m_str ? CString(bstr.m_str) : CString();
}

// Makes a new brush on each call. If no brush can be made, the element keeps the background it
// had.
void SetSolidBackground(IPwElement* p, DWORD argb) {
  CComPtr<IPwColorBrush> spBrush;
  if (!p || !CreatePwObject<IPwColorBrush>(&spBrush.p) || !spBrush) return;
  spBrush->SetColor(argb);
  p->SetBackground(spBrush);
}

CComPtr<IPwFont> MakeFont(double dSize) {
  CComPtr<IPwFont> spFont;
  if (!CreatePwObject<IPwFont>(&spFont.p) || !spFont) return nullptr;
  spFont->SetFontSize(dSize);
  return spFont;
}

// A null parent gives a null child. A chain of calls can therefore run without tests in between,
// and one check at the end catches a failure at any link, as _CreateCycleImageItem does.
template <typename I>
CComPtr<I> MakeChild(IPwElement* pParent) {
  CComPtr<I> sp;
  if (!pParent || !CreatePwObject<I>(&sp.p) || !sp || FAILED(sp->Create(pParent, nullptr))) return nullptr;
  return sp;
}

// Made with no parent: its settings go on before it joins the tree.
template <typename I>
CComPtr<I> MakeUnattached() {
  CComPtr<I> sp;
  if (!CreatePwObject<I>(&sp.p) || !sp || FAILED(sp->Create(nullptr, nullptr))) return nullptr;
  return sp;
}

// Appends p to pParent; one that cannot join is taken down and released.
bool AttachTo(IPwElement* pParent, CComPtr<IPwStackPanel>& p) {
  if (p && pParent && SUCCEEDED(pParent->AddChild(p, 0))) return true;
  if (p) p->Destroy();
  p.Release();
  return false;
}

// Layout is run before the size is read, because callers ask right after changing a text or font
// and need the width that results from it. Each call costs a layout pass, also inside loops over
// the rows.
LONG WidthOf(IPwElement* p) {
  if (!p) return 0;
  lx::plat::PwLayoutNow();
  SIZE size{};
  p->GetSize(&size);
  return size.cx;
}

// The key a picture answer must carry to be put on an entry.
CString ItemKeyOf(IRkData* pItem) {
  // A null item gives an empty key without the bar, which differs from the key of an item that has
  // no ids.
  if (!pItem) return CString();
  // The first id that is not empty wins, in the order cid, vid, lid. An item with no cid, vid
  // \"v1\" and title \"A\" gets \"v1|A\"; with no id at all the key is \"|A\".
  CString strKey = rk_record::Text(pItem, L"cid");
  if (strKey.IsEmpty()) strKey = rk_record::Text(pItem, L"vid");
  if (strKey.IsEmpty()) strKey = rk_record::Text(pItem, L"lid");
  strKey += L"|";
  strKey += rk_record::Text(pItem, L"title");
  return strKey;
}

// A whole decimal number other than 0.
bool IsNonZeroNumber(const CString& s) {
  // \"1\" and \"-2\" pass; \"0\", \"1x\" and an empty text do not. The end pointer has to reach
  // the terminator, which is what rejects trailing characters, and it has to have moved, which
  // rejects a text without digits.
  if (s.IsEmpty()) return false;
  const wchar_t* p = s.GetString();
  wchar_t* pEnd = nullptr;
  const long v = std::wcstol(p, &pEnd, 10);
  return pEnd && *pEnd == L'\0' && pEnd != p && v != 0;
}

}  // namespace

namespace focus_images {

// Maps 4 columns to row 0 and 8 columns to row 4. Other counts get an empty FocusSizes rather than
// the nearest row, so callers have to cope with sizes that are not positive.
FocusSizes FocusSizesFor(int nColumnCount) {
  return HasRow(nColumnCount) ? kSizes[nColumnCount - 4] : FocusSizes{};
}

// Counts the whole rows that fit below the head titles. With a height of 261, an allowance of 6, a
// head of 81 and rows of 24, (261 - 6 - 81) / 24 = 174 / 24 gives 7, and the partial eighth row is
// dropped. A head taller than the space gives zero or a negative count, which hides every row in
// _LayoutCycleTitles.
int ShownTitleRows(int nColumnCount, int nHeadHeight) {
  const FocusSizes s = FocusSizesFor(nColumnCount);
  // Keeps the division below from dividing by zero for a column count without a table row.
  if (s.nRowHeight <= 0) return 0;
  return (s.nHeight - s.nAllowance - nHeadHeight) / s.nRowHeight;
}

// Scales the natural size by a percentage and adds a left and top margin, each read from the
// configuration under a key with the column count in it, such as Scale_6, with the table row as
// fallback. At 75 percent a 1600 x 600 picture becomes 1200 x 450.
PictureFit ConfiguredPictureFit(SIZE natural, int nColumnCount) {
  PictureFit fit{};
  if (natural.cx <= 0 || natural.cy <= 0) return fit;
  if (!HasRow(nColumnCount)) return fit;
  const ScaleRow& row = kScaleRows[nColumnCount - 4];
  CString strScale, strLeft, strTop;
  strScale.Format(L"Scale_%d", nColumnCount);
  strLeft.Format(L"MarginLeft_%d", nColumnCount);
  strTop.Format(L"MarginTop_%d", nColumnCount);
  const int S = GetConfigInt(L"CycleImageSize", strScale, row.nScale, 1);
  const int L = GetConfigInt(L"CycleImageSize", strLeft, row.nLeft, 1);
  const int T = GetConfigInt(L"CycleImageSize", strTop, row.nTop, 1);
  // Set even if no usable size follows: the caller applies the margins in any case and the size
  // only when bSized is set.
  fit.margins = RECT{L, T, 0, 0};
  const LONG cx = natural.cx * S / 100, cy = natural.cy * S / 100;
  // Integer division can bring a tiny picture or a small percentage down to 0; such a size is not
  // handed out.
  if (cx > 0 && cy > 0) {
    fit.bSized = true;
    fit.size = SIZE{cx, cy};
  }
  return fit;
}

// Gives one side of the picture the area's length and scales the other by the same factor, so the
// proportions stay. A 1920 x 1080 picture for an area of 780 x 261 becomes 780 x 438: 780 / 1920 *
// 1080 is 438.75 and the fraction is cut. Margins stay 0, and an empty picture or area leaves
// bSized unset.
PictureFit CenterCropPictureFit(SIZE natural, SIZE area) {
  PictureFit fit{};
  if (natural.cx <= 0 || natural.cy <= 0 || area.cx <= 0 || area.cy <= 0) return fit;
  fit.bSized = true;
  if (natural.cx / natural.cy > area.cx / area.cy) {
    fit.size = SIZE{static_cast<LONG>(static_cast<double>(area.cy) / natural.cy * natural.cx), area.cy};
  } else {
    fit.size = SIZE{area.cx, static_cast<LONG>(static_cast<double>(area.cx) / natural.cx * natural.cy)};
  }
  return fit;
}

// From 0 it takes 17 steps to reach 255, as 17 * 15 = 255. The cap also holds for other starting
// values, and _FadeInStep relies on reaching 255 to stop its timer.
int NextFadeAlpha(int nAlpha) { return std::min(255, nAlpha + 15); }

// The caller passes its own line and function name, so the entry points to where the message arose
// and not to this helper.
void LogFocusLine(int nLevel, int nLine, const wchar_t* szFunction, const CString& strMessage) {
  KiroLogOutToFileFMTW(L"VideoStore", kLumenfoldModuleName, nLevel, "VideoStorePanel/FocusImageBingeWatchingControls",
                       nLine, szFunction, fmt::format(L"[{}]{}", szFunction, strMessage.GetString()).c_str());
}

// The item's colour is used only behind the item's own picture. While the source is empty or is
// the placeholder, the neutral colour is given.
DWORD BackdropColor(const CString& strPath, int nRgb) {
  if (!strPath.IsEmpty() && strPath.Find(kDefaultPictureMark) < 0) return MakeOpaqueColor(nRgb);
  return kDefaultBackdrop;
}

}  // namespace focus_images

// What the controls register with the observer service: counted, and cut off
// at Destroy so that a delivery still queued reaches nobody.
class CFocusImageBingeWatchingControls::ObserverProxy
    : public lx::com::TComObject<CFocusImageBingeWatchingControls::ObserverProxy, IObserver> {
 public:
  // Keeps a plain pointer and no reference, so the registration does not keep the controls alive.
  // Their destructor runs Destroy, which cuts the pointer.
  explicit ObserverProxy(CFocusImageBingeWatchingControls* pOwner) : m_pOwner(pOwner) {}
  void CutOff() { m_pOwner = nullptr; }
  // A delivery after the cut still reports success, so the service sees no error from a listener
  // that is merely gone.
  HRESULT Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) override {
    return m_pOwner ? m_pOwner->Observe(bstrTopic, bstrParam, nFlag) : S_OK;
  }

 private:
  // Not owned; null once CutOff has run.
  CFocusImageBingeWatchingControls* m_pOwner;
};

CFocusImageBingeWatchingControls::CFocusImageBingeWatchingControls()
    : m_spTimer(this), m_spHostMsgListener(this), m_spGuessMsgListener(this), m_spEventListener(this),
      m_eventHelper(this) {
  // Attach takes over the pointer without adding a reference. The proxy exists from construction
  // on, so GetObserver can be used before CreateFrame.
  m_spObserver.Attach(ObserverProxy::CreateInstance(this));
}

// Destroy returns at once if it has already run, so an explicit call before destruction does no
// harm.
CFocusImageBingeWatchingControls::~CFocusImageBingeWatchingControls() { Destroy(); }

std::shared_ptr<CFocusImageBingeWatchingControls> CFocusImageBingeWatchingControls::Make() {
  return std::make_shared<CFocusImageBingeWatchingControls>();
}

IObserver* CFocusImageBingeWatchingControls::GetObserver() const { return m_spObserver.p; }

// The pointer leads into the vector. It goes stale as soon as entries are added or removed, so it
// must not be kept across ResetCycleImage.
const CFocusImageBingeWatchingControls::CycleEntry* CFocusImageBingeWatchingControls::GetEntry(int i) const {
  return i >= 0 && i < GetEntryCount() ? &m_vecCycleImages[static_cast<size_t>(i)] : nullptr;
}

// As with GetEntry, the result is valid only until the records change; an index out of range gives
// null.
const CFocusImageBingeWatchingControls::TitleRecord* CFocusImageBingeWatchingControls::GetTitle(int i) const {
  return i >= 0 && i < GetTitleCount() ? &m_vecCycleTitles[static_cast<size_t>(i)] : nullptr;
}

// The vector keeps ownership of the card. Null means either an index out of range or a slot
// without a card.
CFocusGuessWatchingTemplate* CFocusImageBingeWatchingControls::GetCard(int i) const {
  return i >= 0 && i < GetCardCount() ? m_vecGuessTemplates[static_cast<size_t>(i)].spCard.get() : nullptr;
}

int CFocusImageBingeWatchingControls::GetCardItemIndex(int i) const {
  return i >= 0 && i < GetCardCount() ? m_vecGuessTemplates[static_cast<size_t>(i)].nItemIndex : -1;
}

// Builds the element tree from the root inwards and ends on the card face. FALSE means that a
// required area, title stack or the picture service is missing; what was made up to then stays in
// the members and is taken down by Destroy. Login, watch history and the observer service are
// optional, and their absence does not fail the call.
BOOL CFocusImageBingeWatchingControls::CreateFrame(IPwElement* pParent, IChannelPageCallBack* pPageCallBack,
                                                   IColumnPanelCallBack* pColumnCallBack,
                                                   IColumnPanelInformationProvider* pProvider, int nColumnCount) {
  static const wchar_t* kFn = L"CFocusImageBingeWatchingControls::CreateFrame";
  if (m_bDestroyed) return FALSE;
  m_nColumnCount = nColumnCount;
  m_pColumnCallback = pColumnCallBack;
  m_pPageCallback = pPageCallBack;
  m_pInfoProvider = pProvider;
  if (m_pPageCallback) {
    m_strChannelPageID = m_pPageCallback->GetChannelPageID();
    // The current tab starts as this page and changes later through the tab topics in Observe.
    m_strCurTabId = m_strChannelPageID;
  }
  // On a first call no title panel exists yet, so this only works out m_nCycleShowCount for the
  // new column count, with a head height of 0.
  _LayoutCycleTitles();
  // Provisional sizes. _LayoutTitles sets both fonts to the sizes for the column count, and the
  // rows share these two objects.
  m_spSmallFont = MakeFont(9);
  m_spLargeFont = MakeFont(12);
  m_spEventListener->BindOnPwEvent(&CFocusImageBingeWatchingControls::OnPwEvent);
  m_spTimer->BindOnTimer(&CFocusImageBingeWatchingControls::OnTimer);
  if (!m_spLogin &&
      SUCCEEDED(FileCoCreateInstance(kKeyloModuleName, CLSID_MivoLoginService, nullptr, CLSCTX_ALL,
                                     __uuidof(IMivoLoginService), reinterpret_cast<void**>(&m_spLogin))) &&
      m_spLogin)
    static_cast<CMivoAppLoginEvent*>(this)->Advise(m_spLogin, kLoginSinkName);
  if (!m_spWatchHistoryMgr &&
      SUCCEEDED(FileCoCreateInstance(kDromelModuleName, CLSID_WatchHistoryMgr, nullptr, CLSCTX_ALL,
                                     __uuidof(IWatchHistoryMgr), reinterpret_cast<void**>(&m_spWatchHistoryMgr))) &&
      m_spWatchHistoryMgr)
    static_cast<CWatchHistoryMgrEvent*>(this)->Advise(m_spWatchHistoryMgr, kWatchSinkName);

  {
    auto spLayout = lx_meta::pw::MakeUIElement<ui::UIFocusImageBingeWatchingPanel>();
    if (spLayout) {
      spLayout->Create(CComQIPtr<IPwFrame>(pParent));
      m_pRootFrame = spLayout->GetRoot();
      // These names have to match the ones in the layout. A name that is not found leaves the
      // member empty, which the check further down turns into a failure.
      m_pGuessImageWrapper = Find(m_pRootFrame, L"GuessImageWrapper");
      m_pFocusImageWrapper = Find(m_pRootFrame, L"FocusImageWrapper");
      m_pFocusTitleWrapper = Find(m_pRootFrame, L"FocusTitleWrapper");
      if (CComQIPtr<IPwFrame> spStrip{m_pFocusTitleWrapper}) spStrip->SetLayoutFlag(TRUE);
    }
  }
  if (m_pRootFrame) {
    // The column's own frame hosts the controls; its messages end the first
    // card's hover play.
    m_pRootFrame->GetParent(&m_pHostElement);
    m_spHostMsgListener->BindOnMessage(&CFocusImageBingeWatchingControls::OnHostMessage);
    if (CComQIPtr<IPwMessageSupporter> s{m_pHostElement}) s->AddMessageListener(m_spHostMsgListener.Get());
  }
  if (m_pGuessImageWrapper) {
    m_spGuessMsgListener->BindOnMessage(&CFocusImageBingeWatchingControls::OnGuessWrapperMessage);
    if (CComQIPtr<IPwMessageSupporter> s{m_pGuessImageWrapper}) s->AddMessageListener(m_spGuessMsgListener.Get());
  }
  // The background is optional: if it cannot be made, creation goes on without it.
  if (!m_spGuessBackground && m_pGuessImageWrapper && CreateLxImageStatic(&m_spGuessBackground.p) &&
      m_spGuessBackground && SUCCEEDED(m_spGuessBackground->Create(m_pGuessImageWrapper, nullptr))) {
    m_spGuessBackground->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
    m_spGuessBackground->SetName(L"GuessImageWrapperBackground");
    m_spGuessBackground->SetLayer(12);
    m_spGuessBackground->SetScaleMode(4);
    m_spGuessBackground->SetSource(CComBSTR(kGuessBackground));
    m_spGuessBackground->StartDecode();
  }
  // Made only if all three areas were found, so the test that follows has a single place to fail
  // before anything is attached to them.
  if (m_pGuessImageWrapper && m_pFocusImageWrapper && m_pFocusTitleWrapper)
    m_pAllTitleStackPanel = MakeUnattached<IPwStackPanel>();
  if (!m_pGuessImageWrapper || !m_pFocusImageWrapper || !m_pFocusTitleWrapper || !m_pAllTitleStackPanel) {
    FOCUS_LOG(1, kFn, L"[%s] the areas are missing", kFn);
    return FALSE;
  }
  m_pAllTitleStackPanel->SetName(L"FocusAllTitleStackPanel");
  m_pAllTitleStackPanel->SetOrientation(PwStack_Vertical);
  SetPwStackPanelValue(m_pAllTitleStackPanel, -1);
  m_pAllTitleStackPanel->SetAnchor(L"TOPCENTER");
  // Unsized, it fills the title strip.
  m_pAllTitleStackPanel->SetSlot(PwSlot::ElementFlag143, PwSlotValue::MakeInt(1));
  if (!AttachTo(m_pFocusTitleWrapper, m_pAllTitleStackPanel)) return FALSE;
  m_pHeadTitleStackPanel = MakeUnattached<IPwStackPanel>();
  if (!m_pHeadTitleStackPanel) return FALSE;
  m_pHeadTitleStackPanel->SetName(L"FocusHeadTitleStackPanel");
  m_pHeadTitleStackPanel->SetOrientation(PwStack_Vertical);
  m_pHeadTitleStackPanel->SetAnchor(L"TOPLEFT,RIGHT");
  SetContentSized(m_pHeadTitleStackPanel, TRUE);
  // Joined before the picture titles are, so that the head rows come first in the vertical stack
  // and the picture titles follow below them.
  if (!AttachTo(m_pAllTitleStackPanel, m_pHeadTitleStackPanel)) return FALSE;
  m_pImageTitleStackPanel = MakeUnattached<IPwStackPanel>();
  if (!m_pImageTitleStackPanel) return FALSE;
  m_pImageTitleStackPanel->SetName(L"FocusImageTitleStackPanel");
  m_pImageTitleStackPanel->SetOrientation(PwStack_Vertical);
  m_pImageTitleStackPanel->SetAnchor(L"LEFTCENTER,RIGHT");
  SetContentSized(m_pImageTitleStackPanel, TRUE);
  m_pImageTitleStackPanel->SetLayer(9);
  if (!AttachTo(m_pAllTitleStackPanel, m_pImageTitleStackPanel)) return FALSE;

  // Needed, unlike the login and watch history services above: without it creation fails here.
  if (!m_spPicService &&
      (FAILED(FileCoCreateInstance(kDromelModuleName, CLSID_PicDownloadService, nullptr, CLSCTX_ALL,
                                   __uuidof(IPicDownloadService), reinterpret_cast<void**>(&m_spPicService))) ||
       !m_spPicService)) {
    FOCUS_LOG(1, kFn, L"[%s] no picture service", kFn);
    return FALSE;
  }
  {
    auto spLayout = lx_meta::pw::MakeUIElement<ui::UIFocusGuessScrollFrm>();
    if (spLayout) {
      spLayout->Create(CComQIPtr<IPwFrame>(m_pGuessImageWrapper));
      // Nothing in this block fails the call. Members that stay empty are tested where they are
      // used.
      m_pGuessScrollFrm = spLayout->GetRoot();
      m_pGuessScrollView = Find(m_pGuessScrollFrm, L"FocusGuessScrollView");
      m_pGuessStackPanel = Find(m_pGuessScrollFrm, L"FocusGuessStackPanel");
      m_pPrevPageBtn = Find(m_pGuessScrollFrm, L"previousPageBtn");
      m_pNextPageBtn = Find(m_pGuessScrollFrm, L"nextPageBtn");
      m_pGuessRightCover = Find(m_pGuessScrollFrm, L"FocusGuessRightCover");
      for (IPwElement* p : {m_pPrevPageBtn.p, m_pNextPageBtn.p})
        if (CComQIPtr<IPwEventSupporter> s{p}) s->AddEventListener(kEventClick, m_spEventListener.Get());
      // The row's stack paints above its siblings: the mask and the next
      // button are lifted over it.
      for (IPwElement* p : {m_pGuessRightCover.p, m_pNextPageBtn.p})
        if (p) p->SetSlot(PwSlot::FrameSlot162, PwSlotValue::MakeInt(2));
    }
  }
  // The topic texts must match those compared in Observe letter for letter, including their
  // spelling. One proxy serves them all.
  if (_EnsureObserverService()) {
    for (const wchar_t* szTopic :
         {L"OnSwitchChannelList", L"OnVideoStoreTabSwitch", L"MainPlayerPlayed", L"MainPlayerStoped"})
      m_spObserverService->AddObserver(szTopic, m_spObserver);
    FOCUS_LOG(1, kFn, L"%s-->observer pointer is %p", kFn,
              static_cast<const void*>(static_cast<IObserver*>(m_spObserver.p)));
  }
  // Start on the cards with no title marked. This call also starts the rotation timer.
  _ActivateGuessPanel();
  ShowFirstItemHoverPlay();
  return TRUE;
}

// Takes everything down in an order that keeps each listener and service usable until what depends
// on it has been detached. The elements come last, because unbinding still needs them.
void CFocusImageBingeWatchingControls::Destroy() {
  if (m_bDestroyed) return;
  // Set before anything is released: callbacks that arrive during the teardown test this flag and
  // return.
  m_bDestroyed = true;
  m_spEventListener->UnbindAll();
  m_eventHelper.RemoveAllListeners();
  for (IPwElement* p : {m_pPrevPageBtn.p, m_pNextPageBtn.p})
    if (CComQIPtr<IPwEventSupporter> s{p}) s->RemoveEventListener(kEventClick, m_spEventListener.Get());
  // Has to run while the event listener member still holds its object, because each picture and
  // title button is unbound with it. It also removes the decode handlers, which hold references to
  // the elements.
  _ClearCycleImage();
  m_vecGuessTemplates.clear();
  m_spChannelListGuess.Release();
  m_spChannelList.Release();
  RkTimer::EraseTimerCallback(m_spTimer.Get(), 0);
  m_spTimer->UnbindAll();
  if (m_spPicService) {
    // Requests were made with this object as their callback, so they are cancelled before the
    // service is let go.
    m_spPicService->CancelPictures(static_cast<IPicDataCallback*>(this));
    m_spPicService.Release();
  }
  if (m_spLogin) {
    static_cast<CMivoAppLoginEvent*>(this)->Unadvise(m_spLogin, kLoginSinkName);
    m_spLogin.Release();
  }
  if (m_spWatchHistoryMgr) {
    static_cast<CWatchHistoryMgrEvent*>(this)->Unadvise(m_spWatchHistoryMgr, kWatchSinkName);
    m_spWatchHistoryMgr.Release();
  }
  // May create the service once more just to remove the proxy, if it could not be had earlier.
  if (_EnsureObserverService()) m_spObserverService->RemoveObserver(L"*", m_spObserver);
  m_spObserverService.Release();
  // Done after the removal and regardless of it, since the service may still hold a reference to
  // the proxy.
  if (m_spObserver) m_spObserver->CutOff();
  // The host and wrapper pointers are still needed to take the message listeners off, so they are
  // released only afterwards.
  if (CComQIPtr<IPwMessageSupporter> s{m_pHostElement}) s->RemoveMessageListener(m_spHostMsgListener.Get());
  if (CComQIPtr<IPwMessageSupporter> s{m_pGuessImageWrapper})
    s->RemoveMessageListener(m_spGuessMsgListener.Get());
  m_spHostMsgListener->UnbindAll();
  m_spGuessMsgListener->UnbindAll();
  m_pHostElement.Release();
  RemoveAndRelease(m_pGuessImageWrapper);
  RemoveAndRelease(m_pFocusImageWrapper);
  RemoveAndRelease(m_pFocusTitleWrapper);
  RemoveAndRelease(m_pImageTitleStackPanel);
  RemoveAndRelease(m_pRootFrame);
  RemoveAndRelease(m_pErrorPanel);
  m_btnRetry.RemoveFromParent();
  // std::addressof is needed because CComPtr overloads the address operator to give the inner
  // pointer. These elements sit inside the card area removed above, so releasing the references is
  // enough.
  for (CComPtr<IPwElement>* pp :
       {std::addressof(m_pGuessScrollFrm), std::addressof(m_pGuessScrollView), std::addressof(m_pGuessStackPanel),
        std::addressof(m_pPrevPageBtn), std::addressof(m_pNextPageBtn), std::addressof(m_pGuessRightCover)})
    pp->Release();
  m_pHeadTitleStackPanel.Release();
  m_pAllTitleStackPanel.Release();
  m_spGuessBackground.Release();
  m_pPageCallback = nullptr;
  m_pColumnCallback = nullptr;
  m_pInfoProvider = nullptr;
}

// Applies a new column count; the same count returns at once. Root, cards and pictures change size
// right away, while the titles and the card page follow from the layout timer, so a quick series
// of width changes costs one pass.
void CFocusImageBingeWatchingControls::Layout(int nColumnCount) {
  if (m_bDestroyed || nColumnCount == m_nColumnCount) return;
  m_nColumnCount = nColumnCount;
  _ResizeGuessTemplateTexts();
  _ResizeGuessTemplates();
  const focus_images::FocusSizes s = focus_images::FocusSizesFor(nColumnCount);
  // Set before the pictures are laid out, because _CenterCropCycleImage measures the root. Six
  // columns give 6 * 200 - 20 = 1180.
  if (m_pRootFrame) m_pRootFrame->SetSize(nColumnCount * 200 - 20, s.nHeight);
  for (CycleEntry& entry : m_vecCycleImages) {
    _LayoutCycleImage(entry.pImage);
    SIZE size{};
    // A picture that is not decoded yet reports 0 x 0. It is left out here, as its decode handler
    // colours the backdrop later.
    if (entry.pImage && SUCCEEDED(entry.pImage->GetImageSize(&size)) && (size.cx != 0 || size.cy != 0))
      _UpdateCycleBackdrop(entry.pImage);
  }
  RkTimer::EraseTimerCallback(m_spTimer.Get(), TIMER_ID_LAYOUT);
  RkTimer::SetTimeout(kLayoutMs, m_spTimer.Get(), TIMER_ID_LAYOUT);
}

// Hiding the page stops the rotation and empties every picture. Showing it brings back only the
// current one, since the others are loaded when they are switched to. On the card face the index
// is -1 and no picture is requested.
void CFocusImageBingeWatchingControls::OnSwitchChannelPage(BOOL bShow) {
  if (m_bDestroyed) return;
  if (bShow) {
    // TRUE lets the picture pass the page visibility test in _PutCycleImageFile, which would
    // otherwise turn it away if the page is not reported as visible yet.
    _PutOrDownloadCycleImage(m_nCurCycleIndex, TRUE);
    _RestartCycleTimer();
    if (!m_bFocusPanelActive) ShowFirstItemHoverPlay();
  } else {
    RkTimer::EraseTimerCallback(m_spTimer.Get(), TIMER_ID_CYCLE);
    for (CycleEntry& entry : m_vecCycleImages)
      if (entry.pImage) entry.pImage->SetSource(nullptr);
    HideFirstItemHoverPlay();
  }
  m_bShown = bShow ? TRUE : FALSE;
  // Exposure is reported once per new list, on the first showing after ResetChannelList raised the
  // flag. All records are reported, including those whose rows do not fit the strip.
  if (bShow && m_bNeedFirstExposure) {
    m_bNeedFirstExposure = FALSE;
    for (const TitleRecord& record : m_vecCycleTitles) _StatisicPosterInfo(record.spItem, 1);
  }
}

// Takes on the given callbacks, which may be null, and stops rotating, but keeps titles and
// pictures. ResetChannelList can then bind the same object again.
void CFocusImageBingeWatchingControls::ReleaseParent(IChannelPageCallBack* pPageCallBack,
                                                     IColumnPanelCallBack* pColumnCallBack,
                                                     IColumnPanelInformationProvider* pProvider) {
  m_pPageCallback = pPageCallBack;
  m_pColumnCallback = pColumnCallBack;
  m_pInfoProvider = pProvider;
  RkTimer::EraseTimerCallback(m_spTimer.Get(), TIMER_ID_CYCLE);
  RecycleMovieTemplate();
}

HRESULT CFocusImageBingeWatchingControls::Observe(BSTR bstrTopic, BSTR bstrParam, int /*nFlag*/) {
  if (m_bDestroyed || !bstrTopic) return S_OK;
  const std::wstring_view topic(bstrTopic);
  const CString strParam = bstrParam ? CString(bstrParam) : CString();
  if (topic == L"OnVideoStoreTabSwitch" || topic == L"OnSwitchChannelList") {
    m_strCurTabId = strParam;
  } else if (topic == L"MainPlayerPlayed") {
    // The flag is kept besides stopping the timer, because other paths such as a mouse leaving the
    // cards restart the timer during playback. _RotationStep tests the flag and skips.
    m_bMainPlayerPlaying = TRUE;
    RkTimer::EraseTimerCallback(m_spTimer.Get(), TIMER_ID_CYCLE);
  } else if (topic == L"MainPlayerStoped") {
    m_bMainPlayerPlaying = FALSE;
    _RestartCycleTimer();
  }
  return S_OK;
}

HRESULT CFocusImageBingeWatchingControls::OnTimer(UINT nTimerId) {
  if (m_bDestroyed) return S_OK;
  switch (nTimerId) {
    case TIMER_ID_CYCLE:
      _RotationStep();
      break;
    // Ordered on purpose: _LayoutTitles sizes the head rows, and _LayoutCycleTitles then measures
    // their height to decide how many picture titles fit.
    case TIMER_ID_LAYOUT:
      _LayoutGuessPage();
      _LayoutTitles();
      _LayoutCycleTitles();
      break;
    case TIMER_ID_FADE:
      _FadeInStep();
      break;
    default:
      break;
  }
  return S_OK;
}

// Moves one place on through the shown rows. With three rows and the card list the round is cards,
// 0, 1, 2, cards; without the card list it is 0, 1, 2, 0. Nothing moves while the root is
// invisible, the main player runs or the cursor is over the banner.
void CFocusImageBingeWatchingControls::_RotationStep() {
  BOOL bVisible = FALSE;
  if (!m_pRootFrame || FAILED(m_pRootFrame->GetVisible(&bVisible)) || !bVisible) return;
  if (m_bMainPlayerPlaying || _IsCursorInRoot()) return;
  // Items whose title row is hidden for lack of space are left out of the round, so a picture
  // never rotates in without a visible title.
  const int n = std::min(GetEntryCount(), m_nCycleShowCount);
  int nNext = 0;
  // On the card face the index is -1, so the first step lands on item 0.
  if (m_nCurCycleIndex < n - 1) {
    nNext = m_nCurCycleIndex + 1;
  } else if (!_IsHideEveryoneTitle()) {
    _ActivateGuessPanel();
    ShowFirstItemHoverPlay();
    ResetMovieTemplate(_IsGuessAreaInView(m_pGuessImageWrapper) ? TRUE : FALSE, TRUE, 0, 0);
    // No switch is needed here: _ActivateGuessPanel has already set the index back to -1.
    return;
  }
  _ActivateFocusPanel();
  HideFirstItemHoverPlay();
  _SwitchCycleImage(nNext);
}

HRESULT CFocusImageBingeWatchingControls::OnHostMessage(IPwElement* pElement, tagBaseArg* pMsg, BOOL* /*pbHandled*/,
                                                        LONG_PTR /*lParam*/, LRESULT* /*plResult*/,
                                                        LONG_PTR /*lLast*/) {
  // Messages from elements other than the host itself are ignored.
  if (m_bDestroyed || !pMsg || pElement != m_pHostElement.p) return S_OK;
  if (pMsg->uMsg == kMsgHost904 || pMsg->uMsg == kMsgHost1101) HideFirstItemHoverPlay();
  return S_OK;
}

HRESULT CFocusImageBingeWatchingControls::OnGuessWrapperMessage(IPwElement* /*pElement*/, tagBaseArg* pMsg,
                                                                BOOL* /*pbHandled*/, LONG_PTR /*lParam*/,
                                                                LRESULT* /*plResult*/, LONG_PTR /*lLast*/) {
  if (m_bDestroyed || !pMsg || pMsg->uMsg != kMsgMouseLeave) return S_OK;
  // Leaving the cards can simply mean moving to the title strip. The rotation gets a fresh period
  // only if the cursor has left the whole banner.
  if (!_IsCursorInRoot()) _RestartCycleTimer();
  return S_OK;
}

// One handler serves all the buttons and pictures, told apart by element name. The names set when
// the elements are created are therefore part of the logic and cannot be changed on their own.
HRESULT CFocusImageBingeWatchingControls::OnPwEvent(LONG nEventId, IPwElement* pSender, IRkData* /*pData*/) {
  if (!pSender) {
    RkAssert("FALSE", "VideoStorePanel/FocusImageBingeWatchingControls", __LINE__);
    return E_FAIL;
  }
  if (m_bDestroyed) return S_OK;
  CComBSTR bstrName;
  pSender->GetName(&bstrName);
  const std::wstring_view name(bstrName.m_str ? bstrName.m_str : L"");
  if (nEventId == kEventClick) {
    if (name == L"CycleTitleButton" || name == L"CycleImage") {
      _ReportButtonClick(name == L"CycleTitleButton" ? L"视频标题" : L"视频横封面");
      // The sender is looked up among the pictures first. A picture plays its item directly; a
      // title is first switched to and then played.
      int nIndex = _FindCycleImageIndex(pSender);
      if (nIndex < 0) {
        nIndex = _FindCycleTitleIndex(pSender);
        if (nIndex < 0) return S_OK;
        _SwitchCycleImage(nIndex);
      }
      _PlayTitleItem(nIndex);
    } else if (name == L"previousPageBtn") {
      _ReportButtonClick(L"左按钮翻页");
      _OnPrevGuessPage();
    } else if (name == L"nextPageBtn") {
      _ReportButtonClick(L"右按钮翻页");
      _OnNextGuessPage();
    } else if (name == L"GuessTitleButton") {
      _OnGuessBtnClick();
    }
    return S_OK;
  }
  if (nEventId == kEventEnter) {
    if (name == L"CycleTitleButton") {
      const int nIndex = _FindCycleTitleIndex(pSender);
      if (nIndex < 0) return S_OK;
      const CComBSTR bstrId(m_strChannelPageID.GetString());
      ReportUserAction(L"channel_page", bstrId, L"cycle_image", L"用户切换轮播图", L"click", bstrId);
      // Entering the row that is already current changes nothing in this call, while the face, the
      // hover play and the timer are still set below.
      _SwitchCycleImage(nIndex);
      _ActivateFocusPanel();
      HideFirstItemHoverPlay();
      // Gives the item under the cursor a whole period before the rotation can move on.
      _RestartCycleTimer();
    } else if (name == L"GuessTitleButton") {
      _ActivateGuessPanel();
      ShowFirstItemHoverPlay();
      ResetMovieTemplate(TRUE, TRUE, 0, 0);
    }
  }
  return S_OK;
}

void CFocusImageBingeWatchingControls::_PlayTitleItem(int nIndex) {
  const TitleRecord* pRecord = GetTitle(nIndex);
  if (!pRecord || !pRecord->spItem) return;
  // An own reference keeps the item alive through the call, even if the record is cleared or bound
  // anew meanwhile.
  CComPtr<IRkData> spItem = pRecord->spItem;
  PlayFocusItem(spItem, m_strStag, 0, m_pPageCallback, &m_strPlayStatisic, &m_strSourceInfo);
}

void CFocusImageBingeWatchingControls::_StatisicPosterInfo(IRkData* pItem, int nType) {
  StatisicFocusPosterInfo(pItem, nType, m_pPageCallback, &m_strPlayStatisic, &m_strSourceInfo);
}

void CFocusImageBingeWatchingControls::_ReportButtonClick(const wchar_t* szLabel) {
  CString strModule;
  strModule.Format(L"%s_%s", m_strChannelPageID.GetString(), GetColumnName().GetString());
  const CComBSTR bstrId(m_strChannelPageID.GetString());
  ReportUserAction(L"channel_page", bstrId, CComBSTR(strModule.GetString()), szLabel, L"click", bstrId);
}

// Describes a picture or title button to the reporter. Titles and pictures of one item share the
// parameters and differ in the element modes. Callers pass the item's place in the source list,
// not its row, so items skipped for want of a picture leave gaps in item_idx.
void CFocusImageBingeWatchingControls::_ReportPosterElement(IPwElement* pElement, const CString& strModule,
                                                            int nItemIndex, const CString& strItemTitle,
                                                            const CString& strCid, const CString& strVid,
                                                            const CString& strLid, BOOL bTitle) {
  if (!pElement) return;
  // Static, so one reporter instance is shared by all objects of this class.
  static SharedReportInstance* s_pInstance = nullptr;
  IElementReporter* pReporter = GetSharedElementReporter(s_pInstance);
  if (!pReporter) return;
  pReporter->SetElementId(pElement, CComBSTR(L"poster"));
  pReporter->SetElementSwitch(pElement, 1);
  if (bTitle) {
    pReporter->SetElementMode(pElement, 1);
  } else {
    pReporter->SetElementMode(pElement, 3);
    pReporter->SetElementRootMode(pElement, 2);
  }
  CString strIndex;
  strIndex.Format(L"%d", nItemIndex);
  const std::pair<const wchar_t*, CString> kParams[] = {
      {L"pgid", L"page_home_channel"}, {L"ztid", m_strChannelPageID}, {L"mod_id", strModule},
      {L"mod_title", strModule},       {L"mod_idx", L"0"},            {L"item_idx", strIndex},
      {L"item_title", strItemTitle},
  };
  for (const auto& p : kParams) pReporter->SetElementParam(pElement, CComBSTR(p.first), CComBSTR(p.second.GetString()));
  pReporter->SetElementIdentity(
      pElement, CComBSTR(FocusPosterIdentity(pElement, m_strChannelPageID, strModule, strIndex).GetString()));
  const std::pair<const wchar_t*, CString> kIds[] = {{L"cid", strCid}, {L"vid", strVid}, {L"lid", strLid}};
  for (const auto& p : kIds) pReporter->SetElementParam(pElement, CComBSTR(p.first), CComBSTR(p.second.GetString()));
}

// Returns the text from the end of the key to the next ampersand or the end. For
// \"a=1&stag=x9&b=2\" and the key \"stag=\" the key is at 4, the value starts at 9 and ends at 11,
// which gives \"x9\". The key must be passed with its equals sign, or the sign becomes part of the
// value. A missing or empty key gives an empty text.
CString CFocusImageBingeWatchingControls::GetParamValue(const CString& strText, const CString& strKey) {
  if (strKey.IsEmpty()) return CString();
  const int nAt = strText.Find(strKey.GetString());
  if (nAt < 0) return CString();
  const int nStart = nAt + strKey.GetLength();
  int nEnd = strText.Find(L"&", nStart);
  if (nEnd < 0) nEnd = strText.GetLength();
  return strText.Mid(nStart, nEnd - nStart);
}

// Reads hex digits up to the first other character: \"#1A2B3C\" turns into \"0x1A2B3C\" and gives
// 0x1A2B3C, and the prefix may be missing. A text without digits gives 0. Beyond eight digits the
// leading ones are shifted out.
int CFocusImageBingeWatchingControls::ParseHexColor(const CString& strText) {
  CString s = strText;
  s.Replace(L"#", L"0x");
  const wchar_t* p = s.GetString();
  while (*p == L' ' || *p == L'\t' || *p == L'\n' || *p == L'\r') ++p;
  bool bNegative = false;
  if (*p == L'+' || *p == L'-') bNegative = *p++ == L'-';
  // The prefix is skipped only if a hex digit follows, so a bare \"0x\" is read as the digit 0.
  // The tests run left to right and stop at the terminator, so nothing behind it is read.
  if (p[0] == L'0' && (p[1] == L'x' || p[1] == L'X') && lx::HexValue(p[2]) >= 0) p += 2;
  if (lx::HexValue(*p) < 0) return 0;
  // Unsigned, so that shifting out high digits and negating wrap around in a defined way.
  std::uint32_t v = 0;
  for (; lx::HexValue(*p) >= 0; ++p) v = (v << 4) | static_cast<std::uint32_t>(lx::HexValue(*p));
  if (bNegative) v = 0u - v;
  return static_cast<int>(v);
}

CString CFocusImageBingeWatchingControls::GetColumnName() const {
  return m_pColumnCallback ? m_pColumnCallback->GetColumnName() : CString();
}

// Receives pictures that were not available at once. An answer counts only if its file exists and
// its row is still there with the same item; everything else is dropped with S_OK.
HRESULT CFocusImageBingeWatchingControls::OnGetPicDataFinished(IUnknown* pNode, LPCWSTR /*pszUrl*/,
                                                               LPCWSTR pszLocalPath, LONG /*lFlag*/) {
  if (m_bDestroyed) return S_OK;
  CComPtr<CycleImageDataNode> spNode = CycleImageDataNode::From(pNode);
  if (!spNode) return S_OK;
  const int nIndex = spNode->m_nRowIndex;
  if (nIndex < 0 || !pszLocalPath || !*pszLocalPath || !base::CheckFileExist(pszLocalPath)) return S_OK;
  const TitleRecord* pRecord = GetTitle(nIndex);
  if (!pRecord || nIndex >= GetEntryCount()) return S_OK;
  // A late answer for the item that held this place before is dropped.
  if (spNode->m_strItemKey != pRecord->strItemKey || spNode->m_nApply != 1) return S_OK;
  // Not forced: if the page is hidden by now, the picture is not put on. OnSwitchChannelPage asks
  // for the current one again when the page returns.
  _PutCycleImageFile(m_vecCycleImages[static_cast<size_t>(nIndex)].pImage, pszLocalPath, FALSE);
  return S_OK;
}

void CFocusImageBingeWatchingControls::HideAllGuessBriefWnd() {
  for (GuessCard& card : m_vecGuessTemplates)
    if (card.spCard) card.spCard->HideVideoBrief();
}

void CFocusImageBingeWatchingControls::OnRetry(IRkData* /*pArgs*/) {
  if (m_pColumnCallback) m_pColumnCallback->ReloadColumnData(-1, nullptr, FALSE);
}

void CFocusImageBingeWatchingControls::OnWatchHistoryEvent2(IDispatch* pRecord, LONG /*lValue*/) {
  OnWatchRecordChanged(focus_watch::RecordOf(pRecord));
}

void CFocusImageBingeWatchingControls::OnWatchHistoryEvent5(IDispatch* pRecord) {
  OnWatchRecordChanged(focus_watch::RecordOf(pRecord));
}

// Creates the service on first use. A failure is not remembered, so the next call tries again.
BOOL CFocusImageBingeWatchingControls::_EnsureObserverService() {
  if (!m_spObserverService)
    FileCoCreateInstance(kVantorModuleName, CLSID_ObserverService, nullptr, CLSCTX_ALL, __uuidof(IObserverService),
                         reinterpret_cast<void**>(&m_spObserverService));
  return m_spObserverService ? TRUE : FALSE;
}

// If the cursor or the root's rectangle cannot be read, the answer is false, so the rotation is
// not held up by a failed query.
bool CFocusImageBingeWatchingControls::_IsCursorInRoot() const {
  if (!m_pRootFrame) return false;
  POINT pt{};
  if (!GetCursorPos(&pt)) return false;
  RECT rc{};
  if (FAILED(m_pRootFrame->GetScreenRect(&rc))) return false;
  return PtInRect(&rc, pt) != FALSE;
}

// Compares left and right edges only; the vertical position plays no part. Touching counts as
// inside: a card from 550 to 700 is in a view from 0 to 550.
bool CFocusImageBingeWatchingControls::_IsInGuessScrollView(IPwElement* pElement) const {
  RECT view{}, rc{};
  if (m_pGuessScrollView) m_pGuessScrollView->GetWindowRect(&view);
  if (pElement) pElement->GetWindowRect(&rc);
  return view.left <= rc.right && rc.left <= view.right;
}

// Needs both tests: the page must show the element, and the card row must not have scrolled it out
// sideways. Without a provider the answer is false.
bool CFocusImageBingeWatchingControls::_IsGuessAreaInView(IPwElement* pElement) const {
  if (!m_pInfoProvider) return false;
  return m_pInfoProvider->IsElementInVisibleArea(pElement) && _IsInGuessScrollView(pElement);
}

// Compares element addresses, so an image that has left the list, or a null pointer, gives -1.
int CFocusImageBingeWatchingControls::_FindCycleImageIndex(IPwElement* pElement) const {
  for (int i = 0; i < GetEntryCount(); ++i)
    if (pElement && static_cast<IPwElement*>(m_vecCycleImages[static_cast<size_t>(i)].pImage.p) == pElement)
      return i;
  return -1;
}

int CFocusImageBingeWatchingControls::_FindCycleTitleIndex(IPwElement* pElement) const {
  for (int i = 0; i < GetTitleCount(); ++i)
    if (pElement && m_vecCycleTitles[static_cast<size_t>(i)].pButton.p == pElement) return i;
  return -1;
}

CComPtr<IPwElement> CFocusImageBingeWatchingControls::_CreateErrorPanel(IPwElement* pParent) {
  auto spLayout = lx_meta::pw::MakeUIElement<ui::UIFocusImageBingeWatchingPanel_ErrorPanel>();
  if (!spLayout) return nullptr;
  spLayout->Create(CComQIPtr<IPwFrame>(pParent));
  return spLayout->GetRoot();
}

// Children go before the frame that holds them. Works on a record that is only partly built,
// because empty pointers are skipped.
void CFocusImageBingeWatchingControls::_ClearTitleRecord(TitleRecord& record) {
  record.nRgb = 0;
  record.spItem.Release();
  record.nListIndex = -1;
  record.strItemKey.Empty();
  RemoveAndRelease(record.pIcon);
  RemoveAndRelease(record.pSubtitleText);
  RemoveAndRelease(record.pTitleText);
  RemoveAndRelease(record.pStackPanel);
  RemoveAndRelease(record.pButton);
  RemoveAndRelease(record.pFrame);
}

// Erasing first keeps a single timer running and starts the period from zero. It does not ask
// whether the player runs; _RotationStep does that.
void CFocusImageBingeWatchingControls::_RestartCycleTimer() {
  RkTimer::EraseTimerCallback(m_spTimer.Get(), TIMER_ID_CYCLE);
  RkTimer::SetInterval(kCycleMs, m_spTimer.Get(), TIMER_ID_CYCLE);
}

// bAll adds the enter and leave events to the click. _UnbindEvents needs the same value, or
// listeners stay behind on the element.
void CFocusImageBingeWatchingControls::_BindEvents(IPwElement* pElement, bool bAll) {
  CComQIPtr<IPwEventSupporter> s{pElement};
  if (!s) return;
  s->AddEventListener(kEventClick, m_spEventListener.Get());
  if (!bAll) return;
  s->AddEventListener(kEventEnter, m_spEventListener.Get());
  s->AddEventListener(kEventLeave, m_spEventListener.Get());
}

void CFocusImageBingeWatchingControls::_UnbindEvents(IPwElement* pElement, bool bAll) {
  CComQIPtr<IPwEventSupporter> s{pElement};
  if (!s) return;
  s->RemoveEventListener(kEventClick, m_spEventListener.Get());
  if (!bAll) return;
  s->RemoveEventListener(kEventEnter, m_spEventListener.Get());
  s->RemoveEventListener(kEventLeave, m_spEventListener.Get());
}

// Only state 3 counts as logged in. A missing service or a failed query counts as logged out.
BOOL CFocusImageBingeWatchingControls::_IsLoggedIn() const {
  LONG lState = 0;
  if (!m_spLogin || FAILED(m_spLogin->GetLoginState(&lState))) return FALSE;
  return lState == 3 ? TRUE : FALSE;
}

// ---- The carousel ----

BOOL CFocusImageBingeWatchingControls::ResetChannelList(IRkData* pCycleList, IRkData* pGuessList,
                                                        const CString& strParams, int nColumnCount,
                                                        IChannelPageCallBack* pPageCallBack,
                                                        IColumnPanelCallBack* pColumnCallBack,
                                                        IColumnPanelInformationProvider* pProvider,
                                                        BOOL bHideFirstHoverPlay) {
  // The root from CreateFrame and a carousel list are required; the guess list may be null. On
  // FALSE nothing has been changed.
  if (m_bDestroyed || !m_pRootFrame || !pCycleList) return FALSE;
  m_nColumnCount = nColumnCount;
  m_pPageCallback = pPageCallBack;
  m_pColumnCallback = pColumnCallBack;
  m_pInfoProvider = pProvider;
  _ParseColumnParams(strParams);
  for (GuessCard& card : m_vecGuessTemplates)
    if (card.spCard) card.spCard->SetCallbacks(pPageCallBack, pColumnCallBack);
  if (m_pPageCallback) m_strChannelPageID = m_pPageCallback->GetChannelPageID();
  // The page reloads every column with the lists it holds; only a carousel
  // list of its own that is new moves the carousel back to item 0.
  const BOOL bNewCycleList = IsSameChannelItem(m_spChannelList, pCycleList) ? FALSE : TRUE;
  // Only a new list raises the flag, so a reload of the same list does not report exposure twice.
  // OnSwitchChannelPage uses it up.
  m_bNeedFirstExposure = bNewCycleList;
  if (m_spChannelList.p != pCycleList) m_spChannelList = pCycleList;
  if (m_spChannelListGuess.p != pGuessList) m_spChannelListGuess = pGuessList;
  m_nGuessScrollOffset = 0;
  if (CComQIPtr<IPwScrollView> spView{m_pGuessScrollView}) spView->SetScrollPos(0, 0);
  if (m_pGuessScrollView) m_pGuessScrollView->SetMargin(0, 0, 0, 0);
  // Sized before the cards get their covers: an unsized view takes every
  // card as in view and pushes the row's page buttons out of reach.
  _SizeGuessRow(0);

  CComPtr<IRkData> spParent;
  m_spChannelList->GetParent(&spParent);
  CComBSTR bstrCrop;
  GetCommonParseAttribute(nullptr, bstrCrop, L"useCenterCrop", L"", 1, rk_record::Text(spParent, L"strEname"));
  const CString strCrop = bstrCrop.m_str ? CString(bstrCrop.m_str) : CString();
  // An empty setting keeps the mode in force. \"1\" chooses the centred crop, while \"0\" or a
  // text that is not a number chooses the configured sizes.
  if (!strCrop.IsEmpty()) m_bUseConfigSize = IsNonZeroNumber(strCrop) ? FALSE : TRUE;

  // Paired with EndUpdate near the end. A return added in between would leave the panel in its
  // update state.
  if (m_pHeadTitleStackPanel) m_pHeadTitleStackPanel->BeginUpdate();
  const BOOL bHideEveryone = _IsHideEveryoneTitle();
  if (!bHideEveryone) {
    _ResetGuessTitle();
    _ResetSeparateLine();
    _ResetFocusTitle();
  }
  if (m_pImageTitleStackPanel) m_pImageTitleStackPanel->SetAnchor(bHideEveryone ? L"TOPLEFT,RIGHT" : L"LEFTCENTER,RIGHT");
  m_bShown = m_pInfoProvider && m_pInfoProvider->IsElementInVisibleArea(m_pGuessImageWrapper) &&
                     _IsInGuessScrollView(m_pGuessImageWrapper)
                 ? TRUE
                 : FALSE;
  ResetCycleImage();
  ResetFocusGuessMovieTemplate();
  // If this page is the tab already on screen, the flag is taken back, so the next showing does
  // not report the exposure.
  if (m_bNeedFirstExposure && Kiro_GetVideoStoreTab() == m_strChannelPageID) m_bNeedFirstExposure = FALSE;
  // Tested after ResetCycleImage, so a list whose items all lack a picture also ends on the error
  // panel.
  if (m_vecCycleTitles.empty()) {
    _ShowErrorPanel(TRUE);
  } else if (m_pErrorPanel && m_pFocusTitleWrapper && m_pFocusImageWrapper) {
    // The error panel had hidden all three areas. They are all shown again here, and the
    // activation further down then hides the face not in use.
    Hide(m_pErrorPanel, TRUE);
    Hide(m_pFocusTitleWrapper, FALSE);
    Hide(m_pGuessImageWrapper, FALSE);
    Hide(m_pFocusImageWrapper, FALSE);
  }
  _LayoutTitles();
  _UpdatePageButtons();
  _ResizeGuessTemplateTexts();
  ResetMovieTemplate(m_bShown, TRUE, 0, 0);
  if (bHideEveryone) {
    // A reload with the same list keeps the item that is showing; only a new list goes back to the
    // start.
    if (bNewCycleList) _OpenOnFirstCycleItem();
    _ActivateFocusPanel();
    HideFirstItemHoverPlay();
    // A card-list title kept from an earlier binding still shows these cards
    // on hover: they take this column count's size as on the card face.
    _ResizeGuessTemplates();
  } else {
    _ActivateGuessPanel();
    ShowFirstItemHoverPlay();
    _ResizeGuessTemplates();
  }
  m_pRootFrame->SetSize(nColumnCount * 200 - 20, focus_images::FocusSizesFor(nColumnCount).nHeight);
  // Runs for both faces. On the card face item 0 is the next one the rotation shows; without the
  // card list it is the picture that _OpenOnFirstCycleItem has just made current.
  _PutOrDownloadCycleImage(0, FALSE);
  if (m_pHeadTitleStackPanel) m_pHeadTitleStackPanel->EndUpdate();
  if (bHideFirstHoverPlay) HideFirstItemHoverPlay();
  return TRUE;
}

// Fits rows to the list by reusing them. Rows that exist are bound anew, and the difference is
// added or removed at the end: from five rows to three items, rows 0 to 2 are rebound and rows 4
// and 3 are dropped. A missing list leaves everything as it is, an empty one clears the carousel
// and the head titles.
void CFocusImageBingeWatchingControls::ResetCycleImage() {
  static const wchar_t* kFn = L"CFocusImageBingeWatchingControls::ResetCycleImage";
  if (!m_spChannelList) {
    focus_images::LogFocusLine(1, __LINE__, kFn, L"m_spChannelList is nullptr");
    return;
  }
  const int c = static_cast<int>(m_spChannelList->GetChildCount());
  if (c <= 0) {
    focus_images::LogFocusLine(3, __LINE__, kFn, L"m_spChannelList lCount <= 0");
    _ClearCycleImage();
    return;
  }
  // The first 18 children; those without a picture get no item. Records and
  // entries follow the items one to one and keep each item's list index.
  std::vector<std::pair<int, CComPtr<IRkData>>> items;
  for (int i = 0; i < std::min(c, kMaxItems); ++i) {
    CComPtr<IRkData> spItem;
    m_spChannelList->GetChildAt(i, &spItem);
    if (!spItem) continue;
    CComBSTR bstrPicture;
    GetItemCommonAttribute(spItem, bstrPicture, L"pic_url_cms", 0);
    if (bstrPicture.Length() == 0) continue;
    // With children 0, 1 and 2, of which 1 has no picture, row 0 holds child 0 and row 1 holds
    // child 2 with list index 2.
    items.emplace_back(i, spItem);
  }
  const int k = static_cast<int>(items.size());
  for (int i = 0; i < k && i < GetTitleCount(); ++i) {
    TitleRecord& record = m_vecCycleTitles[static_cast<size_t>(i)];
    IRkData* pItem = items[static_cast<size_t>(i)].second;
    CString strTitle = rk_record::Text(pItem, L"title"), strSubtitle = rk_record::Text(pItem, L"subtitle");
    SplitTitleAtColon(strTitle, strSubtitle);
    record.strTitle = strTitle;
    record.strSubtitle = strSubtitle;
    record.spItem = pItem;
    record.nListIndex = items[static_cast<size_t>(i)].first;
    // Renewed together with the item, so that an answer still on its way for the former item no
    // longer matches in OnGetPicDataFinished.
    record.strItemKey = ItemKeyOf(pItem);
    record.nRgb = ParseHexColor(rk_record::Text(pItem, L"rgb"));
    if (record.pTitleText) {
      record.pTitleText->SetText(strTitle.GetString());
      record.pTitleText->SetToolTip(strTitle.GetString());
    }
    if (record.pSubtitleText) {
      record.pSubtitleText->SetText(strSubtitle.GetString());
      record.pSubtitleText->SetToolTip(strSubtitle.GetString());
    }
    if (record.pButton) record.pButton->SetToolTip((strTitle + kFullColon + strSubtitle).GetString());
  }
  if (GetTitleCount() < k) {
    for (int i = GetTitleCount(); i < k; ++i)
      _AddCycleImageItem(items[static_cast<size_t>(i)].second, items[static_cast<size_t>(i)].first);
  } else {
    // Runs from the end so that pop_back removes exactly the entry and record just released.
    for (int j = GetTitleCount() - 1; j >= k; --j) {
      _ReleaseCycleImageItem(m_vecCycleImages[static_cast<size_t>(j)], m_vecCycleTitles[static_cast<size_t>(j)]);
      m_vecCycleImages.pop_back();
      m_vecCycleTitles.pop_back();
    }
    // The current item is gone: no row is marked until the next switch.
    if (m_nCurCycleIndex >= GetTitleCount()) m_nCurCycleIndex = -1;
  }
  // The number of rows may have changed, so it is decided anew which of them are shown.
  _LayoutCycleTitles();
}

void CFocusImageBingeWatchingControls::_AddCycleImageItem(IRkData* pItem, int nListIndex) {
  if (!pItem) return;
  TitleRecord record;
  CString strTitle = rk_record::Text(pItem, L"title"), strSubtitle = rk_record::Text(pItem, L"subtitle");
  SplitTitleAtColon(strTitle, strSubtitle);
  record.nRgb = ParseHexColor(rk_record::Text(pItem, L"rgb"));
  record.strTitle = strTitle;
  record.strSubtitle = strSubtitle;
  record.spItem = pItem;
  record.nListIndex = nListIndex;
  record.strItemKey = ItemKeyOf(pItem);
  CycleEntry entry;
  // Entry and row are appended together or not at all, so that entry i and
  // record i always show the same item.
  if (!_CreateCycleImageItem(record, entry)) return;
  m_vecCycleImages.push_back(entry);
  m_vecCycleTitles.push_back(record);
  // The first entry is put on the current layer here, since no switch has set any layers yet.
  if (GetEntryCount() == 1) {
    entry.pCycleFrame->SetLayer(kCurrentLayer);
    entry.pImage->SetLayer(kCurrentLayer);
  }
}

// Builds the picture entry and the title row for one item. It returns true with every element
// present, or false with both halves taken down again. Later code uses the title elements without
// null tests and depends on this.
bool CFocusImageBingeWatchingControls::_CreateCycleImageItem(TitleRecord& record, CycleEntry& entry) {
  // The caller appends after this returns, so the present count is the index the new entry will
  // have.
  const int nIndex = GetEntryCount();
  const focus_images::FocusSizes s = focus_images::FocusSizesFor(m_nColumnCount);
  // The entry.
  entry.pCycleFrame = MakeChild<IPwStackPanel>(m_pFocusImageWrapper);
  if (entry.pCycleFrame && CreateLxImageStatic(&entry.pImage.p) && entry.pImage &&
      SUCCEEDED(entry.pImage->Create(entry.pCycleFrame, nullptr)))
    entry.pBackdrop = MakeChild<IPwFrame>(entry.pCycleFrame).p;
  // The title row.
  record.pFrame = MakeChild<IPwFrame>(m_pImageTitleStackPanel).p;
  record.pButton = MakeChild<IPwButton>(record.pFrame).p;
  record.pStackPanel = MakeChild<IPwStackPanel>(record.pFrame);
  record.pTitleText = MakeChild<IPwStatic>(record.pStackPanel);
  record.pSubtitleText = MakeChild<IPwStatic>(record.pStackPanel);
  // One test for the whole chain, since a failed parent makes its children fail too.
  if (!entry.pCycleFrame || !entry.pImage || !entry.pBackdrop || !record.pFrame || !record.pButton ||
      !record.pStackPanel || !record.pTitleText || !record.pSubtitleText) {
    RemoveAndRelease(entry.pBackdrop);
    RemoveAndRelease(entry.pImage);
    RemoveAndRelease(entry.pCycleFrame);
    _ClearTitleRecord(record);
    return false;
  }
  entry.pCycleFrame->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  entry.pCycleFrame->SetOrientation(PwStack_Horizontal);
  entry.pCycleFrame->SetSlot(PwSlot::StackFillChild, PwSlotValue::MakeInt(-1));
  entry.pCycleFrame->SetName(L"CycleFrame");
  entry.pImage->SetStretch(FALSE);
  entry.pImage->SetAnchor(L"TOPLEFT");
  entry.pImage->SetName(L"CycleImage");
  entry.pImage->SetCursor(L"hand");
  entry.pImage->SetCacheFlag(TRUE);
  entry.pImage->SetPaintCacheFlag(TRUE);
  entry.pImage->SetDecodeRect(RECT{0, 0, 5, 0});
  entry.pBackdrop->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  // The handler holds the entry's elements; releasing the entry removes it.
  entry.pImage->AddDecodeFinishedListener(static_cast<CLxImageDecodeListenerKey*>(this),
                                           [this, held = entry](IEventSender*, LxImageStaticDecodeFinishedEventArgs*) {
                                             // The handler can still be called during teardown,
                                             // when the elements are on their way out.
                                             if (m_bDestroyed) return;
                                             // The natural size is known only after decoding. A
                                             // layout tried before that leaves the picture's size
                                             // alone, so it is repeated here.
                                             _LayoutCycleImage(held.pImage);
                                             _UpdateCycleBackdrop(held.pImage);
                                           });
  _BindEvents(entry.pImage, true);
  const CString strCid = rk_record::Text(record.spItem, L"cid");
  const CString strVid = rk_record::Text(record.spItem, L"vid");
  const CString strLid = rk_record::Text(record.spItem, L"lid");
  _ReportPosterElement(entry.pImage, kModuleCarousel, record.nListIndex, record.strTitle, strCid, strVid, strLid,
                       FALSE);

  const bool bCurrent = nIndex == m_nCurCycleIndex;
  record.pFrame->SetName(L"CycleTitleFrame");
  record.pButton->SetAnchor(L"TOPLEFT,BOTTOMRIGHT");
  record.pButton->SetCursor(L"hand");
  record.pButton->SetName(L"CycleTitleButton");
  record.pStackPanel->SetOrientation(PwStack_Horizontal);
  // The 30 comes back wherever a title's width is worked out. Together with the subtitle's left
  // margin of 4 it makes the 34 taken off for the subtitle.
  record.pStackPanel->SetMargin(30, 0, 0, 0);
  SetContentSized(record.pStackPanel, TRUE);
  record.pStackPanel->SetAnchor(L"LEFTCENTER");
  SetElementFlag176(record.pStackPanel, 1);
  record.pStackPanel->SetName(L"CycleTitleStackPanel");
  const DWORD subtitleColor = bCurrent ? kCurrentColor : kOtherSubtitleColor;
  record.pTitleText->SetFont(bCurrent ? m_spLargeFont : m_spSmallFont);
  record.pTitleText->SetTextColor(bCurrent ? kCurrentColor : kOtherTitleColor);
  record.pTitleText->SetText(record.strTitle.GetString());
  record.pTitleText->SetToolTip(record.strTitle.GetString());
  SetContentSized(record.pTitleText, TRUE);
  record.pTitleText->SetSizePair(std::max<LONG>(0, s.nStripWidth - 30), 0);
  record.pTitleText->SetAnchor(L"LEFTCENTER");
  SetElementFlag176(record.pTitleText, 1);
  record.pTitleText->SetName(L"CycleTitle");
  SetPwStaticSingleLine(record.pTitleText, 1);
  record.pSubtitleText->SetFont(m_spSmallFont);
  record.pSubtitleText->SetTextColor(subtitleColor);
  record.pSubtitleText->SetText(record.strSubtitle.GetString());
  record.pSubtitleText->SetToolTip(record.strSubtitle.GetString());
  SetContentSized(record.pSubtitleText, TRUE);
  record.pSubtitleText->SetAnchor(L"BOTTOMLEFT");
  record.pSubtitleText->SetName(L"CycleSubTitle");
  SetElementFlag176(record.pSubtitleText, 1);
  // The title needs its font, text and width limit before this line, as its measured width decides
  // what is left. In a strip of 250 a title 100 wide leaves 250 - 100 - 34 = 116; a negative rest
  // becomes 0.
  record.pSubtitleText->SetSizePair(std::max<LONG>(0, s.nStripWidth - WidthOf(record.pTitleText) - 34), 0);
  record.pSubtitleText->SetMargin(4, 0, 0, 1);
  SetPwStaticSingleLine(record.pSubtitleText, 1);
  record.pSubtitleText->SetHidden(bCurrent ? FALSE : TRUE);
  record.pButton->SetToolTip((record.strTitle + kFullColon + record.strSubtitle).GetString());
  _BindEvents(record.pButton, true);
  _ReportPosterElement(record.pButton, kModuleCarousel, record.nListIndex, record.strTitle, strCid, strVid, strLid,
                       TRUE);
  // Sized as a row of the strip once the record is in place.
  const int nRowHeight = s.nRowHeight + (_IsHideEveryoneTitle() ? 5 : 0);
  // The same rule as in _SizeCycleTitleRow, including the 5 added when the head titles are hidden:
  // a row height of 26 becomes 31. Both places have to agree.
  record.pFrame->SetSize(s.nStripWidth, nRowHeight);
  return true;
}

void CFocusImageBingeWatchingControls::_ReleaseCycleImageItem(CycleEntry& entry, TitleRecord& record) {
  if (entry.pImage) {
    _UnbindEvents(entry.pImage, true);
    // The handler holds references to the image it is attached to. Left in place, it would keep
    // the image alive after the entry is gone.
    entry.pImage->RemoveDecodeFinishedListener(static_cast<CLxImageDecodeListenerKey*>(this));
  }
  RkTimer::EraseTimerCallback(m_spTimer.Get(), TIMER_ID_FADE);
  RemoveAndRelease(entry.pImage);
  RemoveAndRelease(entry.pBackdrop);
  RemoveAndRelease(entry.pCycleFrame);
  // Has to come before the record is cleared, which drops the button.
  if (record.pButton) _UnbindEvents(record.pButton, true);
  _ClearTitleRecord(record);
}

// Clears the three head titles along with the carousel. Those were bound for clicks only, hence
// the false when unbinding, while the carousel's own buttons were bound for all events.
void CFocusImageBingeWatchingControls::_ClearCycleImage() {
  const size_t n = std::min(m_vecCycleImages.size(), m_vecCycleTitles.size());
  for (size_t i = 0; i < n; ++i) _ReleaseCycleImageItem(m_vecCycleImages[i], m_vecCycleTitles[i]);
  m_vecCycleImages.clear();
  m_vecCycleTitles.clear();
  for (TitleRecord* p : {&m_guessTitle, &m_separateLine, &m_focusTitle}) {
    if (p->pButton) _UnbindEvents(p->pButton, false);
    _ClearTitleRecord(*p);
  }
}

// Makes an item current and fades it in. An index out of range or equal to the current one is
// ignored, so callers need not check. Entries other than the old and the new one lose their
// pictures; the old one keeps its own while the new one fades in.
void CFocusImageBingeWatchingControls::_SwitchCycleImage(int nIndex) {
  if (nIndex < 0 || nIndex >= GetEntryCount() || nIndex >= GetTitleCount() || nIndex == m_nCurCycleIndex) return;
  const int nOld = m_nCurCycleIndex;
  _ClearOtherCycleImages(nOld, nIndex);
  _PutOrDownloadCycleImage(nIndex, FALSE);
  // Must run before m_nCurCycleIndex changes, because the function takes that member as the row to
  // unmark.
  _UpdateCycleTitleStyle(nIndex);
  if (nOld >= 0 && nOld < GetEntryCount()) RkTimer::EraseTimerCallback(m_spTimer.Get(), TIMER_ID_FADE);
  m_nCurCycleIndex = nIndex;
  CycleEntry& entry = m_vecCycleImages[static_cast<size_t>(nIndex)];
  // Starts fully transparent; _FadeInStep raises picture and backdrop together from here.
  static_cast<IPwElement*>(entry.pImage.p)->SetAlpha(0);
  if (entry.pBackdrop) entry.pBackdrop->SetAlpha(0);
  _LayerCycleImages(nIndex);
  m_nCycleAlpha = 0;
  RkTimer::EraseTimerCallback(m_spTimer.Get(), TIMER_ID_FADE);
  RkTimer::SetInterval(kFadeMs, m_spTimer.Get(), TIMER_ID_FADE);
}

// The carousel face that opens without the card list shows item 0's picture,
// so item 0 becomes the current one: its title is marked and the first
// rotation step moves on to item 1.
void CFocusImageBingeWatchingControls::_OpenOnFirstCycleItem() {
  // Does nothing if item 0 is current already. The picture itself is not loaded here;
  // ResetChannelList asks for it afterwards.
  if (GetEntryCount() == 0 || GetTitleCount() == 0 || m_nCurCycleIndex == 0) return;
  const int nOld = m_nCurCycleIndex;
  if (nOld > 0 && nOld < GetEntryCount()) {
    CycleEntry& old = m_vecCycleImages[static_cast<size_t>(nOld)];
    if (old.pImage) old.pImage->SetSource(nullptr);
    if (old.pBackdrop) old.pBackdrop->SetAlpha(0);
  }
  RkTimer::EraseTimerCallback(m_spTimer.Get(), TIMER_ID_FADE);
  _UpdateCycleTitleStyle(0);
  m_nCurCycleIndex = 0;
  // Fully opaque at once: the opening picture does not fade in, and the erased timer must not pull
  // it back.
  m_nCycleAlpha = 255;
  _LayerCycleImages(0);
  CycleEntry& first = m_vecCycleImages.front();
  if (first.pImage) static_cast<IPwElement*>(first.pImage.p)->SetAlpha(255);
  if (first.pBackdrop) first.pBackdrop->SetAlpha(255);
}

// The current item's frame and picture lie on the current layer, the others'
// on the layer of the rest.
void CFocusImageBingeWatchingControls::_LayerCycleImages(int nCurrent) {
  for (int i = 0; i < GetEntryCount(); ++i) {
    CycleEntry& e = m_vecCycleImages[static_cast<size_t>(i)];
    if (!e.pCycleFrame || !e.pImage) continue;
    const LONG nLayer = i == nCurrent ? kCurrentLayer : kOtherLayer;
    e.pCycleFrame->SetLayer(nLayer);
    e.pImage->SetLayer(nLayer);
  }
}

// Emptying the sources limits how many pictures are held at a time. An old index of -1, as after
// the card face, matches no entry.
void CFocusImageBingeWatchingControls::_ClearOtherCycleImages(int nOld, int nNew) {
  for (int i = 0; i < GetEntryCount(); ++i) {
    if (i == nOld || i == nNew) continue;
    CycleEntry& e = m_vecCycleImages[static_cast<size_t>(i)];
    if (e.pImage) e.pImage->SetSource(nullptr);
    if (e.pBackdrop) e.pBackdrop->SetAlpha(0);
    RkTimer::EraseTimerCallback(m_spTimer.Get(), TIMER_ID_FADE);
  }
}

void CFocusImageBingeWatchingControls::_FadeInStep() {
  // The index can drop to -1 in the middle of a fade, when _ActivateGuessPanel runs. Such ticks do
  // nothing.
  if (m_nCurCycleIndex < 0 || m_nCurCycleIndex >= GetEntryCount()) return;
  m_nCycleAlpha = focus_images::NextFadeAlpha(m_nCycleAlpha);
  if (m_nCycleAlpha >= 255) RkTimer::EraseTimerCallback(m_spTimer.Get(), TIMER_ID_FADE);
  CycleEntry& entry = m_vecCycleImages[static_cast<size_t>(m_nCurCycleIndex)];
  static_cast<IPwElement*>(entry.pImage.p)->SetAlpha(m_nCycleAlpha);
  if (entry.pBackdrop) entry.pBackdrop->SetAlpha(m_nCycleAlpha);
}

// Unmarks the row in m_nCurCycleIndex and marks nIndex, so it must be called while the member
// still holds the old row.
void CFocusImageBingeWatchingControls::_UpdateCycleTitleStyle(int nIndex) {
  const focus_images::FocusSizes s = focus_images::FocusSizesFor(m_nColumnCount);
  if (m_nCurCycleIndex >= 0 && m_nCurCycleIndex < GetTitleCount()) {
    _SizeCycleTitleRow(m_nCurCycleIndex);
    TitleRecord& old = m_vecCycleTitles[static_cast<size_t>(m_nCurCycleIndex)];
    old.pTitleText->SetTextColor(kOtherTitleColor);
    old.pTitleText->SetFont(m_spSmallFont);
    old.pTitleText->SetText(old.strTitle.GetString());
    old.pSubtitleText->SetHidden(TRUE);
  }
  if (nIndex >= 0 && nIndex < GetTitleCount()) {
    _SizeCycleTitleRow(nIndex);
    TitleRecord& cur = m_vecCycleTitles[static_cast<size_t>(nIndex)];
    cur.pTitleText->SetTextColor(kCurrentColor);
    cur.pTitleText->SetFont(m_spLargeFont);
    cur.pSubtitleText->SetTextColor(kCurrentColor);
    cur.pSubtitleText->SetHidden(FALSE);
    // Measured after the large font is set, because the larger title leaves less room for the
    // subtitle.
    cur.pSubtitleText->SetSizePair(std::max<LONG>(0, s.nStripWidth - WidthOf(cur.pTitleText) - 34), 0);
    cur.pTitleText->SetText(cur.strTitle.GetString());
  }
}

// Takes the panel's child at nIndex for the row of record nIndex. That holds because each record
// adds exactly one frame to this panel, in order.
void CFocusImageBingeWatchingControls::_SizeCycleTitleRow(int nIndex) {
  if (!m_pImageTitleStackPanel || nIndex < 0) return;
  CComPtr<IPwElement> spRow;
  m_pImageTitleStackPanel->GetChildAt(nIndex, &spRow);
  if (!spRow) return;
  const focus_images::FocusSizes s = focus_images::FocusSizesFor(m_nColumnCount);
  spRow->SetSize(s.nStripWidth, s.nRowHeight + (_IsHideEveryoneTitle() ? 5 : 0));
}

// Derives from the height of the head titles how many rows fit, sizes all rows and hides those
// beyond. The count is also the limit of the round in _RotationStep. Without a head panel the
// whole height is available.
void CFocusImageBingeWatchingControls::_LayoutCycleTitles() {
  LONG h = 0;
  if (m_pHeadTitleStackPanel) {
    lx::plat::PwLayoutNow();
    SIZE size{};
    m_pHeadTitleStackPanel->GetSize(&size);
    h = size.cy;
  }
  m_nCycleShowCount = focus_images::ShownTitleRows(m_nColumnCount, static_cast<int>(h));
  if (!m_pImageTitleStackPanel) return;
  LONG nChildren = 0;
  m_pImageTitleStackPanel->GetChildCount(&nChildren);
  for (LONG i = 0; i < nChildren; ++i) {
    _SizeCycleTitleRow(static_cast<int>(i));
    CComPtr<IPwElement> spRow;
    m_pImageTitleStackPanel->GetChildAt(i, &spRow);
    if (spRow) spRow->SetHidden(i >= m_nCycleShowCount ? TRUE : FALSE);
  }
}

void CFocusImageBingeWatchingControls::_LayoutTitles() {
  const focus_images::FocusSizes s = focus_images::FocusSizesFor(m_nColumnCount);
  const LONG W = s.nStripWidth;
  if (m_pFocusTitleWrapper) {
    SIZE size{};
    m_pFocusTitleWrapper->GetSizePair(&size);
    m_pFocusTitleWrapper->SetSize(W, size.cy);
  }
  if (m_guessTitle.pFrame) {
    m_guessTitle.pFrame->SetSize(W, 40);
    m_guessTitle.pFrame->SetMargin(8, 6, 0, 0);
    m_guessTitle.pFrame->SetAnchor(L"TOPLEFT");
  }
  if (m_separateLine.pFrame) {
    m_separateLine.pFrame->SetSize(W, 1);
    m_separateLine.pFrame->SetMargin(8, 0, 8, 0);
    m_separateLine.pFrame->SetAnchor(L"TOPLEFT,RIGHT");
  }
  if (m_focusTitle.pFrame) {
    m_focusTitle.pFrame->SetSize(W, 40);
    m_focusTitle.pFrame->SetMargin(8, 0, 0, 0);
    m_focusTitle.pFrame->SetAnchor(L"TOPLEFT");
  }
  // The right margin follows the strip's width, so the button and the mask move with it: a strip
  // of 250 gives 230.
  for (IPwElement* p : {m_pNextPageBtn.p, m_pGuessRightCover.p})
    if (p) p->SetMargin(0, 0, W - 20, 0);
  // Sizes that are not positive, as for a column count without a table row, leave the font as it
  // was.
  if (m_spSmallFont && s.nSmallFont > 0) m_spSmallFont->SetFontSize(s.nSmallFont);
  if (m_spLargeFont && s.nLargeFont > 0) m_spLargeFont->SetFontSize(s.nLargeFont);
  if (m_guessTitle.pTitleText) m_guessTitle.pTitleText->SetFont(m_spLargeFont);
  if (m_focusTitle.pTitleText) m_focusTitle.pTitleText->SetFont(m_spLargeFont);
  // Comes after the fonts have their sizes, since each subtitle gets what its measured title
  // leaves over.
  for (TitleRecord& record : m_vecCycleTitles) {
    record.pStackPanel->SetMargin(30, 0, 0, 0);
    record.pTitleText->SetSizePair(std::max<LONG>(0, W - 30), 0);
    record.pSubtitleText->SetSizePair(std::max<LONG>(0, W - WidthOf(record.pTitleText) - 34), 0);
  }
  // Applies the active face again so that fonts and subtitles fit the new widths. On the card face
  // this also restarts the rotation period.
  if (m_bFocusPanelActive)
    _ActivateFocusPanel();
  else
    _ActivateGuessPanel();
}

void CFocusImageBingeWatchingControls::_SetTitleStripBackground(DWORD argb) {
  SetSolidBackground(m_pFocusTitleWrapper, argb);
}

// Shows the carousel and restyles the rows. It neither picks an item nor starts the timer: callers
// do that themselves, before or after this call.
void CFocusImageBingeWatchingControls::_ActivateFocusPanel() {
  m_bFocusPanelActive = TRUE;
  _SetTitleStripBackground(kStripCarousel);
  Hide(m_pGuessImageWrapper, TRUE);
  Hide(m_pFocusImageWrapper, FALSE);
  if (m_guessTitle.pIcon && m_guessTitle.pTitleText) {
    m_guessTitle.pIcon->SetImage(kIconFollowNormal);
    m_guessTitle.pTitleText->SetTextColor(kOtherTitleColor);
  }
  if (m_focusTitle.pIcon) m_focusTitle.pIcon->SetImage(kIconRecommendActive);
  if (m_focusTitle.pTitleText) m_focusTitle.pTitleText->SetTextColor(0xFFFFFFFF);
  const focus_images::FocusSizes s = focus_images::FocusSizesFor(m_nColumnCount);
  const LONG W = s.nStripWidth;
  for (int i = 0; i < GetTitleCount(); ++i) {
    TitleRecord& record = m_vecCycleTitles[static_cast<size_t>(i)];
    if (i == m_nCurCycleIndex) {
      record.pTitleText->SetFont(m_spLargeFont);
      record.pSubtitleText->SetFont(m_spSmallFont);
      record.pSubtitleText->SetHidden(FALSE);
    } else {
      record.pTitleText->SetFont(m_spSmallFont);
    }
    // The width limit goes on before the title is measured in the next line.
    record.pTitleText->SetSizePair(std::max<LONG>(0, W - 30), 0);
    const LONG r = W - WidthOf(record.pTitleText) - 34;
    // A subtitle with less room than twice the small font size shows only dots. In a strip of 250
    // a title 210 wide leaves 6, which is below 2 * 9 = 18; a title 100 wide leaves 116 and the
    // full text stays.
    record.pSubtitleText->SetText(r < 2 * s.nSmallFont ? L"..." : record.strSubtitle.GetString());
    record.pSubtitleText->SetSizePair(std::max<LONG>(0, r), 0);
  }
}

// Shows the cards, unmarks the current row and gives the cards a whole rotation period.
void CFocusImageBingeWatchingControls::_ActivateGuessPanel() {
  m_bFocusPanelActive = FALSE;
  _SetTitleStripBackground(kStripCards);
  Hide(m_pGuessImageWrapper, FALSE);
  Hide(m_pFocusImageWrapper, TRUE);
  if (m_guessTitle.pIcon && m_guessTitle.pTitleText) {
    m_guessTitle.pIcon->SetImage(kIconFollowActive);
    m_guessTitle.pTitleText->SetTextColor(kCurrentColor);
  }
  if (m_focusTitle.pIcon) m_focusTitle.pIcon->SetImage(kIconRecommendNormal);
  if (m_focusTitle.pTitleText) m_focusTitle.pTitleText->SetTextColor(kOtherTitleColor);
  if (m_nCurCycleIndex >= 0 && m_nCurCycleIndex < GetTitleCount()) {
    _SizeCycleTitleRow(m_nCurCycleIndex);
    TitleRecord& cur = m_vecCycleTitles[static_cast<size_t>(m_nCurCycleIndex)];
    cur.pTitleText->SetTextColor(kOtherTitleColor);
    cur.pTitleText->SetFont(m_spSmallFont);
    cur.pTitleText->SetText(cur.strTitle.GetString());
    cur.pSubtitleText->SetHidden(TRUE);
  }
  for (TitleRecord& record : m_vecCycleTitles) record.pTitleText->SetFont(m_spSmallFont);
  _RestartCycleTimer();
  // Comes last, since the steps above still need the old index. With -1 the next rotation step
  // begins at item 0, and a later switch to the row just left is not turned away as already
  // current.
  m_nCurCycleIndex = -1;
}

// Puts a picture the service has at hand on straight away. Otherwise the placeholder goes on, and
// if the request is pending, OnGetPicDataFinished replaces it later. An index of -1 from the card
// face is ignored.
void CFocusImageBingeWatchingControls::_PutOrDownloadCycleImage(int nIndex, BOOL bForce) {
  if (nIndex < 0 || nIndex >= GetTitleCount() || nIndex >= GetEntryCount()) return;
  const TitleRecord& record = m_vecCycleTitles[static_cast<size_t>(nIndex)];
  ILxImageStatic* pImage = m_vecCycleImages[static_cast<size_t>(nIndex)].pImage;
  if (record.spItem) {
    CComBSTR bstrUrl;
    GetItemPictureUrl(record.spItem, bstrUrl, FALSE, 0);
    if (bstrUrl.Length() > 0 && m_spPicService) {
      // The node travels with the request and brings back the row, the apply mark of 1 and the
      // item key, which the answer is checked against.
      CComPtr<CycleImageDataNode> spNode = CycleImageDataNode::Make(nIndex, 1, record.strItemKey);
      if (spNode) {
        // Starts as refused with an empty path, so a call that fills in neither ends at the
        // placeholder.
        LONG lState = PicRequest_Refused;
        CComBSTR bstrPath;
        m_spPicService->RequestPicture(static_cast<IPicNode*>(spNode.p), bstrUrl,
                                       static_cast<IPicDataCallback*>(this), &lState, &bstrPath, 0, nullptr);
        if (lState != PicRequest_Pending && bstrPath.Length() > 0) {
          // The local path is also written into the item's own data under ImagePath.
          record.spItem->SetString(L"ImagePath", bstrPath);
          _PutCycleImageFile(pImage, CString(bstrPath.m_str), bForce);
          return;
        }
      }
    }
  }
  // Never forced, whatever bForce says, so the placeholder appears only while the page reports
  // itself visible.
  _PutCycleImageFile(pImage, kDefaultPicture, FALSE);
}

// Without bForce nothing is put on a hidden page, nor when there is no page callback to ask. The
// image then keeps the source it had.
void CFocusImageBingeWatchingControls::_PutCycleImageFile(ILxImageStatic* pImage, const CString& strPath,
                                                          BOOL bForce) {
  if (!bForce && (!m_pPageCallback || !m_pPageCallback->IsPageVisible())) {
    static const wchar_t* kFn = L"CFocusImageBingeWatchingControls::_PutCycleImageFile";
    const CString strId = m_pPageCallback ? m_pPageCallback->GetChannelPageID() : CString();
    focus_images::LogFocusLine(1, __LINE__, kFn, strId + L" is not visible, do not put image");
    return;
  }
  if (!pImage) return;
  focus_images::PutCarouselPicture(pImage, strPath);
  _LayoutCycleImage(pImage);
}

// The source decides the way of fitting: the placeholder is fitted to the picture area, an item's
// picture goes by the configured sizes or the centred crop, depending on m_bUseConfigSize.
void CFocusImageBingeWatchingControls::_LayoutCycleImage(ILxImageStatic* pImage) {
  if (!pImage) return;
  const CString strPath = SourceOf(pImage);
  const focus_images::FocusSizes s = focus_images::FocusSizesFor(m_nColumnCount);
  if (strPath.Find(kDefaultPictureMark) >= 0) {
    focus_images::FitDefaultPictureToArea(pImage, SIZE{s.nPictureWidth, s.nHeight});
    return;
  }
  if (m_bUseConfigSize)
    _ApplyCycleImageSize(pImage);
  else
    _CenterCropCycleImage(pImage);
}

void CFocusImageBingeWatchingControls::_ApplyCycleImageSize(ILxImageStatic* pImage) {
  SIZE natural{};
  pImage->GetImageSize(&natural);
  // No size is known before decoding ends; the decode handler calls again then.
  if (natural.cx <= 0 || natural.cy <= 0) return;
  const focus_images::PictureFit fit = focus_images::ConfiguredPictureFit(natural, m_nColumnCount);
  pImage->SetMargin(fit.margins.left, fit.margins.top, 0, 0);
  if (fit.bSized) pImage->SetSize(fit.size.cx, fit.size.cy);
}

void CFocusImageBingeWatchingControls::_CenterCropCycleImage(ILxImageStatic* pImage) {
  if (!pImage || !m_pRootFrame) return;
  SIZE natural{};
  pImage->GetImageSize(&natural);
  SIZE area{};
  // Brings the root's size up to date first, as it may have been changed just before.
  lx::plat::PwLayoutNow();
  m_pRootFrame->GetSize(&area);
  const focus_images::PictureFit fit = focus_images::CenterCropPictureFit(natural, area);
  if (!fit.bSized) return;
  pImage->SetMargin(0, 0, 0, 0);
  pImage->SetAnchor(L"CENTER");
  pImage->SetSize(fit.size.cx, fit.size.cy);
}

void CFocusImageBingeWatchingControls::_UpdateCycleBackdrop(ILxImageStatic* pImage) {
  // A picture whose entry has been removed gives -1 and is left alone.
  const int nIndex = _FindCycleImageIndex(pImage);
  if (nIndex < 0 || nIndex >= GetTitleCount() || nIndex >= GetEntryCount()) return;
  SetSolidBackground(m_vecCycleImages[static_cast<size_t>(nIndex)].pBackdrop,
                     focus_images::BackdropColor(SourceOf(pImage), m_vecCycleTitles[static_cast<size_t>(nIndex)].nRgb));
}

void CFocusImageBingeWatchingControls::_ShowErrorPanel(BOOL bShow) {
  // The panel and its retry button are made the first time an error is shown. Asking to hide a
  // panel that was never made ends at the check below and touches no area.
  if (!m_pErrorPanel && m_pRootFrame && bShow) {
    m_pErrorPanel = _CreateErrorPanel(m_pRootFrame);
    if (m_btnRetry.Attach(m_pRootFrame, L"ButtonRetry", FALSE, FALSE))
      m_eventHelper.AddEventListener(m_btnRetry.GetButton(), kEventClick, &CFocusImageBingeWatchingControls::OnRetry);
  }
  if (!m_pErrorPanel || !m_pFocusTitleWrapper || !m_pFocusImageWrapper) return;
  Hide(m_pErrorPanel, bShow ? FALSE : TRUE);
  Hide(m_pFocusTitleWrapper, bShow);
  // With bShow FALSE both faces become visible here, so the caller has to activate one of them
  // afterwards.
  Hide(m_pGuessImageWrapper, bShow);
  Hide(m_pFocusImageWrapper, bShow);
}
