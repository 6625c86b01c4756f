/*
 * Serves the user data through COM objects that hold no data themselves: their getters read one
 * shared set of values, so a change made by SetUserData shows in objects created earlier. The
 * mutex covers copying the set in and out.
 */
#include "kestle/UserData.h"

#include <mutex>

namespace {

std::mutex g_mutex;
lx::plat::UserDataValues g_values;

class CUserData : public lx::com::TComObject<CUserData, IMivoUserData> {
 public:
  // Each getter takes its own snapshot, so two calls in a row can straddle a SetUserData and
  // return values of different sets.
  HRESULT GetMembershipLevel(LONG* pLevel) override {
    if (!pLevel) return E_POINTER;
    *pLevel = lx::plat::GetUserDataValues().membershipLevel;
    return S_OK;
  }
  HRESULT GetMainLoginType(BSTR* p) override { return lx::com::CopyToBstr(lx::plat::GetUserDataValues().mainLoginType, p); }
  HRESULT GetMainLoginAccount(BSTR* p) override { return lx::com::CopyToBstr(lx::plat::GetUserDataValues().mainLoginAccount, p); }
  HRESULT GetUserKey(BSTR* p) override { return lx::com::CopyToBstr(lx::plat::GetUserDataValues().userKey, p); }
  HRESULT GetUserHeaderLine(BSTR* p) override { return lx::com::CopyToBstr(lx::plat::GetUserDataValues().userHeaderLine, p); }
  HRESULT GetMyData(BSTR* p) override { return lx::com::CopyToBstr(lx::plat::GetUserDataValues().myData, p); }
  HRESULT GetOpenId(BSTR* p) override { return lx::com::CopyToBstr(lx::plat::GetUserDataValues().openId, p); }
};

// The comma expression registers the class during static initialization; the variable exists for
// that effect.
const bool g_registered = (lx::plat::RegisterUserData(), true);

}  // namespace

namespace lx::plat {

void RegisterUserData() {
  lx::com::ClassRegistry::Instance().Register(kKestleModuleName, CLSID_MivoUserData, []() -> IUnknown* {
    return static_cast<IMivoUserData*>(CUserData::CreateInstance());
  });
}

void SetUserData(const UserDataValues& values) {
  std::lock_guard lock(g_mutex);
  g_values = values;
}

// Returns a copy made under the lock, so callers use the strings without holding it.
UserDataValues GetUserDataValues() {
  std::lock_guard lock(g_mutex);
  return g_values;
}

void ResetUserData() { SetUserData({}); }

}  // namespace lx::plat
