/*
 * Extends the panel doubles for tests in which selecting a tab leads back into the panel. The tab
 * list logs a selection and, if the id is known, switches the panel to it; the panel then gets its
 * pages from a factory that makes CEventPage into the fixture's map. Tests send topics through
 * Observe and read the outcome from the logs of the pages and the tab list. The list points back
 * at the panel, so that link is cut before the panel is destroyed.
 */
#pragma once
// Doubles for the panel's event, overlay and preload tests: a tab list that
// switches the panel when it selects a known tab and records the bubble and
// scroll-bar calls, and a panel that reaches its protected parts.
#include <memory>
#include <string>
#include <vector>

#include "StoreTesting/PanelDoubles.h"

namespace lx::testing {

// A page that also records the top-window-state and refresh calls.
class CEventPage : public CPageDouble {
 public:
  // Logged as "TopWindowState", the text a test has to look for.
  void CloseVideoBrief() override { calls.push_back(L"TopWindowState"); }
  void RefreshChannelPage(BOOL b) override { calls.push_back(L"RefreshChannelPage " + std::to_wstring(b)); }
  void UpdateFirstColumnData() override { calls.push_back(L"UpdateFirstColumnData"); }
  void SetHotFilterIndex(BSTR bstr) override {
    // Copied before the free below: this method takes over the string, as SetHotFilterText does,
    // while the filter calls taking BSTR pointers leave theirs to the caller.
    calls.push_back(L"SetHotFilterIndex " + std::wstring(lx::com::BstrView(bstr)));
    SysFreeString(bstr);
  }
  void SetHotFilterText(BSTR bstr) override {
    calls.push_back(L"SetHotFilterText " + std::wstring(lx::com::BstrView(bstr)));
    SysFreeString(bstr);
  }
  void ShowFilterResultList(BSTR* pName, BSTR* pValue, BSTR* pKey, int nValue) override {
    // Name "area", value "x", key "k" and 3 give "Filter area=x k 3".
    calls.push_back(L"Filter " + Text(pName) + L"=" + Text(pValue) + L" " + Text(pKey) + L" " +
                    std::to_wstring(nValue));
  }
  void OnHotFilterButtonClick(BSTR* pName, BSTR* pValue, BSTR* pKey, int nValue, BSTR* pIndex) override {
    calls.push_back(L"HotFilter " + Text(pName) + L"=" + Text(pValue) + L" " + Text(pKey) + L" " +
                    std::to_wstring(nValue) + L" " + Text(pIndex));
  }

 private:
  // A null pointer and a null string both read "(null)", which keeps them apart from a string that
  // is present but empty.
  static std::wstring Text(BSTR* p) { return p && *p ? std::wstring(lx::com::BstrView(*p)) : L"(null)"; }
};

// Makes CEventPage pages into the fixture's map.
class CEventPageFactory : public CPageFactoryDouble {
 public:
  using CPageFactoryDouble::CPageFactoryDouble;
  std::shared_ptr<IChannelPageCtrl> CreatePage(const ChannelPageSpec& spec) override {
    // The one refusal here; strRefused is not consulted by this factory.
    if (spec.nPageType == 4 && spec.strPageUrl.IsEmpty()) return nullptr;
    auto spPage = std::make_shared<CEventPage>();
    SetPageControlFields(*spPage, spec);
    pages[spec.strChannelID.str()] = spPage;
    BuildInParent(spPage, spec);
    return spPage;
  }
};


class CSwitchingTabList : public CTabListDouble {
 public:
  CVideoStorePanel* pPanel = nullptr;
  RECT rcList{};
  BOOL bHasRect = FALSE;

  long SelectItemByID(CString strID, CString& strSub, CString& strExt1, CString& strExt2, BOOL bForce) override {
    // The base logs the request and looks the id up, so an unknown id is recorded but does not
    // switch the panel.
    const long hr = CTabListDouble::SelectItemByID(strID, strSub, strExt1, strExt2, bForce);
    if (hr == 0 && pPanel) pPanel->SwitchVideoStoreToTab(strID, strSub, strExt1, strExt2, FALSE, 0);
    return hr;
  }
  void StartBubble() override { calls.push_back(L"StartBubble"); }
  BOOL GetListRect(RECT* pRect) override {
    // Until a test sets bHasRect the list has no rectangle, and pRect is left unwritten.
    if (!bHasRect || !pRect) return FALSE;
    *pRect = rcList;
    return TRUE;
  }
  void ShowScrollBar(BOOL bShow) override { calls.push_back(L"ShowScrollBar " + std::to_wstring(bShow)); }
};

// The fixture with the switching tab list in place, items "tv", "movie", "variety".
class EventPanelFixture : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    for (const wchar_t* id : {L"tv", L"movie", L"variety"}) AddChannel(id, 2);
    m_spTabList = std::make_shared<CSwitchingTabList>();
    m_spTabList->items = {L"tv", L"movie", L"variety"};
    // A plain pointer, because the panel is given the list and an owning link back could keep both
    // alive.
    m_spTabList->pPanel = m_spPanel.get();
    m_spPanel->PutTabList(m_spTabList);
    // Pages made from here on are CEventPage, kept in the same map as before.
    m_spPanel->SetChannelPageFactory(std::make_unique<CEventPageFactory>(m_pages, m_spLive, m_ended));
  }
  CEventPage* Page(const wchar_t* szId) {
    auto it = m_pages.find(szId);
    // The cast is unchecked and relies on the entry having been made by CEventPageFactory. An id
    // without a page gives null.
    return it == m_pages.end() ? nullptr : static_cast<CEventPage*>(it->second.get());
  }
  void TearDown() override {
    // Cut before the base destroys the panel, so a selection made during that can no longer switch
    // it.
    if (m_spTabList) m_spTabList->pPanel = nullptr;
    PanelFixture::TearDown();
  }
  HRESULT Topic(const wchar_t* szTopic, const wchar_t* szParam) {
    return m_spPanel->Observe(CComBSTR(szTopic), CComBSTR(szParam), 0);
  }
  std::vector<std::wstring> TabCalls(const std::wstring& prefix) const {
    std::vector<std::wstring> out;
    // Matches the start of an entry: "ShowScrollBar" returns both "ShowScrollBar 0" and
    // "ShowScrollBar 1", in call order.
    for (const auto& c : m_spTabList->calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }

  std::shared_ptr<CSwitchingTabList> m_spTabList;
};

}  // namespace lx::testing
