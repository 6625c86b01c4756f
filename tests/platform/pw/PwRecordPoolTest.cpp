// The pool of element records: reuse by size after an element dies, its
// cap, its release at the loop's reset, records freed off the UI thread;
// the heap's growth as the pool follows it.
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "PwTestSupport.h"
#include "pw/PwNode.h"
#include "pw/PwRecordPool.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

using namespace pwtest;
using lx::plat::CPwRecordPool;

namespace {

class PwRecordPoolTest : public PwFixture {
 protected:
  void SetUp() override {
    PwFixture::SetUp();
    CPwRecordPool::Release();
  }
  void TearDown() override {
    PwFixture::TearDown();
    CPwRecordPool::Release();
  }
};

TEST_F(PwRecordPoolTest, ADeadElementsRecordMakesTheNextOfItsKind) {
  struct Case {
    const wchar_t* what;
    GUID kind;
  };
  const Case cases[] = {
      {L"frame", __uuidof(IPwFrame)},   {L"stack", __uuidof(IPwStackPanel)}, {L"static", __uuidof(IPwStatic)},
      {L"button", __uuidof(IPwButton)}, {L"picture", __uuidof(IPwImageStatic)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPwRecordPool::Release();
    CComPtr<IPwElement> first;
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(c.kind, __uuidof(IPwElement), &first));
    const lx::plat::CPwNode* pOld = lx::plat::NodeOf(first);
    first->Destroy();
    first.Release();
    EXPECT_EQ(1u, CPwRecordPool::HeldBlocks());
    EXPECT_GT(CPwRecordPool::HeldBytes(), sizeof(lx::plat::CPwNode));

    CComPtr<IPwElement> next;
    ASSERT_EQ(S_OK, Util::Pw::CreateObject(c.kind, __uuidof(IPwElement), &next));
    EXPECT_EQ(pOld, lx::plat::NodeOf(next));
    EXPECT_EQ(0u, CPwRecordPool::HeldBlocks());
    EXPECT_EQ(0u, CPwRecordPool::HeldBytes());
    // The reused record starts as a new element does.
    CComBSTR name;
    EXPECT_EQ(S_OK, next->GetName(&name));
    EXPECT_EQ(0u, name.Length());
    LONG nChildren = -1;
    EXPECT_EQ(S_OK, next->GetChildCount(&nChildren));
    EXPECT_EQ(0, nChildren);
    PwSlotValue v;
    EXPECT_EQ(S_FALSE, next->GetSlot(PwSlot::AutoWidth, &v));
    next->Destroy();
  }
}

TEST_F(PwRecordPoolTest, BlocksAreKeptBySizeAndUpToTheCap) {
  void* a = CPwRecordPool::Take(496);
  void* b = CPwRecordPool::Take(600);
  CPwRecordPool::Give(a, 496);
  CPwRecordPool::Give(b, 600);
  EXPECT_EQ(2u, CPwRecordPool::HeldBlocks());
  EXPECT_EQ(496u + 600u, CPwRecordPool::HeldBytes());
  // Each size answers its own block, never the other's.
  EXPECT_EQ(b, CPwRecordPool::Take(600));
  void* c = CPwRecordPool::Take(600);
  EXPECT_NE(a, c);
  EXPECT_EQ(a, CPwRecordPool::Take(496));
  CPwRecordPool::Give(a, 496);
  CPwRecordPool::Give(b, 600);
  CPwRecordPool::Give(c, 600);

  // Blocks too large or of an odd size go back to the heap at once.
  CPwRecordPool::Release();
  CPwRecordPool::Give(CPwRecordPool::Take(CPwRecordPool::kLargest + 8), CPwRecordPool::kLargest + 8);
  CPwRecordPool::Give(CPwRecordPool::Take(13), 13);
  EXPECT_EQ(0u, CPwRecordPool::HeldBlocks());

  // The pool never holds more than its cap, however many die.
  constexpr std::size_t kSize = 1024;
  const std::size_t n = CPwRecordPool::kCapBytes / kSize + 10;
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < n; ++i) blocks.push_back(CPwRecordPool::Take(kSize));
  for (void* p : blocks) CPwRecordPool::Give(p, kSize);
  EXPECT_EQ(CPwRecordPool::kCapBytes / kSize, CPwRecordPool::HeldBlocks());
  EXPECT_LE(CPwRecordPool::HeldBytes(), CPwRecordPool::kCapBytes);
}

