#pragma once
// What the elements' message sends and layout turns cost so far (tests,
// benchmarks).

namespace lx::plat {

// Calls given to elements' message listeners: each listener's look before
// a message and the message itself.
long PwListenerCallsDone();

// Parentless elements the idle layout turns looked at for a pending layout.
long PwIdleRootLooksDone();

}  // namespace lx::plat
