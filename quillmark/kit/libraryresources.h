#pragma once

namespace quillmark {

// Registers the skin library's compiled-in resources (sounds). The widgets library is static, so
// its resources are only linked in when something calls this. Safe to call more than once.
void InitLibraryResources();

} // namespace quillmark
