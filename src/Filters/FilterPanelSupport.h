#pragma once
// What the filter bars share: text measuring, the action report, the
// channel's filter definition list and node lookups in the filter tree.
// UI thread only.
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "win/Windows.h"
#include "dromel/FilterData.h"

struct IPwButton;
struct IPwElement;

// The text's size in the default GUI font (9 points, regular), as the host's
// main window measures it, in layout units; {0, 0} for a null text or
// without the main window.
SIZE MeasureGuiText(LPCWSTR szText);

// The text's extent in the given face, size and weight, measured on one
// hidden static kept for the process; {80, 30} when it cannot be made.
void MeasureTextSize(SIZE& size, LPCWSTR szText, LPCWSTR szFace, double dSize, LONG nWeight);

// "cmd=190&actionid=<id>&actionstr=<text, encoded>" as a report of type 2;
// nothing without the statistics object.
void ReportActionStat(ULONG nActionId, LPCWSTR szActionText);

// An element's rectangle on the screen as the framework reports it, valid;
// for a null element the default, not valid.
struct PwElementScreenRect {
  RECT rc{};
  BOOL bValid = FALSE;
};
PwElementScreenRect GetPwElementScreenRect(const CComPtr<IPwElement>& spElement, const RECT& rcDefault);

// The root of the data service's filter tree, with a reference; null without one.
CComPtr<IDromelFilterNode> GetFilterTreeRoot();
// The channel's filter definition list (by its filter key), made when missing.
CComPtr<IDromelFilterNode> GetChannelFilterList(const CComBSTR& bstrChannelId);
// The node's first child of that id; null when none.
CComPtr<IDromelFilterNode> FindFilterChild(IDromelFilterNode* pNode, LPCWSTR szId);
// The "mulfilter" text of the key's item in the channel list data; empty
// when there is none.
CComBSTR GetChannelMulFilter(BSTR bstrKey);

// Node texts ("" for a missing node or value).
CComBSTR FilterNodeId(IDromelFilterNode* pNode);
CComBSTR FilterNodeCaption(IDromelFilterNode* pNode);
CComBSTR FilterNodeDefault(IDromelFilterNode* pNode);
CComBSTR FilterNodeCurrent(IDromelFilterNode* pNode);
LONG FilterNodeLinkedMode(IDromelFilterNode* pNode);

// The comparison of filter names and values: the user's locale, case-sensitive.
bool SameFilterText(LPCWSTR a, LPCWSTR b);

// The chosen and unchosen looks of a filter or sort button.
void SetOptionButtonLook(IPwButton* pButton, bool bSelected);
