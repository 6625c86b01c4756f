#pragma once
// The detail-information manager of the data-manager module: for an id the
// detail record it holds (kind 1 on demand with cid and vid, kind 3 live
// with pid and sid). Reached through the module's export
// "GetDetailInfoMgr"; not reference counted.
#include <memory>
#include <string>

struct DetailInfoRecord {
  int nKind = 0;
  std::wstring strCid, strVid, strPid, strSid;
};

struct IDetailInfoMgr {
  // Operation 0: the record of the id; null when the manager holds none.
  virtual std::shared_ptr<DetailInfoRecord> GetDetailInfo(const wchar_t* szId) = 0;

 protected:
  ~IDetailInfoMgr() = default;
};

using PFN_GetDetailInfoMgr = IDetailInfoMgr* (*)();
extern "C" IDetailInfoMgr* GetDetailInfoMgr();

namespace lx::plat {

// Sets the record of an id; a kind of 0 removes it.
void SetDetailInfoRecord(const std::wstring& id, const DetailInfoRecord& record);
void ResetDetailInfoMgr();

}  // namespace lx::plat
