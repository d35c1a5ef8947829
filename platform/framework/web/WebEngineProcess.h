#pragma once
// What a process that shows web views sets up once, before it makes its
// application object.

namespace framework::web {

// How the web engine runs in the process.
enum class EngineSandbox {
  // The engine's own sandbox, with the GPU; for root, whom the engine
  // refuses a sandbox, without both. Settings already in the environment
  // win.
  KeptUnlessRoot,
  // Without the sandbox and the GPU, whoever runs it: tests and benchmarks,
  // on machines that may offer neither.
  Off,
};

// Sets the engine's sandbox and GPU settings as asked, the shared OpenGL
// contexts the engine needs, and the program's own link schemes
// (registerViewerSchemes). Later calls change nothing but the sandbox
// settings.
void prepareWebEngineProcess(EngineSandbox sandbox);

}  // namespace framework::web
