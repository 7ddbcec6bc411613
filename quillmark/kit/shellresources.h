#pragma once

namespace quillmark {

// The pictures and sounds of the shell and the maintenance windows live in resources compiled
// into a static library; this pulls them in. Safe to call any number of times.
void InitShellResources();

} // namespace quillmark
