#pragma once
// Reports of the focus-image column and its carousels: a poster's identity
// text, the item reports with the play statistics they renew, and the play
// of an item with its reports.
#include "com/String.h"
#include "pw/Pw.h"

class IChannelPageCallBack;
struct IRkData;

// "<element address>|<page>|<module>|<item index>", the address printed whole
// (a poster's attributes are bound by the focus-image controls'
// _ReportPosterElement).
CString FocusPosterIdentity(const void* pElement, const CString& strChannelPageID, const CString& strModule,
                            const CString& strItemIndex);

// Item reports of the focus-image column. Kinds: 1 the exposure of a
// carousel item, 3 the report before an item is played, 2 the one after.
enum FocusItemReport { kFocusReportExposure = 1, kFocusReportPlayed = 2, kFocusReportBeforePlay = 3 };

// How a report that is not a source info goes out: from a posted task (the
// focus-image column) or at once (the carousels).
enum FocusReportSending { kFocusReportPosted, kFocusReportAtOnce };

// Builds the report of kind nType for the item (the page's id and second
// name, empty without a page). Kinds 2 and 3 also renew the command-3 text
// (what a play carries as its statistics) and the command-4 text, each
// where it is given. Kinds 3 and 4 tell the host the source of the play that follows;
// any other kind is sent as eSending says, a posted task holding its own
// copy of the text. The report's text; nothing for a null item.
CString StatisicFocusPosterInfo(IRkData* pItem, int nType, IChannelPageCallBack* pPage, CString* pstrPlayStatisic,
                                CString* pstrReport4, FocusReportSending eSending = kFocusReportPosted);

// A play from the column: the kind-3 report (the host's source info), the
// play with its command-3 text as play statistics, then the kind-2 report
// (sent as eSending says). The play's result; FALSE for a null item.
BOOL PlayFocusItem(IRkData* pItem, const CString& strStag, long lTemplateNo, IChannelPageCallBack* pPage,
                   CString* pstrPlayStatisic, CString* pstrReport4, FocusReportSending eSending = kFocusReportPosted);
