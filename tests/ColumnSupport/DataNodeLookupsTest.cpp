/*
 * Checks two lookups into record trees: an item of a list by its index, and a node of the shared
 * data root by two keys. The first test parses its own list; the second builds its nodes through
 * the registered data manager and then counts children, because a lookup must not add any.
 */
#include "ColumnSupport/DataNodeLookups.h"

#include <gtest/gtest.h>

#include "basalt/RkData.h"
#include "basalt/RkDataJson.h"
#include "com/ComPtr.h"
#include "dromel/ChannelData.h"
#include "dromel/DromelDataManager.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

TEST(DataNodeLookupsTest, ListItemsInsideTheListOnly) {
  CComPtr<IRkData> list;
  ASSERT_EQ(lx::plat::ParseRkDataJson(R"({"@items":[{"k":"a"},{"k":"b"}]})", &list), S_OK);
  CComPtr<IRkData> second;
  list->GetChildAt(1, &second);
  // AddRef returns the new count, so taking 1 off gives the count before the call. It is read on
  // both sides of the lookup, where a reference left behind would show.
  const ULONG refs = second->AddRef() - 1;
  second->Release();
  EXPECT_EQ(GetListItemAt(list, 1), second.p);
  EXPECT_EQ(second->AddRef() - 1, refs) << "the item comes back without a reference";
  second->Release();
  for (int index : {-1, 2}) EXPECT_EQ(GetListItemAt(list, index), nullptr) << index;
  EXPECT_EQ(GetListItemAt(nullptr, 0), nullptr);
}

class DataNodeTreeTest : public lx::plat::testing::PlatformFixture {};

TEST_F(DataNodeTreeTest, TreeNodeByTwoKeysCreatesNothing) {
  lx::plat::RegisterDromelDataManager();
  CComPtr<IDromelChannelData> data;
  lx::plat::GetDromelChannelData(&data);
  CComPtr<IRkData> root, page, module;
  data->GetDataRoot(&root);
  root->GetChild(L"tv", TRUE, &page);
  page->GetChild(L"m1", TRUE, &module);

  EXPECT_EQ(FindDataTreeNode(CComBSTR(L"tv"), CComBSTR(L"m1")), module.p);
  EXPECT_EQ(FindDataTreeNode(CComBSTR(L"tv"), CComBSTR(L"m2")), nullptr);
  EXPECT_EQ(FindDataTreeNode(CComBSTR(L"movie"), CComBSTR(L"m1")), nullptr);
  EXPECT_EQ(root->GetChildCount(), 1);
  EXPECT_EQ(page->GetChildCount(), 1);

  // The same two keys that found the node above must give null once there is no root.
  lx::plat::SetDromelDataRootAbsent(true);
  EXPECT_EQ(FindDataTreeNode(CComBSTR(L"tv"), CComBSTR(L"m1")), nullptr);
}

}  // namespace
