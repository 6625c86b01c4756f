#pragma once
// The host commands of the "More" pop-up's two items, for one video. Every
// value is percent-encoded, so an id can neither end its parameter nor add
// one of its own; plain ids read as before.
#include <string>

// "mivo://repaircomplain/[parent=player&]vid=<vid>&pid=<pid>"
std::wstring MakeMoreWndFeedbackCommand(bool bInPlayer, const wchar_t* szVid, const wchar_t* szPid);
// "mivo://sso/login=1&[parent=player&]redirect=<report command>": the report
// command "mivo://report/reportType=1&id=<vid>", encoded as a whole, is the
// redirect target of a login command.
std::wstring MakeMoreWndReportCommand(bool bInPlayer, const wchar_t* szVid);
