#include "ChannelPages/RankChannelList/RankChannelListItem.h"

#include "basalt/RkData.h"
#include "com/ModuleNames.h"
#include "dromel/FollowMgr.h"
#include "ChannelData/ChannelItemAttributes.h"
#include "ColumnInterfaces/ChannelPageCallBack.h"
#include "ColumnSupport/PlayChannelItem.h"
#include "Reports/VideoPlayStat.h"
#include "mivobase/MivoBase.h"
#include "tallow/OpenMivo.h"
#include "tallow/FileCoCreateInstance.h"
#include "win/Collation.h"
#include "com/Number.h"

namespace {

constexpr wchar_t kFollowSinkName[] = L"CRankChannelListItem::CFollowMgrEvent";
constexpr DWORD kTitleHoverColor = 0xFFFF5C38, kTitleColor = 0xFFEEEEEE;
constexpr DWORD kRowHoverColor = 0xFF292929, kRowColor = 0xFF1F1F1F;

CString Encode(const CComBSTR& bstr) { return base::FormUrlEncode(bstr.m_str ? bstr.m_str : L"", 65001); }

}  // namespace

void ShowRankBadge(CJtPwImageStatic& rankpic, CJtPwStatic& rankNum, int nIndex) {
  if (nIndex < 0 || nIndex > 4) {
    rankpic.SetImage(L"");
    rankNum.SetText(L"");
    return;
  }
  CString strPicture;
  strPicture.Format(L"@lumenkitres:videostorepanel\\RankPage\\%d.svg", nIndex + 1);
  rankpic.SetImage(strPicture);
  if (IPwStatic* pNum = rankNum.GetStatic()) {
    CComPtr<IPwFont> spFont;
    if (SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFont), __uuidof(IPwFont), &spFont)) && spFont) {
      spFont->SetWeight(400);
      spFont->SetFaceName(L"NumberOnly Bold");
      spFont->SetFontSize(nIndex == 0 ? 21 : 12);
      pNum->SetFont(spFont);
    }
  }
  const RECT rcMargin = nIndex == 0 ? RECT{11, 0, 0, 11} : RECT{5, 0, 0, 5};
  rankNum.SetMargin(&rcMargin);
  CString strNumber;
  strNumber.Format(L"%d", nIndex + 1);
  rankNum.SetText(strNumber);
}

CRankChannelListItem::CRankChannelListItem(int nKind)
    : m_eventHelper(this), m_msgHelper(this), m_rowMsgListener(this), m_nKind(nKind) {
  m_rowMsgListener->BindPreMessage(&CRankChannelListItem::OnRowPreMessage);
}

CRankChannelListItem::~CRankChannelListItem() { CRankChannelListItem::Destroy(); }

void CRankChannelListItem::Destroy() {
  if (m_bBaseDestroyed) return;
  m_bBaseDestroyed = true;
  CComPtr<IVideoBriefWnd> spBrief;
  if (SUCCEEDED(FileCoCreateInstance(kMivoMainModuleName, CLSID_VideoBriefWnd, nullptr, CLSCTX_ALL,
                                     __uuidof(IVideoBriefWnd), reinterpret_cast<void**>(&spBrief))) &&
      spBrief)
    spBrief->RemoveCallback(this);
  if (m_spParent && GetElement()) m_spParent->RemoveChild(GetElement());
  if (m_spFollowMgr) {
    CFollowMgrEvent::Unadvise(m_spFollowMgr, kFollowSinkName);
    m_spFollowMgr.Release();
  }
  m_eventHelper.RemoveAllListeners();
  m_msgHelper.RemoveAllListeners();
  if (m_spRowMsgSupporter) m_spRowMsgSupporter->RemoveMessageListener(m_rowMsgListener);
  m_spRowMsgSupporter.Release();
  m_rowMsgListener->UnbindAll();
  // The buttons go with the row frame; the holders only let them go.
  m_btnAdd.Detach();
  m_btnDownload.Detach();
  m_spItem.Release();
  m_spParent.Release();
}

bool CRankChannelListItem::TakeRowFrame(IPwElement* pRoot) {
  CComQIPtr<IPwFrame> spFrame(pRoot);
  if (!spFrame) return false;
  m_pFrame.Exchange(spFrame);
  m_bAttached = FALSE;
  return true;
}

