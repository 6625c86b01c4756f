#pragma once
// Values the client adds to statistics texts: the experiment bucket, the
// protocol version and the server-side guid. Each answers what was last set.
#include <string>

#include "com/String.h"

int Kiro_GetBucketId();
CString Kiro_GetProtocolVersion();
CString Kiro_GetServerGuid();

namespace lx::plat {

void SetBucketId(int bucketId);
void SetProtocolVersion(const std::wstring& version);
void SetServerGuid(const std::wstring& guid);
// How often the server guid was asked for (callers cache it).
int ServerGuidRequestCount();
// Bucket 0, empty texts, count 0.
void ResetReportIdentity();

}  // namespace lx::plat
