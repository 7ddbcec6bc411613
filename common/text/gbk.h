#pragma once

#include <QByteArray>
#include <QString>

// The programs keep text as QString; every text file on disk is in the Chinese ANSI code page.
// Qt's "GB18030" codec is a superset of GBK and is used both ways.
namespace Gbk {
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);

// Reads a whole file as GBK text. A missing or unreadable file gives an empty text.
QString readFile(const QString& path);
// Replaces a file atomically with the GBK bytes of text. Returns false when it could not.
bool writeFileAtomic(const QString& path, const QString& text);
// Same for raw bytes.
bool writeBytesAtomic(const QString& path, const QByteArray& bytes);
} // namespace Gbk
