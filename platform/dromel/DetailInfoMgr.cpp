#include "dromel/DetailInfoMgr.h"

#include <map>
#include <mutex>

#include "com/ModuleNames.h"
#include "win/Modules.h"

namespace {

class CDetailInfoMgr : public IDetailInfoMgr {
 public:
  std::shared_ptr<DetailInfoRecord> GetDetailInfo(const wchar_t* szId) override {
    std::lock_guard lock(m_mutex);
    const auto it = m_records.find(szId ? szId : L"");
    if (it == m_records.end()) return nullptr;
    return std::make_shared<DetailInfoRecord>(it->second);
  }
  void Set(const std::wstring& id, const DetailInfoRecord& record) {
    std::lock_guard lock(m_mutex);
    if (record.nKind == 0)
      m_records.erase(id);
    else
      m_records[id] = record;
  }
  void Reset() {
    std::lock_guard lock(m_mutex);
    m_records.clear();
  }

 private:
  std::mutex m_mutex;
  std::map<std::wstring, DetailInfoRecord> m_records;
};

CDetailInfoMgr& Manager() {
  static CDetailInfoMgr* manager = new CDetailInfoMgr();
  return *manager;
}

const bool g_registered = (lx::plat::RegisterModuleExport(kDromelModuleName, "GetDetailInfoMgr",
                                                          reinterpret_cast<FARPROC>(&GetDetailInfoMgr)),
                           true);

}  // namespace

extern "C" IDetailInfoMgr* GetDetailInfoMgr() { return &Manager(); }

namespace lx::plat {

void SetDetailInfoRecord(const std::wstring& id, const DetailInfoRecord& record) { Manager().Set(id, record); }
void ResetDetailInfoMgr() { Manager().Reset(); }

}  // namespace lx::plat
