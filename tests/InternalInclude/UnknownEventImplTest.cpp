// IUnknownEventImpl answers its interface and IUnknown without counting.
#include "InternalInclude/UnknownEventImpl.h"

#include <gtest/gtest.h>

namespace {

struct ITestTopic : IUnknown {
  virtual void Observe(int n) = 0;
};
}  // namespace
LX_DECLARE_IID(ITestTopic, "{6E0C2B7A-93F1-4D55-8A0E-5B1C7D3F2A19}");

namespace {

struct IOtherTopic : IUnknown {};
}  // namespace
LX_DECLARE_IID(IOtherTopic, "{0F5D7C21-4B8E-4A3D-9C61-2E7F8A0B3D44}");

namespace {

class Owner : public IUnknownEventImpl<ITestTopic> {
 public:
  void Observe(int) override {}
};

TEST(UnknownEventImplTest, AnswersItsInterfaceAndIUnknownOnly) {
  Owner owner;
  void* pv = reinterpret_cast<void*>(1);
  EXPECT_EQ(S_OK, owner.QueryInterface(__uuidof(ITestTopic), &pv));
  EXPECT_EQ(static_cast<ITestTopic*>(&owner), pv);
  EXPECT_EQ(S_OK, owner.QueryInterface(__uuidof(IUnknown), &pv));
  EXPECT_EQ(static_cast<ITestTopic*>(&owner), pv);
  pv = reinterpret_cast<void*>(1);
  EXPECT_EQ(E_NOINTERFACE, owner.QueryInterface(__uuidof(IOtherTopic), &pv));
  EXPECT_EQ(nullptr, pv);
  EXPECT_EQ(E_POINTER, owner.QueryInterface(__uuidof(IUnknown), nullptr));
  EXPECT_EQ(1u, owner.AddRef());
  EXPECT_EQ(1u, owner.Release());
  EXPECT_EQ(1u, owner.Release());
}

}  // namespace
