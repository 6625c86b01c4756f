#include "tallow/InsertControlName.h"

#include "basalt/PlatformResets.h"

namespace {

CString& Name() {
  static CString s;
  return s;
}

const bool g_reset = lx::plat::AddPlatformReset("insert control name", [] { Name().Empty(); });

}  // namespace

void Kiro_SetInsertControlName(const CString& strName) { Name() = strName; }

CString Kiro_GetInsertControlNmae() { return Name(); }