TEST_F(PwRecordPoolTest, TheLoopsResetGivesEveryRecordBack) {
  CComPtr<IPwFrame> root = Make<IPwFrame>();
  for (int i = 0; i < 20; ++i) Make<IPwStatic>(root);
  root->Destroy();
  root.Release();
  EXPECT_EQ(21u, CPwRecordPool::HeldBlocks());
  lx::plat::UiLoop::Instance().Reset(true);
  EXPECT_EQ(0u, CPwRecordPool::HeldBlocks());
  EXPECT_EQ(0u, CPwRecordPool::HeldBytes());
}

TEST_F(PwRecordPoolTest, ARecordFreedOffTheUiThreadGoesToTheHeap) {
  CComPtr<IPwStatic> text = Make<IPwStatic>();
  text->Destroy();
  // The worker holds the last reference: the record dies there.
  IPwStatic* p = text.Detach();
  std::thread([p] { p->Release(); }).join();
  EXPECT_EQ(0u, CPwRecordPool::HeldBlocks());
  // Nor does a worker take the UI thread's blocks.
  void* block = CPwRecordPool::Take(496);
  CPwRecordPool::Give(block, 496);
  void* taken = nullptr;
  std::thread([&taken] { taken = CPwRecordPool::Take(496); }).join();
  EXPECT_NE(block, taken);
  EXPECT_EQ(1u, CPwRecordPool::HeldBlocks());
  ::operator delete(taken);
}

std::vector<std::pair<std::uintptr_t, std::size_t>> g_marked;
void Note(void* p, std::size_t n) noexcept { g_marked.emplace_back(reinterpret_cast<std::uintptr_t>(p), n); }

TEST(PwHeapFollowerTest, EachStretchTheHeapGrewByIsMarkedOnceFromItsPage) {
  struct Step {
    std::uintptr_t end;  // 0: the end could not be read
    std::uintptr_t from;
    std::size_t bytes;  // 0: nothing marked
  };
  const Step steps[] = {
      {0x100000, 0, 0},              // the first end is only seen
      {0x100000, 0, 0},              // no growth
      {0x300000, 0x100000, 0x200000},
      {0x300100, 0x300000, 0x100},   // an end inside a page: from that page on
      {0x300200, 0x300000, 0x200},   // the page it lay in again
      {0x200000, 0, 0},              // trimmed
      {0x280000, 0x200000, 0x80000}, // grows from where it was trimmed to
      {0, 0, 0},
      {0x281000, 0x280000, 0x1000},  // an unread end changes nothing
  };
  g_marked.clear();
  lx::plat::CPwHeapFollower heap(&Note, 4096);
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(i++);
    g_marked.clear();
    heap.Follow(reinterpret_cast<char*>(s.end));
    if (s.bytes == 0) {
      EXPECT_TRUE(g_marked.empty());
    } else {
      ASSERT_EQ(1u, g_marked.size());
      EXPECT_EQ(s.from, g_marked[0].first);
      EXPECT_EQ(s.bytes, g_marked[0].second);
    }
  }
}

#if defined(__SANITIZE_ADDRESS__)
TEST_F(PwRecordPoolTest, AWaitingRecordIsPoisoned) {
  CComPtr<IPwStatic> text = Make<IPwStatic>();
  const lx::plat::CPwNode* pNode = lx::plat::NodeOf(text);
  text->Destroy();
  text.Release();
  ASSERT_EQ(1u, CPwRecordPool::HeldBlocks());
  EXPECT_TRUE(__asan_address_is_poisoned(pNode));
  CComPtr<IPwStatic> again = Make<IPwStatic>();
  EXPECT_EQ(pNode, lx::plat::NodeOf(again));
  EXPECT_FALSE(__asan_address_is_poisoned(pNode));
}
#endif

}  // namespace
