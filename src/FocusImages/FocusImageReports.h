#pragma once
// Poster attributes of the focus-image column's pictures, titles and cards,
// bound to their elements through the host's element reporter so that the
// report service counts their exposures and clicks.
#include "com/String.h"
#include "pw/Pw.h"

struct FocusPosterInfo {
  CString strChannelPageID;
  CString strModule;  // "focus_cycle_image", "guess_you_chase" or "all_seeing"
  int nItemIndex = 0;
  CString strItemTitle;
  CString strCid;
  CString strVid;
  CString strLid;
};

// Nothing for a null element or without a reporter. Title buttons (bTitle)
// get the first policy only; pictures and cards both.
void ReportFocusPosterElement(IPwElement* pElement, const FocusPosterInfo& info, bool bTitle);

// "<element address>|<page>|<module>|<item index>", the address printed whole.
CString FocusPosterIdentity(const void* pElement, const FocusPosterInfo& info);
