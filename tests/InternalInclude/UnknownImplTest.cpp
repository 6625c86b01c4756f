// IUnknownImpl counts from 1, answers its interface id and IUnknown, and
// deletes the object at its last Release.
#include "InternalInclude/UnknownImpl.h"

#include <gtest/gtest.h>

namespace {

struct ICountedTopic : IUnknown {};
}  // namespace
LX_DECLARE_IID(ICountedTopic, "{2B9E4F61-7C3A-4D18-95E0-6A1F3C8B0D72}");

namespace {

struct IOtherCountedTopic : IUnknown {};
}  // namespace
LX_DECLARE_IID(IOtherCountedTopic, "{8D04A7C3-1E5B-4F29-B6D8-3C7E9A2F5140}");

namespace {

class Counted : public IUnknownImpl<ICountedTopic, IID_ICountedTopic> {
 public:
  explicit Counted(bool* pbDeleted) : m_pbDeleted(pbDeleted) {}

 private:
  ~Counted() override { *m_pbDeleted = true; }
  bool* m_pbDeleted;
};

TEST(UnknownImplTest, CountsFromOneAndDeletesAtTheLastRelease) {
  bool bDeleted = false;
  auto* p = new Counted(&bDeleted);
  EXPECT_EQ(2u, p->AddRef());
  EXPECT_EQ(1u, p->Release());
  EXPECT_FALSE(bDeleted);
  EXPECT_EQ(0u, p->Release());
  EXPECT_TRUE(bDeleted);
}

TEST(UnknownImplTest, AnswersItsInterfaceAndIUnknownWithAReference) {
  bool bDeleted = false;
  auto* p = new Counted(&bDeleted);
  struct Case {
    IID iid;
    HRESULT hr;
  };
  const Case cases[] = {
      {IID_ICountedTopic, S_OK},
      {__uuidof(IUnknown), S_OK},
      {IID_IOtherCountedTopic, E_NOINTERFACE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hr);
    void* pv = reinterpret_cast<void*>(1);
    ASSERT_EQ(c.hr, p->QueryInterface(c.iid, &pv));
    if (c.hr == S_OK) {
      EXPECT_EQ(static_cast<ICountedTopic*>(p), pv);
      EXPECT_EQ(1u, p->Release());  // the query's reference
    } else {
      EXPECT_EQ(nullptr, pv);
    }
  }
  EXPECT_EQ(E_POINTER, p->QueryInterface(IID_ICountedTopic, nullptr));
  EXPECT_FALSE(bDeleted);
  EXPECT_EQ(0u, p->Release());
  EXPECT_TRUE(bDeleted);
}

}  // namespace
