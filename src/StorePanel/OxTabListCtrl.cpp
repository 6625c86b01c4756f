/*
 * Keeps two channel lists in step between a script page and the native side. Create asks for the
 * page and OnPageLoaded offers it the native interface; the page then sends its lists to
 * _JsDisplayChannels, which parses them and calls Update to publish them and notify the panel. The
 * RemanndFlag setting decides which list _Tabs returns. Asynchronous publishing relies on two
 * shared objects, an alive token and a serial, to cope with the control being destroyed or updated
 * in the meantime.
 */
#include "StorePanel/OxTabListCtrl.h"
#include "com/ModuleNames.h"

#include "LxAsync/AsyncTask.h"
#include "UtilPw.h"
#include "V8Function.h"
#include "ChannelData/ChannelDataLookups.h"
#include "StorePanel/UIOxChannelListFrame.h"
#include "basalt/RkData.h"
#include "com/Text.h"
#include "ledger/NativePage.h"
#include "mivobase/MivoBase.h"
#include "scrivo/KiroLog.h"
#include "tallow/Config.h"
#include "tallow/OpenMivo.h"
#include "win/Collation.h"

namespace {

constexpr const wchar_t* kLogTag = L"VideoStore";
constexpr const char* kSourceFile = "VideoStorePanel/OxTabListCtrl";
constexpr const wchar_t* kCustomChannel = L"CustomChannel";
constexpr const wchar_t* kAllChannel = L"AllChannel";
constexpr int kPostBackground = 2;
constexpr int kPostUiThread = 1;

void Log(int nLevel, int nLine, const wchar_t* szFunction, const std::wstring& strMessage) {
  const std::wstring strText = L"[" + std::wstring(szFunction) + L"]" + strMessage;
  KiroLogOutToFileFMTW(kLogTag, kLumenfoldModuleName, nLevel, kSourceFile, nLine, szFunction, strText.c_str());
}

bool IsUsable(IOxzJsContext* pContext) { return pContext && pContext->IsUsable(); }

// A null argument array gives a null pointer, so callers test the result before they use it.
CComPtr<IOxzJsValue> ArgAt(IOxzJsValue* pArgs, int nIndex) {
  CComPtr<IOxzJsValue> spValue;
  if (pArgs) pArgs->GetAt(nIndex, &spValue);
  return spValue;
}

CString TextOf(IOxzJsValue* pValue) {
  char* psz = nullptr;
  if (!pValue || pValue->GetUtf8String(&psz) != S_OK || !psz) return CString();
  CString strText(lx::Utf8ToWide(psz).c_str());
  // The text has been copied into strText by now, so the script engine's buffer can be given back.
  OxFreeUtf8String(psz);
  return strText;
}

// A string property into field; other types leave it as it is.
void ReadStringProperty(IOxzJsValue* pObject, const char* pszName, CString& field) {
  CComPtr<IOxzJsValue> spValue;
  if (pObject->GetProperty(pszName, &spValue) == S_OK && spValue && spValue->IsString()) field = TextOf(spValue);
}

// Encoding keeps a & or = inside a value from being read as part of the command. 65001 is the
// Windows code page number of UTF-8.
CString Encode(const CString& strValue) { return base::FormUrlEncode(strValue.GetString(), 65001); }

// The host's channel-list data, readied for a merge; null without it.
IRkData* PreparedChannelListData() {
  IRkData* pData = GetChannelListData();
  if (pData) pData->Prepare();
  return pData;
}

}  // namespace

