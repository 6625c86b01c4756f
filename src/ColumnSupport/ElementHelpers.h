#pragma once
// Element lookups and item picture reads that many controls share.
#include "com/Bstr.h"
#include "com/ComPtr.h"
#include "com/String.h"
#include "pw/Pw.h"

struct IRkData;
struct ILxImageStatic;
struct ILxPresentImageStatic;

// The frame called szName under pParent, or null.
CComPtr<IPwFrame> FindChildFramePtr(IPwElement* pParent, LPCWSTR szName);

struct PwElementString {
  CString strText;
  BOOL bValid = FALSE;
};
// The element's source string (its picture: an image static's source, any
// other frame's picture) with valid 1; without an element the default with
// valid 0.
PwElementString GetPwElementString(IPwElement* pElement, const CString& strDefault);

// Fills an empty URL with the item's cover picture: "pic_640_360" first with
// bPreferPlain, the CMS picture first without.
void GetItemCoverPicUrl(IRkData* pItem, CComBSTR& bstrUrl, BOOL bPreferPlain, int nPicType);

// A new element of the plug-in's own image class, not yet placed, with one
// reference in *pp. False (and an assertion) for a null pp or a failed
// creation; the caller places it with Create, sizes and names it.
bool CreateLxImageStatic(ILxImageStatic** pp);
// The same for the video surface.
bool CreateLxPresentImageStatic(ILxPresentImageStatic** pp);

struct PwElementName {
  CComBSTR bstrName;
  bool bValid = false;
};
// Fills result with the element's own name and valid true; without an
// element with a copy of the default (null stays null) and valid false. The
// last three arguments are not read (callers pass 0, "" and 0).
void GetPwElementName(PwElementName& result, IPwElement* const& pElement, const BSTR& bstrDefault, int nReserved1,
                      LPCWSTR szReserved, int nReserved2);

// An item title "A：B" (full-width colon) becomes title A and, when B is not
// empty, subtitle B; a title without the colon keeps both texts.
void SplitTitleAtColon(CString& strTitle, CString& strSubTitle);
