#include "InternalInclude/ZrDataPlugin/ZrUrl.h"

#include <gtest/gtest.h>

#include "zr/ZrString.h"

using namespace UtilZr::Network;

namespace {

TEST(ZrUrlImplTest, CloneCopiesTheTextOnly) {
  CComPtr<IUrl> spUrl = ZrUrl::ZrUrlImpl::Create("http://127.0.0.1:8080/list");
  EXPECT_EQ(8080, spUrl->GetPort());
  char* host = nullptr;
  spUrl->GetHost(&host);
  EXPECT_STREQ("127.0.0.1", host);
  ZrFreeUtf8String(host);

  CComPtr<IUrl> spClone;
  ASSERT_EQ(S_OK, spUrl->Clone(&spClone));
  EXPECT_TRUE(spClone->IsEqual(spUrl));
  EXPECT_EQ(0, spClone->GetPort());
  spClone->GetHost(&host);
  EXPECT_EQ(nullptr, host);

  CComPtr<IUrl> spOther = ZrUrl::ZrUrlImpl::Create("http://127.0.0.1:8080/List");
  EXPECT_FALSE(spOther->IsEqual(spUrl));
  EXPECT_FALSE(spOther->IsEqual(nullptr));
  CComPtr<IUrl> spEmpty = ZrUrl::ZrUrlImpl::Create("");
  char* text = reinterpret_cast<char*>(1);
  spEmpty->GetUrl(&text);
  EXPECT_EQ(nullptr, text);

  CComPtr<IUnknown> spUnknown;
  EXPECT_EQ(S_OK, spUrl->QueryInterface(__uuidof(IUnknown), reinterpret_cast<void**>(&spUnknown)));
  void* p = nullptr;
  EXPECT_EQ(E_NOINTERFACE, spUrl->QueryInterface(__uuidof(IUrlTask), &p));
  EXPECT_EQ(E_POINTER, spUrl->QueryInterface(__uuidof(IUnknown), nullptr));
}

}  // namespace