void ParseChannelArray(std::vector<stOxChannelInfo>& records, IOxzJsValue* pArray) {
  // Clearing comes before the null check, so a null array leaves an empty list and not the
  // previous one.
  records.clear();
  if (!pArray) return;
  const int nLength = pArray->GetLength();
  for (int i = 0; i < nLength; ++i) {
    CComPtr<IOxzJsValue> spElement = ArgAt(pArray, i);
    if (!spElement || !spElement->IsObject()) continue;
    stOxChannelInfo info;
    ReadStringProperty(spElement, "channelName", info.channelName);
    ReadStringProperty(spElement, "channelEName", info.channelEName);
    ReadStringProperty(spElement, "channelId", info.channelId);
    ReadStringProperty(spElement, "jumpUrl", info.jumpUrl);
    ReadStringProperty(spElement, "contentType", info.contentType);
    ReadStringProperty(spElement, "defaultAllChannelsIcon", info.defaultAllChannelsIcon);
    ReadStringProperty(spElement, "hoverAllChannelsIcon", info.hoverAllChannelsIcon);
    ReadStringProperty(spElement, "imageMarkLabel", info.imageMarkLabel);

    CComPtr<IOxzJsValue> spParams;
    if (spElement->GetProperty("extendParams", &spParams) == S_OK && spParams && spParams->IsObject()) {
      std::unordered_map<std::wstring, std::wstring> params;
      CComPtr<IOxzJsValue> spNames;
      spParams->GetPropertyNames(&spNames);
      const int nNames = spNames ? spNames->GetLength() : 0;
      for (int n = 0; n < nNames; ++n) {
        CComPtr<IOxzJsValue> spName = ArgAt(spNames, n);
        char* pszName = nullptr;
        if (!spName || spName->GetUtf8String(&pszName) != S_OK || !pszName) continue;
        // The name is copied before its buffer is freed, because the property lookup and the map
        // key below still need it.
        const std::string strName(pszName);
        OxFreeUtf8String(pszName);
        CComPtr<IOxzJsValue> spValue;
        if (spParams->GetProperty(strName.c_str(), &spValue) != S_OK || !spValue || !spValue->IsString()) continue;
        params[lx::Utf8ToWide(strName)] = TextOf(spValue).GetString();
      }
      // The joined text has to be made first, since the move on the next line empties params.
      info.strParam = JoinChannelParams(params);
      info.extendParams = std::move(params);
    }

    CComPtr<IOxzJsValue> spTop;
    BOOL bTop = FALSE;
    if (spElement->GetProperty("isTop", &spTop) == S_OK && spTop && spTop->IsBoolean() &&
        SUCCEEDED(spTop->GetBool(&bTop))) {
      info.isTop = bTop != FALSE;
    }
    // Detach passes the one reference held by spElement to the shared pointer, whose deleter
    // releases it when the last copy of the record goes. Records can therefore be copied between
    // the lists without touching the count by hand. spElement is null from here on, so every
    // property must be read above this line.
    info.spJsObject = std::shared_ptr<IOxzJsValue>(spElement.Detach(), [](IOxzJsValue* p) {
      if (p) p->Release();
    });
    records.push_back(std::move(info));
  }
}

COxTabListCtrl::COxTabListCtrl()
    : m_spAliveToken(std::make_shared<int>(0)), m_spSyncSerial(std::make_shared<std::atomic<unsigned>>(0)) {
  m_strBundleId = L"503";
}

// The base's destructor then removes the observer registrations and the
// event connections.
COxTabListCtrl::~COxTabListCtrl() {
  // A pending asynchronous update no longer calls back.
  m_spAliveToken.reset();
  m_vecCustomChannels.clear();
  m_vecAllChannels.clear();
  m_spListFrame.Release();
}

bool COxTabListCtrl::GetRemanndFlag() { return GetConfigInt(L"ChannelMgr", L"RemanndFlag", 1) != 0; }

