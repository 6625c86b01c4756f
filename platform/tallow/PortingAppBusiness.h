#pragma once
// The store-packaged edition's rules of the client: channels that edition
// may not load. The list is the platform's (the host's demo and tests set
// it); it is empty while the client is not the store edition. Whether the
// client is that edition and in its certification mode is settable too.
#include <string>
#include <vector>

#include "com/Types.h"

class PortingAppBusiness {
 public:
  // The one instance of the process.
  static PortingAppBusiness* GetInstance();

  // Nonzero when the channel of that id may not be loaded.
  BOOL IsForbiddenChannel(LPCWSTR szChannelId);
  // Nonzero while the store edition runs in its certification mode (off).
  BOOL CheckCertification();
};

// Nonzero when the client is the store-packaged edition (off).
BOOL IsPortingAppPack();

namespace lx::plat {

void SetForbiddenChannels(std::vector<std::wstring> ids);
void SetPortingAppPack(bool pack);
void SetCertificationMode(bool on);
void ResetPortingAppBusiness();

}  // namespace lx::plat
