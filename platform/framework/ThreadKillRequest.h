#pragma once
// The request that unwinds a killed thread's Run(): thrown at the thread's
// next yield or sleep. It is no std::exception, so handlers of the code in
// Run() let it through, and every guard (UnhandledException::guard, a
// delegate's invoker) rethrows it unreported; only the thread's own entry
// stops it.

namespace framework {

struct ThreadKillRequest {};

}  // namespace framework
