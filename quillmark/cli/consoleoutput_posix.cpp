/*
 * Wraps the stream in an unbuffered QFile, which leaves the FILE open when destroyed.
 */
#include "quillmark/cli/consoleoutput.h"

#include <QFile>

namespace quillmark {

std::unique_ptr<QIODevice> openConsoleOutput(FILE* stream)
{
    auto file = std::make_unique<QFile>();
    file->open(stream, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return file;
}

} // namespace quillmark
