/*
 * Recognises the carousels' default pictures by file name and treats them differently from an
 * item's own picture. PutCarouselPicture sets the source and starts the decode;
 * FitDefaultPictureToArea sizes the default and decodes it again when the decoded size differs
 * from the area.
 */
#include "FocusImages/CarouselDefaultPicture.h"

#include <cwctype>
#include <string>

#include "pw/PwSlots.h"

namespace focus_images {

namespace {

std::wstring Lower(const wchar_t* psz) {
  std::wstring s = psz ? psz : L"";
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

bool EndsWith(const std::wstring& s, const std::wstring& tail) {
  // The length test goes first, as the subtraction would wrap round for a string shorter than the
  // tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool IsCarouselDefaultPicture(const CString& strPath) {
  const std::wstring s = Lower(strPath.GetString());
  return EndsWith(s, L"\\defaultpic_cycleimage.svg") || EndsWith(s, L"\\default_cycleimagemovie.svg");
}

void PutCarouselPicture(ILxImageStatic* pPicture, const CString& strPath) {
  if (!pPicture) return;
  // 0 by 0 clears a target size left by a default picture shown before; for a default the last one
  // is kept.
  if (!IsCarouselDefaultPicture(strPath)) pPicture->SetTargetSize(SIZE{0, 0});
  pPicture->SetSource(strPath.IsEmpty() ? nullptr : CComBSTR(strPath.GetString()).m_str);
  if (!strPath.IsEmpty()) pPicture->StartDecode();
}

void FitDefaultPictureToArea(ILxImageStatic* pPicture, SIZE area) {
  if (!pPicture) return;
  pPicture->SetMargin(0, 0, 0, 0);
  pPicture->SetSlot(PwSlot::AutoWidth, PwSlotValue::MakeInt(0));
  pPicture->SetSlot(PwSlot::AutoHeight, PwSlotValue::MakeInt(0));
  if (area.cx <= 0 || area.cy <= 0) return;
  pPicture->SetSize(area.cx, area.cy);
  SIZE decoded{};
  pPicture->GetDecodeSize(&decoded);
  if (decoded.cx == area.cx && decoded.cy == area.cy) return;
  pPicture->SetTargetSize(area);
  CComBSTR bstrSource;
  pPicture->GetSource(&bstrSource);
  if (bstrSource.Length() == 0) return;
  // A decode started at another size is dropped: the same source again.
  pPicture->SetSource(nullptr);
  pPicture->SetSource(bstrSource);
  pPicture->StartDecode();
}

}  // namespace focus_images
