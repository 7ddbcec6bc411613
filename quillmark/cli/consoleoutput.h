#pragma once

#include <QIODevice>
#include <cstdio>
#include <memory>

namespace quillmark {

// The device qmk writes one of its standard streams (stdout or stderr) through. Its bytes are
// UTF-8. Where the stream is a Windows console, the text reaches it as UTF-16 (WriteConsoleW), so
// the console shows it whatever its code page; written to a file or a pipe, and on POSIX, the
// UTF-8 bytes go out as they are.
std::unique_ptr<QIODevice> openConsoleOutput(FILE* stream);

} // namespace quillmark