void COxTabListCtrl::Create(IPwElement* pParent, ITabListCtrlCallBack* pCallBack) {
  if (!pParent || !pCallBack) return;
  m_pCallBack = pCallBack;
  // These are the two topics Observe tells apart; a further topic needs a registration here and a
  // branch there.
  if (m_spObserverService) {
    m_spObserverService->AddObserver(L"UpdateManageState", this);
    m_spObserverService->AddObserver(L"UpdateUserManagedChannels", this);
  }
  CComPtr<IPwFrame> spFrame;
  FindChild<IPwFrame>(pParent, L"OxChannelList", spFrame);
  m_spListFrame = spFrame;
  // Without the frame no page is asked for, although the callback and the observers are already in
  // place.
  if (!m_spListFrame) return;
  m_spListFrame->SetHidden(FALSE);
  {
    auto spLayout = lx_meta::pw::MakeUIElement<ui::UIOxChannelListFrame>();
    spLayout->Create(m_spListFrame);
    m_spRootElement = spLayout->GetRoot();
  }
  LoadIndexPage(1, !business::IsChannelUseNormalIndexPage());
}

void COxTabListCtrl::OnPageLoaded(IOxzPageHost* pHost, const std::string&, const std::string&, const std::string&,
                                  int nResult) {
  // A failed load leaves m_spPageHost as it was. Observe checks that pointer before it calls
  // _UpdateUserManagedChannels, which uses it without a test of its own.
  if (!pHost || nResult != 0) return;
  m_spPageHost = pHost;
  pHost->RegisterJsInterface(GetJsHandlerProtocol(), "navigation");
}

void COxTabListCtrl::RegisterJsFunctions(IOxzJsValue* pInterface) {
  if (!pInterface) return;
  std::weak_ptr<int> wpAlive = m_spAliveToken;
  using Member = IOxzJsValue* (COxTabListCtrl::*)(IOxzJsContext*, IOxzJsValue*);
  // The page may hold these functions longer than this object lives, and they capture a plain
  // this. Each one therefore checks the token first and returns null once the destructor has reset
  // it.
  auto bind = [this, wpAlive](Member fn) {
    return [this, wpAlive, fn](IOxzJsContext* pContext, IOxzJsValue* pArgs) -> IOxzJsValue* {
      if (wpAlive.expired()) return nullptr;
      return (this->*fn)(pContext, pArgs);
    };
  };
  RegisterNativeFunction(pInterface, "selectAtIndex", bind(&COxTabListCtrl::_JsSelectAtIndex));
  RegisterNativeFunction(pInterface, "displayChannels", bind(&COxTabListCtrl::_JsDisplayChannels));
  RegisterNativeFunction(pInterface, "openAllChannel", bind(&COxTabListCtrl::_JsOpenAllChannel));
  RegisterNativeFunction(pInterface, "isUserManagedChannels", bind(&COxTabListCtrl::_JsIsUserManagedChannels));
}

IOxzJsValue* COxTabListCtrl::_JsSelectAtIndex(IOxzJsContext* pContext, IOxzJsValue* pArgs) {
  if (!IsUsable(pContext)) return nullptr;
  CComPtr<IOxzJsValue> spIndex = ArgAt(pArgs, 0);
  int nIndex = -1;
  if (!spIndex || !spIndex->IsNumber() || FAILED(spIndex->GetInt(&nIndex))) return nullptr;
  const auto& tabs = _Tabs();
  // The unsigned cast lets one comparison reject both ends: -1 becomes 4294967295, which is past
  // the end of the list just like an index that is too large.
  if (static_cast<unsigned>(nIndex) >= tabs.size()) return nullptr;
  const stOxChannelInfo& tab = tabs[static_cast<std::size_t>(nIndex)];
  CString strCommand = L"mivo://openchannel/tab=";
  strCommand += Encode(tab.channelEName);
  if (auto it = tab.extendParams.find(L"tq_preview"); it != tab.extendParams.end()) {
    strCommand += L"&tq_preview=";
    strCommand += Encode(CString(it->second.c_str()));
  }
  if (auto it = tab.extendParams.find(L"tq_preview_datakey"); it != tab.extendParams.end()) {
    strCommand += L"&tq_preview_datakey=";
    strCommand += Encode(CString(it->second.c_str()));
  }
  strCommand += L"&active=0";
  OpenMivo(strCommand.GetString());
  return nullptr;
}

