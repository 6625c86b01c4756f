#include "ClientServices/PicDataNode.h"

#include <gtest/gtest.h>

namespace {

// A record is made with its one reference and answers its own id with
// itself, which is how an answer's node leads back to its fields.
TEST(PicDataNodeTest, ARecordIsMadeWithOneReferenceAndAnswersItsOwnId) {
  CComPtr<PicDataNode> spNode;
  CreatePicDataNode(spNode);
  ASSERT_TRUE(spNode);
  EXPECT_EQ(spNode->AddRef(), 2u) << "made with one reference";
  EXPECT_EQ(spNode->Release(), 1u);
  CComPtr<IPicNode> spAsNode;
  ASSERT_EQ(spNode->QueryInterface(__uuidof(IPicNode), reinterpret_cast<void**>(&spAsNode)), S_OK);
  EXPECT_EQ(spNode->AddRef(), 3u);
  spNode->Release();
  CComPtr<PicDataNode> spBack = PicDataNodeFrom(spAsNode);
  EXPECT_EQ(spBack.p, spNode.p);
  spNode->m_nPicType = 3;
  EXPECT_EQ(spBack->m_nPicType, 3);
  EXPECT_FALSE(PicDataNodeFrom(nullptr));
  // A second record in the holder lets go of the first.
  PicDataNode* pFirst = spNode.p;
  spBack.Release();
  spAsNode.Release();
  CreatePicDataNode(spNode);
  ASSERT_TRUE(spNode);
  EXPECT_NE(spNode.p, pFirst);
  EXPECT_EQ(spNode->AddRef(), 2u);
  spNode->Release();
}

}  // namespace
