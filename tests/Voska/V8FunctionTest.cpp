// Native script functions: the callable's answer, the counting and the
// interfaces they answer to.
#include "V8Function.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

// Stand-ins for the context and values: the function hands them through untouched.
IOxzJsContext* const kContext = reinterpret_cast<IOxzJsContext*>(std::uintptr_t{0x1000});
IOxzJsValue* const kArgs = reinterpret_cast<IOxzJsValue*>(std::uintptr_t{0x2000});
IOxzJsValue* const kAnswer = reinterpret_cast<IOxzJsValue*>(std::uintptr_t{0x3000});

TEST(V8FunctionTest, InvokeAnswersTheCallablesResultOrNullWithoutOne) {
  IOxzJsContext* pSeenContext = nullptr;
  IOxzJsValue* pSeenArgs = nullptr;
  V8Function* pFunction = new V8Function([&](IOxzJsContext* pContext, IOxzJsValue* pArgs) {
    pSeenContext = pContext;
    pSeenArgs = pArgs;
    return kAnswer;
  });
  EXPECT_EQ(kAnswer, static_cast<IV8Function*>(pFunction)->Invoke(kContext, kArgs));
  EXPECT_EQ(kContext, pSeenContext);
  EXPECT_EQ(kArgs, pSeenArgs);
  pFunction->Release();

  // With no callable to run, Invoke must still return, and answer null.
  V8Function* pEmpty = new V8Function(V8Function::Callable());
  EXPECT_EQ(nullptr, static_cast<IV8Function*>(pEmpty)->Invoke(kContext, kArgs));
  pEmpty->Release();
}

TEST(V8FunctionTest, StartsWithOneReferenceAndGoesWithItsLast) {
  // The token shows when the function object is destroyed: the callable captures a copy, and
  // wpToken expires once the last copy is gone.
  auto spToken = std::make_shared<int>(0);
  std::weak_ptr<int> wpToken = spToken;
  V8Function* pFunction = new V8Function([spToken](IOxzJsContext*, IOxzJsValue*) { return kAnswer; });
  // Without this the test's own copy would keep the token alive, and the final expired() check
  // could not pass.
  spToken.reset();

  struct Case {
    const char* what;
    IID iid;
    HRESULT hr;
  };
  const Case cases[] = {
      {"IUnknown", __uuidof(IUnknown), S_OK},
      {"IV8Function", __uuidof(IV8Function), S_OK},
      {"another interface", __uuidof(IOxzJsValue), E_NOINTERFACE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from a non-null value proves that a refused query sets the pointer to null and does
    // not just leave it alone.
    void* pv = reinterpret_cast<void*>(1);
    EXPECT_EQ(c.hr, pFunction->QueryInterface(c.iid, &pv));
    EXPECT_EQ(c.hr == S_OK ? static_cast<void*>(static_cast<IV8Function*>(pFunction)) : nullptr, pv);
  }
  // A null out pointer is refused and must add no reference, or the count of 4 below would be off.
  EXPECT_EQ(E_POINTER, pFunction->QueryInterface(__uuidof(IUnknown), nullptr));
  // One reference from the start and one for each answered query.
  EXPECT_EQ(4u, pFunction->AddRef());
  // The count is 4 here: 1 from construction, 2 from the answered queries and 1 from AddRef. The
  // three releases answer 3, 2 and 1 with the callable still alive, and the one after the loop
  // answers 0 and destroys it.
  for (ULONG n = 3; n >= 1; --n) {
    EXPECT_EQ(n, pFunction->Release());
    EXPECT_FALSE(wpToken.expired());
  }
  EXPECT_EQ(0u, pFunction->Release());
  EXPECT_TRUE(wpToken.expired());
}

}  // namespace
