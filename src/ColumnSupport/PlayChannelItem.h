#pragma once
// What a click on a channel-list item opens: a vsite page for interaction
// items, the item's own command, a play command, a creator account page or
// a web link. With it the process-wide rank sort type. UI thread only.
#include <cstddef>
#include <string>
#include <vector>

#include "com/Bstr.h"
#include "com/Types.h"

struct IRkData;

// 1 when an action was started and the host accepted it, 0 otherwise.
BOOL Kiro_PlayChannelItem(IRkData* pItem, std::wstring strStag, std::wstring strPlayStatisic, long lTemplateNo,
                          CComBSTR bstrFallbackCid, BOOL bNoGuessJump);

// The vsite page of the ids from the configured server templates; empty
// without ids or when a template does not hold its placeholders.
std::wstring BuildVsiteUrl(const std::wstring& strCid, const std::wstring& strVid);
// A server URL template with its "%s" placeholders filled in order by the
// values, each encoded; any other "%" stays text. Empty when it holds more
// placeholders than values or fewer than nRequired.
std::wstring FillUrlTemplate(const std::wstring& strTemplate, const std::vector<std::wstring>& values,
                             size_t nRequired);
BOOL IsInteractionTypeItem(IRkData* pItem);
void GetItemLinkAddr(IRkData* pItem, CComBSTR& bstrLink);

// Copies every plain value (texts and numbers, not children) of pFrom into
// pTo, as an item carried to another page's "TempChannelPageList" is kept.
void CopyRecordValues(IRkData* pFrom, IRkData* pTo);

// Puts the values, each percent-encoded, in order in place of the
// template's "%s" placeholders. Empty when the template does not hold
// exactly that many; any other "%" stays text.
std::wstring FillTemplate(const std::wstring& strTemplate, const std::vector<std::wstring>& values);

// 41 until the user chooses a rank type.
int GetRankSortType();
void SetRankSortType(int nType);
