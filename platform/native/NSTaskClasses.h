#pragma once
// The registration of "NSTask", "NSPipe" and "NSFileHandle" with the native
// registry (run with the other built-in classes).
namespace native {

void registerTaskClasses();

}  // namespace native
