#include "ColumnSupport/ElementHelpers.h"

#include "CustomControls/LxEllipseImageStatic.h"
#include "CustomControls/LxImageStatic.h"
#include "CustomControls/LxPresentImageStatic.h"
#include "PwCustomClassMap.h"
#include "basalt/RkData.h"
#include "UtilPw.h"
#include "ColumnSupport/PlayerColumnHelpers.h"

CComPtr<IPwFrame> FindChildFramePtr(IPwElement* pParent, LPCWSTR szName) {
  CComPtr<IPwFrame> spFrame;
  FindChild<IPwFrame>(pParent, szName, spFrame);
  return spFrame;
}

PwElementString GetPwElementString(IPwElement* pElement, const CString& strDefault) {
  PwElementString result;
  if (!pElement) {
    result.strText = strDefault;
    return result;
  }
  // The image statics' picture is their source path; their frame picture is
  // the framework's own and not what they show.
  CComBSTR bstrSource;
  if (CComQIPtr<ILxImageStatic> spImage{static_cast<IUnknown*>(pElement)}) {
    spImage->GetSource(&bstrSource);
  } else if (CComQIPtr<ILxEllipseImageStatic> spEllipse{static_cast<IUnknown*>(pElement)}) {
    spEllipse->GetImagePath(&bstrSource);
  } else if (CComQIPtr<IPwFrame> spFrame{static_cast<IUnknown*>(pElement)}) {
    spFrame->GetImage(&bstrSource);
  }
  result.strText = bstrSource.str();
  result.bValid = TRUE;
  return result;
}

void GetItemCoverPicUrl(IRkData* pItem, CComBSTR& bstrUrl, BOOL bPreferPlain, int nPicType) {
  if (!pItem) return;
  auto readPlain = [&] {
    if (!bstrUrl.IsEmpty()) return;
    bstrUrl.Empty();
    pItem->GetString(L"pic_640_360", &bstrUrl);
  };
  if (bPreferPlain) {
    readPlain();
    GetItemPictureUrl(pItem, bstrUrl, FALSE, nPicType);
  } else {
    GetItemPictureUrl(pItem, bstrUrl, FALSE, nPicType);
    readPlain();
  }
}

bool CreateLxPresentImageStatic(ILxPresentImageStatic** pp) {
  // The class registers with its own object file, which only a use of it
  // keeps in the program; a class that did not register fails its creation,
  // which asserts.
  CLxPresentImageStatic::RegisterClass();
  return SUCCEEDED(lx_meta::pw::CreateModuleObject(CLSID_LxPresentImageStatic, __uuidof(ILxPresentImageStatic),
                                                   reinterpret_cast<void**>(pp)));
}

void GetPwElementName(PwElementName& result, IPwElement* const& pElement, const BSTR& bstrDefault,
                      int /*nReserved1*/, LPCWSTR /*szReserved*/, int /*nReserved2*/) {
  result.bstrName.Empty();
  if (pElement) {
    pElement->GetName(&result.bstrName);
    result.bValid = true;
    return;
  }
  if (bstrDefault) result.bstrName = bstrDefault;
  result.bValid = false;
}

void SplitTitleAtColon(CString& strTitle, CString& strSubTitle) {
  const int nColon = strTitle.Find(L'\uFF1A');
  if (nColon < 0) return;
  const CString strAfter = strTitle.Mid(nColon + 1);
  strTitle = strTitle.Left(nColon);
  if (!strAfter.IsEmpty()) strSubTitle = strAfter;
}
