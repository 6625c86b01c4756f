#pragma once
// Builders of the statistics texts sent when an item is clicked, played or
// shown. They only build; callers send the texts or hand them to the host.
// Every value placed into a text is percent-encoded (UTF-8). UI thread only.
#include "com/String.h"

struct IRkData;

// The user's guid, fetched from the host once it is non-empty.
CString GetReportUserGuid();

// The recommendation part of a report. Command 0 begins with "reportkey=",
// any other with "cmd=<n>&". Nothing happens for a null item.
void BuildRecReportText(IRkData* pItem, int nCmd, const CString& strZtid, CString& strOut);

// The click text (commands 1 and 2) or play-source text (3 and 4) of an item,
// with its recommendation part when it has one. strExtra names the clicked
// button (it may begin with "BtnDisplayName="), a non-empty strControlName
// replaces the computed control name. Other commands and a null item leave
// strOut alone.
//
// The column name reads the button rule ("BtnDisplayName=", "_列表页") off
// short-video channels for the columns' items, and on them for the poster
// card; elsewhere it is the page id, "_" and the extra text or the title.
// The poster card's recommendation part carries the user guid of its first
// report for good; the columns' items ask again while theirs is empty.
enum class ReportColumnRule { kColumnItem, kPosterCard };
void BuildItemReport(IRkData* pItem, int nCmd, const CString& strScene, const CString& strPageId, CString& strOut,
                      CString strExtra, CString strPageName, CString strControlName,
                      ReportColumnRule emRule = ReportColumnRule::kColumnItem);
