#pragma once
// What the elements' message sends cost so far (tests, benchmarks).

namespace lx::plat {

// Calls given to elements' message listeners: each listener's look before
// a message and the message itself.
long PwListenerCallsDone();

}  // namespace lx::plat
