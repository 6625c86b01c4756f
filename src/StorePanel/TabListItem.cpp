/*
 * Paints one tab into a row frame that may later be bound to another item. Ownership rests on a
 * token in the frame's property bag: SetElement writes it, and OwnsElement compares it before
 * UpdateUI, the opacity changes and the picture answers touch the frame. UpdateUI fills the row
 * from the record, uses stock pictures where no local path is known and asks GetPicPath to fetch
 * the missing ones. The answers arrive in OnPicDownloadFinished, possibly while the request call
 * is still running.
 */
#include "StorePanel/TabListItem.h"
#include "com/ModuleNames.h"

#include <atomic>
#include <memory>

#include "com/WinFormat.h"
#include "scrivo/KiroLog.h"
#include "InternalInclude/GlobalKeys.h"
#include "UtilPw.h"

namespace {

constexpr const wchar_t* kLogTag = L"TabList";
constexpr const char* kSourceFile = "VideoStorePanel/TabListCtrlItem";
// Property of a row frame: the token of the item bound to it.
constexpr const wchar_t* kOwnerKey = L"TabListItemOwner";
// 153 of 255 is 60 percent opacity, used while a tab is neither selected nor hovered.
constexpr LONG kDimmedAlpha = 153;
constexpr LONG kFullAlpha = 255;

// Pre-increment makes the first token 1, which keeps 0 free to mean a frame without an owner. The
// counter is atomic, so items made on different threads still get different tokens.
long long NextOwnerToken() {
  static std::atomic<long long> next{0};
  return ++next;
}

// A null frame, a frame without a property bag and a bag without the key all read as 0, the
// no-owner value.
long long FrameOwner(IPwElement* pFrame) {
  if (!pFrame) return 0;
  CComPtr<IRkData> spProps;
  if (FAILED(pFrame->GetProperties(&spProps)) || !spProps) return 0;
  LONGLONG llOwner = 0;
  spProps->GetInt64(kOwnerKey, &llOwner, 0);
  return llOwner;
}

// An existing bag is written in place, which keeps the other properties of the frame.
// SetProperties is needed only when the bag had to be created here.
void SetFrameOwner(IPwElement* pFrame, long long llOwner) {
  if (!pFrame) return;
  CComPtr<IRkData> spProps;
  pFrame->GetProperties(&spProps);
  if (!spProps) {
    if (FAILED(Util::Data::CreateRkData(&spProps)) || !spProps) return;
    spProps->SetInt64(kOwnerKey, llOwner);
    pFrame->SetProperties(spProps);
    return;
  }
  spProps->SetInt64(kOwnerKey, llOwner);
}

}  // namespace

CTabListItem::CTabListItem(IRkData* pRecord)
    : m_spRecord(pRecord), m_picNormal(this), m_picHover(this), m_picNavigation(this),
      m_llOwnerToken(NextOwnerToken()) {}

CTabListItem::~CTabListItem() = default;

void CTabListItem::SetElement(IPwElement* pFrame) {
  if (pFrame != m_spElement) m_spElement = pFrame;
  // The token is written even when the frame is the same as before, since another item may have
  // taken it in between.
  SetFrameOwner(m_spElement, m_llOwnerToken);
}

bool CTabListItem::OwnsElement() const { return m_spElement && FrameOwner(m_spElement) == m_llOwnerToken; }

void CTabListItem::ClearElementOwner(IPwElement* pFrame) {
  if (FrameOwner(pFrame) != 0) SetFrameOwner(pFrame, 0);
}

CString CTabListItem::ReadText(LPCWSTR szKey) const {
  if (!m_spRecord) return CString();
  CComBSTR bstr;
  m_spRecord->GetString(szKey, &bstr, L"");
  return CString(bstr.m_str ? bstr.m_str : L"");
}

CString CTabListItem::GetID() const { return ReadText(L"strID"); }
CString CTabListItem::GetName() const { return ReadText(L"strName"); }

int CTabListItem::IsRecommend() const {
  int n = 0;
  if (m_spRecord) m_spRecord->GetInt(L"IsRecommandChannel", &n, 0);
  return n;
}

IPwElement* CTabListItem::FindInFrame(LPCWSTR szName) const {
  if (!m_spElement) return nullptr;
  CComPtr<IPwElement> spChild;
  if (FAILED(m_spElement->FindChild(szName, &spChild)) || !spChild) return nullptr;
  return spChild;  // the frame's tree keeps it alive
}

void CTabListItem::ApplyIcon(BSTR bstrPath) {
  CComQIPtr<IPwButton> spIcon(FindInFrame(L"tabIcon"));
  if (!spIcon) return;
  CComPtr<IPwImageBrush> spBrush;
  if (!CreatePwObject<IPwImageBrush>(&spBrush) || !spBrush) return;
  spBrush->SetPath(bstrPath);
  spBrush->SetSlot(1, PwSlotValue::MakeInt(3));
  spBrush->SetSlot(2, PwSlotValue::MakeInt(1));
  spBrush->SetSlot(3, PwSlotValue::MakeDouble(2.0));
  spIcon->SetBackground(spBrush);
}