int CRankChannelListItem::Create(IPwElement* pParent, IRankChannelListPageCallback* pCallback, int nItemType) {
  if (!pParent) return 0;
  m_pPageCallback = pCallback;
  m_spParent = pParent;
  m_nItemType = nItemType;
  IPwElement* pRow = GetElement();
  if (!pRow) return 1;
  // A row kind whose layout lacks one of them leaves that holder empty.
  m_titletxt.Attach(pRow, L"titletxt");
  m_subtitletxt.Attach(pRow, L"subtitletxt");
  m_rankpic.Attach(pRow, L"rankpic");
  m_rankNum.Attach(pRow, L"rankNum");
  m_imgMovie.Attach(pRow, L"imgMovie");
  m_btnAdd.Attach(pRow, L"btn_add", FALSE, TRUE);
  m_btnDownload.Attach(pRow, L"btn_download", FALSE, TRUE);
  if (IPwButton* p = m_btnAdd.GetButton()) m_eventHelper.AddEventListener(p, PwEvent::ButtonClick, &CRankChannelListItem::OnAddButtonClick);
  if (IPwButton* p = m_btnDownload.GetButton())
    m_eventHelper.AddEventListener(p, PwEvent::Click, &CRankChannelListItem::OnDownloadButtonClick);
  if (IPwImageStatic* p = m_imgMovie.GetImageStatic()) {
    m_eventHelper.AddEventListenerFull(p, PwEvent::Click, &CRankChannelListItem::OnPosterEvent);
    m_eventHelper.AddEventListenerFull(p, PwEvent::PointerEnter, &CRankChannelListItem::OnPosterEvent);
  }
  if (IPwStatic* p = m_titletxt.GetStatic()) {
    m_eventHelper.AddEventListener(p, PwEvent::Click, &CRankChannelListItem::OnTitleClick);
    if (SUCCEEDED(m_msgHelper.AddMessageListener(p))) {
      m_msgHelper.AddMessageHandler(p, PwMsg::MouseEnter, &CRankChannelListItem::OnTitleMessage);
      m_msgHelper.AddMessageHandler(p, PwMsg::MouseLeave, &CRankChannelListItem::OnTitleMessage);
    }
  }
  CComQIPtr<IPwMessageSupporter> spSupporter(pRow);
  if (spSupporter && SUCCEEDED(spSupporter->AddMessageListener(m_rowMsgListener))) m_spRowMsgSupporter = spSupporter;
  return 1;
}

void CRankChannelListItem::SetItemData(IRkData* pItem, int nItemType, int nIndex, IChannelPageCallBack* pChannelPage) {
  if (!pItem || nItemType == 0) return;
  m_pChannelPageCallBack = pChannelPage;
  m_spItem = pItem;
  m_nItemType = nItemType;
  m_nFollowType = 1;
  m_bstrFollowKey.Empty();
  CComBSTR bstrKey;
  int nType = 1;
  if (GetFollowKey(pItem, bstrKey, nType)) {
    m_bstrFollowKey = bstrKey;
    m_nFollowType = nType;
  }
  UpdateItem(m_spItem, nIndex);
}

bool CRankChannelListItem::GetFollowKey(IRkData* pItem, CComBSTR& bstrKey, int& nType) {
  nType = 1;
  if (!pItem) return false;
  CComBSTR bstrColumnId, bstrCid, bstrVid;
  pItem->GetString(L"column_id", &bstrColumnId, L"");
  if (GetItemTypeInt(pItem) == 10 && bstrColumnId.Length() > 0) {
    bstrKey = bstrColumnId;
    nType = 3;
    return true;
  }
  GetItemCid(pItem, bstrCid);
  if (bstrCid.Length() > 0) {
    bstrKey = bstrCid;
    nType = 2;
    return true;
  }
  GetItemVid(pItem, bstrVid);
  if (bstrVid.Length() > 0) {
    bstrKey = bstrVid;
    nType = 1;
    return true;
  }
  return false;
}

void CRankChannelListItem::UpdateItem(CComPtr<IRkData>, int) { RefreshFollowState(); }

void CRankChannelListItem::OnLoginChange(int) { RefreshFollowState(); }

bool CRankChannelListItem::IsLoggedIn() { return lx_play_stat::IsUserLoggedIn() != 0; }

void CRankChannelListItem::SetAddChecked(BOOL bChecked) {
  m_bAddChecked = bChecked ? TRUE : FALSE;
  m_btnAdd.SetChecked(m_bAddChecked);
}

void CRankChannelListItem::RefreshFollowState() {
  if (!m_spItem || !m_btnAdd.GetButton()) return;
  if (!IsLoggedIn()) {
    SetAddChecked(FALSE);
    return;
  }
  // A record without a key is never shown as followed (a row reused for
  // it must not keep the look of the record before).
  if (m_bstrFollowKey.Length() == 0 || m_nFollowType == 0) {
    SetAddChecked(FALSE);
    return;
  }
  EnsureFollowMgr();
  if (CComQIPtr<IFollowMgr> spMgr(m_spFollowMgr.p); spMgr) spMgr->CheckFollow(m_nFollowType, m_bstrFollowKey);
}

void CRankChannelListItem::EnsureFollowMgr() {
  if (m_spFollowMgr) return;
  CComPtr<IUnknown> sp;
  if (FAILED(FileCoCreateInstance(kDromelModuleName, CLSID_FollowMgr, nullptr, CLSCTX_ALL, __uuidof(IFollowMgr),
                                  reinterpret_cast<void**>(&sp))) ||
      !sp)
    return;
  m_spFollowMgr = sp;
  CFollowMgrEvent::Advise(m_spFollowMgr, kFollowSinkName);
}

