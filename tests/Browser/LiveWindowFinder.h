#pragma once
// Finds the pop-up a modal run opened: the last live window whose tree
// holds an element of that name.
#include "pw/PwUtil.h"
#include "pw/testing/PwTestDriver.h"
#include "win/Windows.h"

namespace lx::testing {

inline CComPtr<IPwElement> FindLiveWindowWith(const wchar_t* szChild) {
  CComPtr<IPwElement> found;
  for (HWND h : lx::plat::LiveWindows())
    if (CComPtr<IPwElement> w = lx::plat::PwWindowOfNative(h))
      if (FindByPath(w, szChild)) found = w;
  return found;
}

}  // namespace lx::testing
