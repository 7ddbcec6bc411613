#pragma once

#include <QByteArray>
#include <QString>

namespace qmk {

// The programs keep text as QString; every text file on disk is in the Chinese ANSI code page.
// Backends: gbk_posix.cpp (Qt's "GB18030" codec, a superset of GBK) and gbk_win.cpp (the system's
// code page 936, so a Qt without ICU converts too). Both agree on every GBK character; a character
// without a GBK form becomes its four-byte GB18030 form on POSIX and "?" on Windows.
namespace Gbk {
QByteArray encode(QStringView text);
QString decode(const QByteArray& bytes);
// Whether every character of `text` has a GBK form, so that it is written and read back as the
// same text on every platform (on Windows the others would be written as "?").
bool representable(QStringView text);

// Reads a whole file as GBK text. A missing or unreadable file gives an empty text.
QString readFile(const QString& path);
// Replaces a file atomically with the GBK bytes of text. Returns false when it could not.
bool writeFileAtomic(const QString& path, const QString& text);
// Same for raw bytes.
bool writeBytesAtomic(const QString& path, const QByteArray& bytes);
} // namespace Gbk

} // namespace qmk