void CTabListItem::ApplyOpacity() {
  if (OwnsElement()) m_spElement->SetAlpha(m_bSelected || m_bHover ? kFullAlpha : kDimmedAlpha);
}

void CTabListItem::UpdateUI() {
  if (!OwnsElement()) return;
  if (CComPtr<IPwElement> spBasic = FindInFrame(L"frm_item_basic")) {
    RECT rcMargin{};
    spBasic->GetMargin(&rcMargin);
    // Only the left edge carries the indent; the other three margins are written back as read.
    if (rcMargin.left != m_nIndent) spBasic->SetMargin(m_nIndent, rcMargin.top, rcMargin.right, rcMargin.bottom);
  }
  // A selected tab borrows the hover picture. SetSelected alone changes the opacity and does not
  // swap the picture; that takes another UpdateUI.
  BSTR bstrIcon = m_bSelected ? m_bstrHoverIcon.m_str : m_bstrNormalIcon.m_str;
  if (SysStringLen(bstrIcon) != 0) {
    ApplyIcon(bstrIcon);
  } else {
    // The stock icon goes on before the request: an answer that arrives inside GetPicPath then
    // replaces it instead of being painted over.
    ApplyIcon(m_bSelected ? g_bstrTabItemHoverIcon : g_bstrTabItemNormalIcon);
    GetPicPath();
    if (!OwnsElement()) return;  // a synchronous picture answer may have run
  }
  if (CComQIPtr<IPwButton> spName{FindInFrame(L"tabButton")}) {
    spName->SetCaption(GetName(), 1);
    spName->SetStyle(m_bSelected ? L"tabbutton_select" : L"tabbutton_unselect");
  }
  if (CComQIPtr<IPwFrame> spMark{FindInFrame(L"NavigationPic")}) {
    if (m_bstrNavigationPic.Length()) {
      spMark->SetImage(m_bstrNavigationPic);
    } else {
      spMark->SetImage(g_bstrTabItemCornerMark);
      // A picture still being fetched is not asked for twice by its manager.
      GetPicPath();
    }
  }
  ApplyOpacity();
}

void CTabListItem::SetSelected(BOOL bSelected) {
  m_bSelected = bSelected;
  ApplyOpacity();
}

void CTabListItem::SetHover(BOOL bHover) {
  m_bHover = bHover;
  ApplyOpacity();
}

void CTabListItem::GetPicPath() {
  struct Picture {
    const CComBSTR* pPath;
    CPicDownloadMgr* pMgr;
    LPCWSTR szUrlKey;
    BSTR bstrFallback;
    LPCWSTR szMissingLog;
  };
  const Picture pictures[] = {
      {std::addressof(m_bstrNormalIcon), &m_picNormal, L"strCornerUrl6", g_bstrTabItemNormalIcon, L"[%s]没有normal图片url"},
      {std::addressof(m_bstrHoverIcon), &m_picHover, L"strCornerUrl7", g_bstrTabItemHoverIcon, L"[%s]没有hover图片url"},
      {std::addressof(m_bstrNavigationPic), &m_picNavigation, L"strCornerUrl8", g_bstrTabItemCornerMark, nullptr},
  };
  // Keeps the item alive while a synchronous answer reaches it.
  std::shared_ptr<CTabListItem> spSelf = weak_from_this().lock();
  for (const Picture& pic : pictures) {
    // A known path is not requested again. After a failed download the path is still empty, so the
    // next call tries once more.
    if (pic.pPath->Length()) continue;
    CString strUrl = ReadText(pic.szUrlKey);
    if (strUrl.IsEmpty()) {
      if (pic.szMissingLog) {
        std::wstring text = lx::FormatWin(pic.szMissingLog, L"CTabListItem::GetPicPath");
        KiroLogOutToFileFMTW(kLogTag, kLumenfoldModuleName, 1, kSourceFile, __LINE__, L"CTabListItem::GetPicPath",
                             text.c_str());
      }
      continue;
    }
    pic.pMgr->RequestPic(CComBSTR(strUrl), CComBSTR(L""), CComBSTR(pic.bstrFallback));
  }
}

void CTabListItem::OnPicDownloadFinished(CPicDownloadMgr* pMgr) {
  // The path is applied as it is: a failed download (empty path) leaves the
  // button without a picture until the next fill.
  if (pMgr == &m_picNormal) {
    // The path is stored in any case, but painted only if it suits the present selection and the
    // frame is still owned; a later UpdateUI picks up the rest.
    m_bstrNormalIcon = m_picNormal.GetLocalPicPath();
    if (!m_bSelected && OwnsElement()) ApplyIcon(m_bstrNormalIcon);
  } else if (pMgr == &m_picHover) {
    m_bstrHoverIcon = m_picHover.GetLocalPicPath();
    if (m_bSelected && OwnsElement()) ApplyIcon(m_bstrHoverIcon);
  } else if (pMgr == &m_picNavigation) {
    m_bstrNavigationPic = m_picNavigation.GetLocalPicPath();
    if (OwnsElement()) {
      if (CComQIPtr<IPwFrame> spMark{FindInFrame(L"NavigationPic")}) spMark->SetImage(m_bstrNavigationPic);
    }
  }
}