void CRankChannelListItem::OnAddButtonClick(IRkData*) {
  // Put back what a two-state click flipped: only the answers change it.
  m_btnAdd.SetChecked(m_bAddChecked);
  if (m_bstrFollowKey.Length() == 0 || m_nFollowType == 0) return;
  if (!IsLoggedIn()) {
    OpenMivo(L"mivo://sso/login=1&parent=main");
    return;
  }
  // The manager comes with the follow-state refresh; without one the click does nothing.
  CComQIPtr<IFollowMgr> spMgr(m_spFollowMgr.p);
  if (!spMgr) return;
  if (m_bAddChecked)
    spMgr->Unfollow(m_nFollowType, m_bstrFollowKey);
  else
    spMgr->Follow(m_nFollowType, m_bstrFollowKey);
}

bool CRankChannelListItem::IsOwnFollowAnswer(BSTR bstrId, LONG lError) const {
  return lError == 0 && m_bstrFollowKey.Length() > 0 && m_nFollowType != 0 && m_btnAdd.GetButton() &&
         LocaleBstrEqual(bstrId, m_bstrFollowKey.m_str);
}

void CRankChannelListItem::OnFollow(LONG, LONG, BSTR bstrId, LONG lError) {
  if (IsOwnFollowAnswer(bstrId, lError)) SetAddChecked(TRUE);
}

void CRankChannelListItem::OnUnfollow(LONG, LONG, BSTR bstrId, LONG lError) {
  if (IsOwnFollowAnswer(bstrId, lError)) SetAddChecked(FALSE);
}

void CRankChannelListItem::OnCheck(LONG, LONG, BSTR bstrId, LONG lError, LONG lState) {
  if (IsOwnFollowAnswer(bstrId, lError)) SetAddChecked(lState == 1);
}

CString CRankChannelListItem::DownloadCommand(IRkData* pItem) {
  CString strCommand;
  if (!pItem) return strCommand;
  int nType = -1, nColumnId = -1;
  pItem->GetInt(L"type", &nType, -1);
  pItem->GetInt(L"column_id", &nColumnId, -1);
  if (nType == -1) nType = GetItemTypeInt(pItem) != 0 ? GetItemTypeInt(pItem) : -1;
  if (nColumnId == -1) {
    CComBSTR bstrColumnId;
    pItem->GetString(L"column_id", &bstrColumnId, L"");
    if (bstrColumnId.Length() > 0) nColumnId = lx::LeadingInt(lx::com::BstrView(bstrColumnId));
  }
  CComBSTR bstrCid, bstrVid;
  GetItemCid(pItem, bstrCid);
  GetItemVid(pItem, bstrVid);
  if (nColumnId >= 1 && nType == 10)
    strCommand.Format(L"mivo://download/columnid=%d", nColumnId);
  else if (bstrCid.Length() > 0)
    strCommand = CString(L"mivo://download/vbarid=") + Encode(bstrCid);
  else if (bstrVid.Length() > 0)
    strCommand = CString(L"mivo://download/videoid=") + Encode(bstrVid);
  return strCommand;
}

void CRankChannelListItem::OnDownloadButtonClick(IRkData*) {
  // The host refuses an empty command.
  OpenMivo(DownloadCommand(m_spItem));
}

void CRankChannelListItem::OpenRecord() {
  if (m_pPageCallback) m_pPageCallback->OnItemClick();
  // Without a record the play helper logs it and sends nothing.
  Kiro_PlayChannelItem(m_spItem, L"", L"", 0, CComBSTR(L""), 0);
}

void CRankChannelListItem::OnPosterEvent(LONG nEventId, IPwElement* pElement, IRkData*) {
  if (nEventId == PwEvent::PointerEnter) {
    if (m_pChannelPageCallBack && m_spItem)
      m_pChannelPageCallBack->OnShowVideoBriefWnd(m_imgMovie.GetImageStatic(), m_spItem, L"test", 1, nullptr, 0);
  } else if (nEventId == PwEvent::Click) {
    OpenRecord();
  }
}

void CRankChannelListItem::OnTitleClick(IRkData*) { OpenRecord(); }

HRESULT CRankChannelListItem::OnTitleMessage(IPwElement*, tagBaseArg* pMsg, BOOL*, LONG_PTR, LRESULT*) {
  if (!pMsg) return S_OK;
  if (pMsg->uMsg == PwMsg::MouseEnter) m_titletxt.SetTextColor(kTitleHoverColor);
  if (pMsg->uMsg == PwMsg::MouseLeave) m_titletxt.SetTextColor(kTitleColor);
  return S_OK;
}

HRESULT CRankChannelListItem::OnRowPreMessage(IPwElement*, tagBaseArg* pMsg, BOOL*, LONG_PTR, LRESULT*, LONG_PTR) {
  if (!pMsg || IsHotSearchItemType(m_nItemType)) return 0;
  if (pMsg->uMsg == PwMsg::MouseEnter) SetBackgroundColor(kRowHoverColor);
  if (pMsg->uMsg == PwMsg::MouseLeave) SetBackgroundColor(kRowColor);
  return 0;
}
