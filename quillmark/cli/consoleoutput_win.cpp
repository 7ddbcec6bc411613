#include "quillmark/cli/consoleoutput.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

#include <io.h>
#include <windows.h>

namespace quillmark {

namespace {

// Writes UTF-8 bytes to a console as UTF-16. A character split between two writes waits in the
// decoder for its other bytes.
class ConsoleDevice : public QIODevice
{
public:
    explicit ConsoleDevice(HANDLE console) : m_console(console) { open(WriteOnly | Unbuffered); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        const QString text = m_decoder.decode(QByteArrayView(data, size));
        const auto* chars = reinterpret_cast<const wchar_t*>(text.utf16());
        qsizetype left = text.size();
        while (left > 0) {
            // The console takes at most some tens of kilobytes in one call.
            const DWORD chunk = DWORD(std::min<qsizetype>(left, 8192));
            DWORD written = 0;
            if (!WriteConsoleW(m_console, chars, chunk, &written, nullptr) || written == 0)
                return -1;
            chars += written;
            left -= written;
        }
        return size;
    }

private:
    HANDLE m_console;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
};

} // namespace

std::unique_ptr<QIODevice> openConsoleOutput(FILE* stream)
{
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    // Only a console has a console mode; a file or a pipe gets the UTF-8 bytes.
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode))
        return std::make_unique<ConsoleDevice>(handle);
    auto file = std::make_unique<QFile>();
    file->open(stream, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return file;
}

} // namespace quillmark