IOxzJsValue* COxTabListCtrl::_JsDisplayChannels(IOxzJsContext* pContext, IOxzJsValue* pArgs) {
  if (!IsUsable(pContext)) return nullptr;
  CComPtr<IOxzJsValue> spDisplayed = ArgAt(pArgs, 0);
  if (!spDisplayed || !spDisplayed->IsArray()) return nullptr;
  // With the flag on, the tabs come from the list of all channels, so the displayed list from the
  // page is not kept.
  if (!GetRemanndFlag()) {
    ParseChannelArray(m_vecCustomChannels, spDisplayed);
  } else {
    m_vecCustomChannels.clear();
  }
  CComPtr<IOxzJsValue> spAll = ArgAt(pArgs, 1);
  const bool bAllList = spAll && spAll->IsArray();
  if (bAllList) {
    ParseChannelArray(m_vecAllChannels, spAll);
    // Channels with iType "5" join the custom list even when the page left them out: custom a, b
    // and all a, b, c with c of that type give a, b, c. The search covers entries added by this
    // same loop, so a name repeated in the full list is added once.
    for (const auto& channel : m_vecAllChannels) {
      auto it = channel.extendParams.find(L"iType");
      if (it == channel.extendParams.end() || it->second != L"5") continue;
      bool bListed = false;
      for (const auto& custom : m_vecCustomChannels) {
        if (custom.channelEName == channel.channelEName) {
          bListed = true;
          break;
        }
      }
      if (!bListed) m_vecCustomChannels.push_back(channel);
    }
  }
  // When the second argument is no array, m_vecAllChannels keeps its earlier contents and is
  // published again; the false argument tells the panel that no new full list came.
  Update(bAllList);
  return nullptr;
}

IOxzJsValue* COxTabListCtrl::_JsOpenAllChannel(IOxzJsContext* pContext, IOxzJsValue*) {
  if (!IsUsable(pContext)) return nullptr;
  // A negative m_iShowIndex makes SelectItemByID return without selecting unless it is forced, so
  // the tabs stay unselected while the channel centre is opened.
  m_iSelectIndex = -1;
  m_iShowIndex = -1;
  OpenMivo(L"mivo://openchannel/tab=channelMgrCenter");
  return nullptr;
}

IOxzJsValue* COxTabListCtrl::_JsIsUserManagedChannels(IOxzJsContext* pContext, IOxzJsValue*) {
  if (!IsUsable(pContext)) return nullptr;
  IOxzJsValue* pValue = nullptr;
  // The answer is the inverse of the flag: the user manages the channels when the tabs are the
  // custom list. The value is returned unreleased, so its reference passes to the caller.
  pContext->NewBool(GetRemanndFlag() ? FALSE : TRUE, &pValue);
  return pValue;
}

HRESULT COxTabListCtrl::Observe(BSTR bstrTopic, BSTR bstrParam, int nFlag) {
  OxComponentBase::Observe(bstrTopic, bstrParam, nFlag);
  if (VarBstrCmp(bstrTopic, CComBSTR(L"UpdateManageState"), LOCALE_USER_DEFAULT, 0) == VARCMP_EQ) {
    CallJsFunction("updateManageState", !GetRemanndFlag());
  } else if (VarBstrCmp(bstrTopic, CComBSTR(L"UpdateUserManagedChannels"), LOCALE_USER_DEFAULT, 0) == VARCMP_EQ) {
    // The custom list supplies the tabs only while the flag is off, and pushing it to the page
    // needs a loaded page host.
    if (!GetRemanndFlag() && m_spPageHost) _UpdateUserManagedChannels();
  }
  return S_OK;
}

