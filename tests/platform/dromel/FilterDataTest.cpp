// The filter data source: the data manager hands it out as its filter data
// object; nodes by name (made only when asked), children, values, load
// states and texts; a reset leaves a fresh tree.
#include <gtest/gtest.h>

#include "com/ComPtr.h"
#include "com/ModuleNames.h"
#include "dromel/DromelDataManager.h"
#include "dromel/FilterData.h"
#include "tallow/FileCoCreateInstance.h"
#include "tallow/testing/PlatformFixture.h"

namespace {

using FilterDataTest = lx::plat::testing::PlatformFixture;

// Asks the data manager for its filter data service, then queries the object it hands out for the
// node interface. If a step fails, the pointers stay null and so does the result.
CComPtr<IDromelFilterNode> Source() {
  CComPtr<IDromelFilterDataService> spService;
  EXPECT_EQ(FileCoCreateInstance(kDromelModuleName, CLSID_DromelDataManager, nullptr, 23,
                                 __uuidof(IDromelFilterDataService), reinterpret_cast<void**>(&spService)),
            S_OK);
  CComPtr<IUnknown> spData;
  if (spService) spService->GetFilterData(&spData);
  CComQIPtr<IDromelFilterNode> spNode(spData.p);
  return CComPtr<IDromelFilterNode>(spNode.p);
}

// The text is copied while b still owns it; b frees its string on return.
std::wstring Id(IDromelFilterNode* p) {
  CComBSTR b;
  p->GetId(&b);
  return std::wstring(lx::com::BstrView(b.m_str));
}

TEST_F(FilterDataTest, NodesByNameChildrenAndValues) {
  CComPtr<IDromelFilterNode> spRoot = Source();
  ASSERT_TRUE(spRoot);
  CComPtr<IDromelFilterNode> spMissing;
  // With FALSE a missing name is only reported. With TRUE the node is made, and a later lookup
  // with FALSE then finds that same node.
  EXPECT_EQ(spRoot->GetNodeByName(L"doco", FALSE, &spMissing), S_FALSE);
  EXPECT_FALSE(spMissing);
  CComPtr<IDromelFilterNode> spDoco, spAgain;
  ASSERT_EQ(spRoot->GetNodeByName(L"doco", TRUE, &spDoco), S_OK);
  ASSERT_EQ(spRoot->GetNodeByName(L"doco", FALSE, &spAgain), S_OK);
  EXPECT_EQ(spDoco.p, spAgain.p);
  EXPECT_EQ(Id(spDoco), L"doco");
  // Starts at a value other than the expected one, so the -1 has to come from the call.
  LONG n = 7;
  spDoco->GetLoadState(&n);
  EXPECT_EQ(n, -1) << "no definitions yet";

  CComPtr<IDromelFilterNode> spRow, spOption;
  spDoco->AppendChild(L"area", &spRow);
  spRow->SetCaption(L"地区");
  spRow->SetDefaultValue(L"-1");
  spRow->SetCurrentValue(L"5");
  spRow->AppendChild(L"5", &spOption);
  spDoco->GetChildCount(&n);
  EXPECT_EQ(n, 1);
  CComPtr<IDromelFilterNode> spOut;
  // There is one child, at index 0, so 1 is the first index past the end.
  EXPECT_EQ(spDoco->GetChildAt(1, &spOut), E_INVALIDARG);
  EXPECT_FALSE(spOut);
  ASSERT_EQ(spDoco->GetChildAt(0, &spOut), S_OK);
  CComBSTR bstrCaption, bstrDefault, bstrCurrent, bstrText;
  spOut->GetCaption(&bstrCaption);
  spOut->GetDefaultValue(&bstrDefault);
  spOut->GetCurrentValue(&bstrCurrent);
  EXPECT_EQ(bstrCaption, L"地区");
  EXPECT_EQ(bstrDefault, L"-1");
  EXPECT_EQ(bstrCurrent, L"5");
  EXPECT_EQ(spOut->GetText(L"listflag", &bstrText), S_FALSE);
  spOut->SetText(L"listflag", L"0");
  // The getter writes to the raw pointer, so a string still held there would not be freed.
  bstrText.Empty();
  EXPECT_EQ(spOut->GetText(L"listflag", &bstrText), S_OK);
  EXPECT_EQ(bstrText, L"0");
  spDoco->RemoveAllChildren();
  spDoco->GetChildCount(&n);
  EXPECT_EQ(n, 0);
}

TEST_F(FilterDataTest, AResetLeavesAFreshTree) {
  CComPtr<IDromelFilterNode> spNode;
  Source()->GetNodeByName(L"kids", TRUE, &spNode);
  spNode->SetLoadState(0);
  // spNode keeps its node across the reset, but the lookup below starts from a newly fetched root,
  // so it shows what the tree holds now.
  lx::plat::ResetFilterData();
  CComPtr<IDromelFilterNode> spAfter;
  EXPECT_EQ(Source()->GetNodeByName(L"kids", FALSE, &spAfter), S_FALSE);
}

}  // namespace
