// The card's cover picture: the default picture while the file is missing,
// the file once on disk, one request per address, late answers for an older
// address ignored, the callback run once, the loaded flag kept.
#include "FocusImages/FocusGuessNetworkImage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "basalt/UiLoop.h"
#include "com/Text.h"
#include "dromel/PictureService.h"
#include "UtilPw.h"
#include "ContentColumns/ContentColumnSupport.h"

namespace {

constexpr const wchar_t* kA = L"https://pic.test/a.png";
constexpr const wchar_t* kB = L"https://pic.test/b.png";
// SetUp writes files for a.png and b.png only, so a request for this address has no file to find
// and takes the failure path.
constexpr const wchar_t* kMissing = L"https://pic.test/missing.png";

// Each test gets a frame, an image element inside it and a picture folder holding two files, so
// what the element shows can be compared with exact paths.
class FocusGuessNetworkImageTest : public lx::testing::ContentColumnFixture {
 protected:
  void SetUp() override {
    ContentColumnFixture::SetUp();
    lx::plat::RegisterPicDownloadService();
    // The process id keeps test processes running at the same time from sharing, or deleting, each
    // other's folder.
    m_dir = std::filesystem::temp_directory_path() / ("lx_focus_cover_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test asks for it. The content is not a real picture; the tests compare source paths, not
    // pixels.
    for (const char* name : {"a.png", "b.png"}) std::ofstream(m_dir / name) << "png";
    lx::plat::SetPictureFolder(lx::Utf8ToWide(m_dir.string()));
    ASSERT_TRUE(SUCCEEDED(Util::Pw::CreateObject(__uuidof(IPwFrame), __uuidof(IPwFrame), &m_spFrame.p)));
    CComQIPtr<IPwElement>(m_spFrame)->Create(m_spStack, nullptr);
    ASSERT_TRUE(CreateLxImageStatic(&m_spImage.p));
    CComQIPtr<IPwElement>(m_spImage)->Create(CComQIPtr<IPwElement>(m_spFrame), nullptr);
  }
  void TearDown() override {
    std::filesystem::remove_all(m_dir);
    ContentColumnFixture::TearDown();
  }
  std::wstring Path(const wchar_t* name) const { return lx::Utf8ToWide(m_dir.string()) + L"/" + name; }
  // A null source and an empty one both come back as an empty string, so a test cannot tell them
  // apart through this helper.
  std::wstring Shown() const {
    CComBSTR s;
    m_spImage->GetSource(&s);
    return s.m_str ? s.m_str : L"";
  }
  // The callback holds a bare pointer to the counter, so the int must outlive every later Pump or
  // Advance that could run it. The address string is freed when this helper returns, while the
  // answer may come later.
  void Set(CFocusGuessNetworkImage& image, const wchar_t* url, int* pCalls) {
    CComBSTR bstr(url);
    image.SetNetworkImage(&bstr.m_str, [pCalls](CFocusGuessNetworkImage*) { ++*pCalls; });
  }
  static void Pump() { lx::plat::UiLoop::Instance().PumpUntilIdle(); }
  static size_t Requests() { return lx::plat::PictureRequests().size(); }

  std::filesystem::path m_dir;
  CComPtr<IPwFrame> m_spFrame;
  CComPtr<ILxImageStatic> m_spImage;
};

TEST_F(FocusGuessNetworkImageTest, DefaultPictureUntilTheFileThenTheFileAndOneCallback) {
  CFocusGuessNetworkImage image;
  ASSERT_TRUE(image.Init(m_spFrame, m_spImage));
  int calls = 0, second = 0;
  Set(image, kA, &calls);
  EXPECT_EQ(Shown(), CFocusGuessNetworkImage::kDefaultPicture);
  EXPECT_FALSE(image.m_bLoaded);
  // Taken after the first call, so the count already includes its request and any growth would
  // come from the repeat.
  const size_t n = Requests();
  Set(image, kA, &second);
  EXPECT_EQ(Requests(), n) << "the same address is asked once";
  Pump();
  EXPECT_EQ(Shown(), Path(L"a.png"));
  EXPECT_TRUE(image.m_bLoaded);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(second, 0) << "the second call's callback is dropped";
  // A second run of the loop would show a callback that was still queued or kept after use.
  Pump();
  EXPECT_EQ(calls, 1);
  // A failed download keeps the loaded flag and shows the default picture; the callback runs.
  int failed = 0;
  // The flag is already true from a.png, so after this failure it tells that an earlier picture
  // loaded, not that the current one did.
  Set(image, kMissing, &failed);
  Pump();
  EXPECT_EQ(Shown(), CFocusGuessNetworkImage::kDefaultPicture);
  EXPECT_TRUE(image.m_bLoaded);
  EXPECT_EQ(failed, 1);
}

TEST_F(FocusGuessNetworkImageTest, ALateAnswerForAnOlderAddressIsIgnored) {
  CFocusGuessNetworkImage image;
  image.Init(m_spFrame, m_spImage);
  // The delay holds back the answer for the first address, so the second one, asked later, is
  // answered first.
  lx::plat::SetPictureDelay(kA, 500);
  int a = 0, b = 0;
  Set(image, kA, &a);
  Set(image, kB, &b);
  Pump();
  EXPECT_EQ(Shown(), Path(L"b.png"));
  EXPECT_EQ(b, 1);
  // 600 is past the 500 delay, so the first answer is due by now; if accepted, it would put a.png
  // back and raise a to 1.
  lx::plat::UiLoop::Instance().Advance(600);
  EXPECT_EQ(Shown(), Path(L"b.png"));
  EXPECT_EQ(a, 0);
}

TEST_F(FocusGuessNetworkImageTest, EmptyAndNullAddresses) {
  CFocusGuessNetworkImage image;
  image.Init(m_spFrame, m_spImage);
  int calls = 0;
  // Counted before any address is set. The test ends at n + 1, so only kA made a request and the
  // empty and null forms made none.
  const size_t n = Requests();
  Set(image, L"", &calls);
  EXPECT_EQ(Shown(), L"") << "never set: the empty address equals it";
  // Two forms of null are tried: a valid pointer to a null string, and a null pointer, which also
  // comes with an empty callback.
  BSTR null = nullptr;
  image.SetNetworkImage(&null, [&calls](CFocusGuessNetworkImage*) { ++calls; });
  image.SetNetworkImage(nullptr, nullptr);
  Set(image, kA, &calls);
  Pump();
  ASSERT_EQ(Shown(), Path(L"a.png"));
  Set(image, L"", &calls);
  EXPECT_EQ(Shown(), L"") << "cleared";
  EXPECT_EQ(Requests(), n + 1);
  Pump();
  // All the calls with a callback share this counter, so 1 means only the one for kA ran.
  EXPECT_EQ(calls, 1);
}

TEST_F(FocusGuessNetworkImageTest, AFileAlreadyFetchedIsShownInsideTheCall) {
  {
    // The inner scope destroys this object before the next one is made, so the second result
    // cannot depend on the first object still being alive.
    CFocusGuessNetworkImage first;
    first.Init(m_spFrame, m_spImage);
    int calls = 0;
    Set(first, kA, &calls);
    Pump();
    ASSERT_EQ(calls, 1);
  }
  // A fresh element is needed because m_spImage already shows a.png and would satisfy the check
  // without any work by the second object.
  CComPtr<ILxImageStatic> spOther;
  ASSERT_TRUE(CreateLxImageStatic(&spOther.p));
  CFocusGuessNetworkImage image;
  image.Init(m_spFrame, spOther);
  int calls = 0;
  Set(image, kA, &calls);
  // All before the call returns: the file, the flag and the callback.
  EXPECT_TRUE(image.m_bLoaded);
  // There is no Pump between the call and these checks, so an answer delivered through the loop
  // would fail them.
  EXPECT_EQ(calls, 1);
  CComBSTR s;
  spOther->GetSource(&s);
  EXPECT_EQ(std::wstring(s.m_str ? s.m_str : L""), Path(L"a.png")) << "not replaced by the default afterwards";
  Pump();
  EXPECT_EQ(calls, 1);
}

TEST_F(FocusGuessNetworkImageTest, InitNeedsAFrameAndClearTakesTheImageOut) {
  CFocusGuessNetworkImage image;
  // The image passed here is valid, yet the failed call must not bind it; the empty source after
  // the Pump shows that.
  EXPECT_FALSE(image.Init(nullptr, m_spImage));
  int calls = 0;
  Set(image, kA, &calls);
  Pump();
  EXPECT_EQ(Shown(), L"") << "no element bound";
  ASSERT_TRUE(image.Init(m_spFrame, m_spImage));
  EXPECT_FALSE(image.Init(nullptr, nullptr)) << "keeps the elements";
  // The delay keeps the request for kB open until Clear runs; otherwise the callback could already
  // have been used up.
  lx::plat::SetPictureDelay(kB, 500);
  Set(image, kB, &calls);
  EXPECT_EQ(Shown(), CFocusGuessNetworkImage::kDefaultPicture);
  image.Clear();
  CComPtr<IPwElement> spParent;
  CComQIPtr<IPwElement>(m_spImage)->GetParent(&spParent);
  EXPECT_EQ(spParent, nullptr);
  // The counter is also shared with the call made before any element was bound, so the check
  // compares with its present value instead of assuming 0.
  const int before = calls;
  lx::plat::UiLoop::Instance().Advance(600);
  EXPECT_EQ(calls, before) << "the callback went with Clear";
}

}  // namespace