void COxTabListCtrl::_UpdateUserManagedChannels() {
  CComPtr<IOxzJsContext> spContext;
  if (FAILED(m_spPageHost->GetContext(&spContext)) || !spContext) return;
  CComPtr<IOxzJsValue> spArray;
  if (FAILED(spContext->NewArray(&spArray)) || !spArray) return;
  CComPtr<IRkData> spStored = GetGlobalDataList(kCustomChannel);
  // This test comes before the clear, so a missing stored list leaves the current custom list
  // untouched.
  if (!spStored) return;
  m_vecCustomChannels.clear();
  const int nCount = spStored->GetChildCount();
  for (int i = 0; i < nCount; ++i) {
    CComPtr<IRkData> spItem;
    spStored->GetChildAt(i, &spItem);
    if (!spItem) continue;
    CComBSTR bstrId;
    spItem->GetString(L"strID", &bstrId);
    if (bstrId.IsEmpty()) continue;
    // Stored items are used only for their id, which is matched against channelEName in the full
    // list; ids not found there are dropped. The result follows the stored order. The pointer
    // stays valid in this loop because only the custom list and the script array grow.
    const stOxChannelInfo* pChannel = FindChannelByEName(CString(bstrId.m_str));
    if (!pChannel) continue;
    m_vecCustomChannels.push_back(*pChannel);
    // The page gets back the very script objects it sent earlier, not rebuilt ones.
    if (pChannel->spJsObject) spArray->Append(pChannel->spJsObject.get());
  }
  IOxzJsValue* args[] = {spArray};
  CallJsFunction("updateUserManagedChannels", args, 1);
}

void COxTabListCtrl::OnLoginApp(ULONG ulStatus, VARIANT*) {
  if (ulStatus == 0 || ulStatus == 3) _CreateJsEvent("onLoginApp");
}

void COxTabListCtrl::OnUpdateLoginTokens(ULONG) { _CreateJsEvent("onLoginApp"); }

// The setting is read at each call, so callers that index take the reference once and use it for
// both the range check and the access. Calling twice could check one list and read the other.
const std::vector<stOxChannelInfo>& COxTabListCtrl::_Tabs() const {
  return GetRemanndFlag() ? m_vecAllChannels : m_vecCustomChannels;
}

// The first match wins. The pointer leads into m_vecAllChannels and must not be kept across a call
// that refills that list.
const stOxChannelInfo* COxTabListCtrl::FindChannelByEName(const CString& strEName) const {
  for (const auto& channel : m_vecAllChannels) {
    if (channel.channelEName == strEName) return &channel;
  }
  return nullptr;
}

const stOxChannelInfo* COxTabListCtrl::FindChannelById(const CString& strChannelId) const {
  for (const auto& channel : m_vecAllChannels) {
    if (channel.channelId == strChannelId) return &channel;
  }
  return nullptr;
}

void COxTabListCtrl::GetItemID(int nIndex, CString& strID) {
  const auto& tabs = _Tabs();
  // An index out of range leaves strID as the caller passed it.
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= tabs.size()) return;
  strID = tabs[static_cast<std::size_t>(nIndex)].channelEName;
}

int COxTabListCtrl::GetItemKind(int nIndex) {
  const auto& tabs = _Tabs();
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= tabs.size()) return 0;
  // A tab without a jump address is kind 2 and one with an address is kind 4, the same values
  // GetChannelPageType gives; 0 means there is no such tab.
  return tabs[static_cast<std::size_t>(nIndex)].jumpUrl.IsEmpty() ? 2 : 4;
}

int COxTabListCtrl::GetItemCount() { return static_cast<int>(_Tabs().size()); }

void COxTabListCtrl::SetCurItemSelected(BOOL bSelected) {
  if (bSelected) {
    CallJsFunction("selectAtIndex", m_iSelectIndex);
    m_iShowIndex = m_iSelectIndex;
  } else {
    // Only the shown index changes here, while m_iSelectIndex keeps the last choice. After tab 3
    // was selected, FALSE sends -2 to the page and a later TRUE sends 3 again.
    CallJsFunction("selectAtIndex", -2);
    m_iShowIndex = -2;
  }
}

