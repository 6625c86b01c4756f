/*
 * Reaches the data manager's record trees and reads single attributes of channel records out of
 * them. Everything starts from one cached data-manager object, fetched under a lock; it hands out
 * the channel-list root and the named-data root, and a channel's record is the child of the former
 * keyed by its id. Apart from IsTagPage, the getters at the end go through ChannelAttribute, which
 * joins the record lookup to one text read, so a missing record and a missing attribute look alike
 * to them. Some functions return plain pointers, whose lifetime rests on the tree that holds the
 * record.
 */
#include "ChannelData/ChannelDataLookups.h"

#include <mutex>

#include "Records/RkRecord.h"
#include "basalt/RkData.h"
#include "dromel/ChannelData.h"
#include "dromel/DromelDataManager.h"
#include "tallow/FileCoCreateInstance.h"
#include "win/Collation.h"

CComPtr<IDromelChannelData> GetDromelInstance() {
  // The channel-list worker asks too: the first lookup is made once.
  static std::mutex s_lock;
  std::lock_guard<std::mutex> guard(s_lock);
  static CComPtr<IDromelChannelData> s_spDromel;
  if (s_spDromel) return s_spDromel;
  CComPtr<IDromelDataManager> spManager;
  // The result code is not looked at; the out pointer alone decides whether there is a manager.
  FileCoCreateInstance(kDromelModuleName, CLSID_DromelDataManager, nullptr, CLSCTX_ALL, __uuidof(IDromelDataManager),
                       reinterpret_cast<void**>(&spManager));
  if (!spManager) return nullptr;
  CComQIPtr<IDromelChannelData> spData(static_cast<IUnknown*>(spManager));
  // A manager that does not answer for its records itself keeps them in the
  // process-wide record store.
  if (!spData) lx::plat::GetDromelChannelData(&spData);
  s_spDromel = spData;
  return s_spDromel;
}

IRkData* GetChannelListData() {
  CComPtr<IDromelChannelData> spDromel = GetDromelInstance();
  if (!spDromel) return nullptr;
  CComPtr<IRkData> spRoot;
  spDromel->GetChannelListRoot(&spRoot);
  // The data manager keeps the record alive.
  return spRoot;
}

CString GetItemStrEname(IRkData* pItem) {
  // An item that stands fewer than two levels below another record has no control, so each step up
  // is checked and gives the empty text.
  if (!pItem) return CString();
  CComPtr<IRkData> spParent;
  pItem->GetParent(&spParent);
  if (!spParent) return CString();
  CComPtr<IRkData> spControl;
  spParent->GetParent(&spControl);
  if (!spControl) return CString();
  CComBSTR bstrName;
  spControl->GetString(L"strEname", &bstrName);
  return CString(bstrName.str());
}

bool IsChannelShowShortVideo(const CComBSTR& bstrChannelId) {
  CComPtr<IRkData> spData = GetChannelListData();
  if (!spData) return false;
  CComPtr<IRkData> spRecord;
  // FALSE keeps the lookup from making a record, so asking about an unknown channel leaves the
  // list as it was.
  spData->GetChild(bstrChannelId.m_str ? bstrChannelId.m_str : L"", FALSE, &spRecord);
  if (!spRecord) return false;
  CComBSTR bstrValue;
  spRecord->GetString(L"showShortVideo", &bstrValue.m_str);
  return bstrValue.m_str && LocaleBstrEqual(bstrValue.m_str, CComBSTR(L"1").m_str);
}

IRkData* GetDromelDataByName(const CComBSTR& bstrName) {
  CComPtr<IDromelChannelData> spDromel = GetDromelInstance();
  if (!spDromel) return nullptr;
  CComPtr<IRkData> spRoot;
  spDromel->GetNamedDataRoot(&spRoot);
  if (!spRoot) return nullptr;
  CComPtr<IRkData> spChild;
  // A null name is the empty text: the root's unnamed child.
  spRoot->GetChild(bstrName.m_str ? bstrName.m_str : L"", TRUE, &spChild);
  // The named-data root keeps the object alive.
  return spChild;
}

CComPtr<IRkData> GetChannelRecord(const CString& strChannelId, BOOL bCreate) {
  // Unnamed children answer to "", so an empty id names no channel.
  if (strChannelId.IsEmpty()) return nullptr;
  if (!bCreate) return rk_record::Child(GetChannelListData(), strChannelId);
  IRkData* pList = GetChannelListData();
  CComPtr<IRkData> sp;
  // After a failed call whatever was left in the pointer is dropped, so the caller sees either a
  // record or null.
  if (pList && FAILED(pList->GetChild(strChannelId.GetString(), TRUE, &sp))) sp.Release();
  return sp;
}

CString ChannelAttribute(const CString& strChannelPageId, const wchar_t* pszKey, BOOL bCreateItem) {
  // The record's reference is a temporary that lasts until the whole expression ends, so the
  // record is held while its text is read.
  return rk_record::Text(GetChannelRecord(strChannelPageId, bCreateItem), pszKey);
}

CString GetChannelTheaterRoomId(const CString& strChannelPageId) {
  return ChannelAttribute(strChannelPageId, L"TheaterRoomID");
}

BOOL IsShowSubChannelList(const CString& strChannelPageId) {
  // The default is the reverse of the flags below: a channel without a record or the attribute
  // still shows its list, while they need an exact "1".
  return ChannelAttribute(strChannelPageId, L"showsubchannellist") == L"0" ? FALSE : TRUE;
}
BOOL IsChannelHaveHotFilter(const CString& strChannelPageId) {
  return ChannelAttribute(strChannelPageId, L"IsHaveHotFilter") == L"1" ? TRUE : FALSE;
}
BOOL IsHotSearchChannelPage(const CString& strChannelPageId) {
  return ChannelAttribute(strChannelPageId, L"IsHotSearchPage") == L"1" ? TRUE : FALSE;
}
BOOL IsStarRankPage(const CString& strChannelPageId) {
  return ChannelAttribute(strChannelPageId, L"IsStarRankPage") == L"1" ? TRUE : FALSE;
}
BOOL IsVertColumnPage(const CString& strChannelPageId) {
  return ChannelAttribute(strChannelPageId, L"vertColumn") == L"1" ? TRUE : FALSE;
}
// Judged from the id alone, so it answers the same whether or not the channel list is loaded.
BOOL IsTagPage(const CString& strChannelPageId) { return strChannelPageId == L"tag_page" ? TRUE : FALSE; }

CString GetOutsideLinkTitle(const CString& strChannelPageId) {
  return ChannelAttribute(strChannelPageId, L"OutsideLinkTitle");
}
CString GetOutsideLinkSlogan(const CString& strChannelPageId) {
  return ChannelAttribute(strChannelPageId, L"OutsideLinkSlogan");
}
CString GetOutsideLinkLogo(const CString& strChannelPageId) {
  return ChannelAttribute(strChannelPageId, L"OutsideLinkLogo");
}
CString GetOutsideLinkQRcode(const CString& strChannelPageId) {
  return ChannelAttribute(strChannelPageId, L"OutsideLinkQRcode");
}