long COxTabListCtrl::SelectItemByID(CString strID, CString& strSub, CString& strExt1, CString& strExt2, BOOL bForce) {
  if (!bForce && m_iShowIndex < 0) return 0;
  const auto& tabs = _Tabs();
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i].channelEName == strID) return SelectItem(static_cast<int>(i), strSub, strExt1, strExt2);
  }
  return E_FAIL;
}

long COxTabListCtrl::SelectItem(int nIndex, CString&, CString& strExt1, CString& strExt2) {
  // Any index is taken: the page and the owner read only the tabs they have.
  m_iSelectIndex = nIndex;
  m_iShowIndex = nIndex;
  CallJsFunction("selectAtIndex", nIndex);
  if (m_pCallBack) {
    // The callback gets a local empty text, so the strSub of the caller is neither read nor
    // changed; strExt1 and strExt2 are passed straight through.
    CString strSub;
    m_pCallBack->OnTabListItemClick(nIndex, strSub, strExt1, strExt2);
  }
  return 0;
}

void COxTabListCtrl::SetListHidden(BOOL bHidden) {
  if (m_spListFrame) m_spListFrame->SetHidden(bHidden);
}

void COxTabListCtrl::Reload() { _CreateJsEvent("reload"); }

ITabListCtrl::ExtendParams COxTabListCtrl::GetExtendParams(CString strKey) {
  const stOxChannelInfo* pChannel = FindChannelByEName(strKey);
  return pChannel ? pChannel->extendParams : ExtendParams();
}

CString COxTabListCtrl::GetExtendParam(CString strKey, CString strParam) {
  // Unlike FindChannelByEName, the search does not end at the first channel with the key. If that
  // one lacks the parameter, a later channel with the same key can still supply it.
  for (const auto& channel : m_vecAllChannels) {
    if (channel.channelEName != strKey) continue;
    auto it = channel.extendParams.find(strParam.GetString());
    if (it != channel.extendParams.end()) return CString(it->second.c_str());
  }
  return CString();
}

CString COxTabListCtrl::GetExtendParamByChannelId(CString strChannelId, CString strParam) {
  // Goes on past a matching channel that lacks the parameter, as GetExtendParam does.
  for (const auto& channel : m_vecAllChannels) {
    if (channel.channelId != strChannelId) continue;
    auto it = channel.extendParams.find(strParam.GetString());
    if (it != channel.extendParams.end()) return CString(it->second.c_str());
  }
  return CString();
}

CString COxTabListCtrl::GetJumpUrl(int nIndex) {
  if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_vecAllChannels.size()) return CString();
  return m_vecAllChannels[static_cast<std::size_t>(nIndex)].jumpUrl;
}

CString COxTabListCtrl::GetChannelIdByKey(CString strKey) {
  const stOxChannelInfo* pChannel = FindChannelByEName(strKey);
  return pChannel ? pChannel->channelId : CString();
}

int COxTabListCtrl::GetChannelPageType(CString strChannelId) {
  const stOxChannelInfo* pChannel = FindChannelById(strChannelId);
  if (!pChannel) return 0;
  return pChannel->jumpUrl.IsEmpty() ? 2 : 4;
}

CString COxTabListCtrl::GetChannelNameByKey(CString strKey) {
  const stOxChannelInfo* pChannel = FindChannelByEName(strKey);
  return pChannel ? pChannel->channelName : CString();
}

void COxTabListCtrl::Update(bool bAllList) {
  static constexpr const wchar_t* kName = L"COxTabListCtrl::Update";
  const bool bRemanndFlag = GetRemanndFlag();

  if (!business::IsNaviUseAsyncUpdate()) {
    // Raising the serial makes pending asynchronous updates stale: one posted at 4 finds 5 when it
    // returns and does not overwrite the records written here.
    ++*m_spSyncSerial;
    CComPtr<IRkData> spCustom = GetGlobalDataList(kCustomChannel);
    CComPtr<IRkData> spAll = GetGlobalDataList(kAllChannel);
    Log(1, __LINE__, kName, L"begin sync update navi info");
    if (!bRemanndFlag) SetData2ChannelList_(spCustom, m_vecCustomChannels);
    SetData2ChannelList_(spAll, m_vecAllChannels);
    CComPtr<IRkData> spChannelList = PreparedChannelListData();
    MergeChannelList(bRemanndFlag ? spAll : spCustom, spChannelList);
    Log(1, __LINE__, kName, L"end sync update navi info");
    if (m_pCallBack) m_pCallBack->OnTabListLoaded(bAllList);
    return;
  }

  // The copies share their script objects with the tab list; the worker
  // reads only their other fields, and the UI step lets go of them, so a
  // script object is never released on the worker.
  struct Job {
    std::vector<stOxChannelInfo> custom;
    std::vector<stOxChannelInfo> all;
    bool bAllList = false;
    bool bRemanndFlag = true;
    // Held weakly, so a waiting job does not keep the token alive. pSelf may be used only after
    // this pointer has been locked.
    std::weak_ptr<int> wpAlive;
    COxTabListCtrl* pSelf = nullptr;
    // Shared and not reached through pSelf, because the UI step reads it before it knows whether
    // the control still exists.
    std::shared_ptr<std::atomic<unsigned>> spSerial;
    unsigned nSerial = 0;
    CComPtr<IRkData> spFirst;
    CComPtr<IRkData> spSecond;
  };
  auto spJob = std::make_shared<Job>();
  spJob->custom = m_vecCustomChannels;
  spJob->all = m_vecAllChannels;
  spJob->bAllList = bAllList;
  spJob->bRemanndFlag = bRemanndFlag;
  spJob->wpAlive = m_spAliveToken;
  spJob->pSelf = this;
  spJob->spSerial = m_spSyncSerial;
  spJob->nSerial = m_spSyncSerial->load();

  auto uiStep = [spJob] {
    // Asynchronous updates come back in posting order; only an update made
    // on the UI thread meanwhile holds newer lists than these.
    if (spJob->spSerial->load() == spJob->nSerial) {
      // Publishing touches only the job and global data, so it also happens when the control is
      // gone; just the callback below needs the control.
      CComPtr<IRkData> spChannelList = PreparedChannelListData();
      if (!spJob->bRemanndFlag) {
        DetachGlobalDataList(kCustomChannel);
        SetGlobalDataList(kCustomChannel, spJob->spFirst);
      }
      DetachGlobalDataList(kAllChannel);
      SetGlobalDataList(kAllChannel, spJob->spSecond);
      // The merge takes the list that supplies the tabs under the flag as it was when the job was
      // made, so a setting changed meanwhile does not mix the two lists.
      MergeChannelList(spJob->bRemanndFlag ? spJob->spSecond : spJob->spFirst, spChannelList);
    }
    spJob->custom.clear();
    spJob->all.clear();
    std::shared_ptr<int> spAlive = spJob->wpAlive.lock();
    if (spAlive && spJob->pSelf->m_pCallBack) spJob->pSelf->m_pCallBack->OnTabListLoaded(spJob->bAllList);
  };
  // Both steps hold the job through a shared pointer, which keeps it alive across the two posts
  // after Update has returned.
  auto backgroundStep = [spJob, uiStep] {
    static constexpr const wchar_t* kStepName = L"COxTabListCtrl::UpdateAsync";
    // Fresh records: the worker writes nothing the UI thread can see yet.
    spJob->spFirst = CreateDataRecord();
    spJob->spSecond = CreateDataRecord();
    Log(1, __LINE__, kStepName, L"begin async update navi info");
    if (!spJob->bRemanndFlag) SetData2ChannelList_(spJob->spFirst, spJob->custom);
    SetData2ChannelList_(spJob->spSecond, spJob->all);
    Log(1, __LINE__, kStepName, L"end async update navi info");
    // Posted last, so the UI step starts only after both records are filled.
    lx_async::PostTaskWithMode(uiStep, kPostUiThread);
  };
  lx_async::PostTaskWithMode(backgroundStep, kPostBackground);
}
