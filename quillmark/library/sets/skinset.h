#pragma once

#include <QList>
#include <QString>

namespace quillmark {

// One skin of a set: enough to find the same archive again here (its file name) or on a
// friend's machine (its size and SHA-256), and to name it when it cannot be found.
struct SkinSetEntry
{
    QString fileName; // the archive's file name in Game
    QString heroName;
    qint64 size = -1;  // bytes; -1 when unknown
    QByteArray sha256; // raw digest: 32 bytes, or a shorter prefix from a text code; empty when unknown

    bool operator==(const SkinSetEntry&) const = default;
};

// A skin set: a name and the skins enabled in it.
struct SkinSet
{
    QString name;
    QList<SkinSetEntry> skins;

    bool operator==(const SkinSet&) const = default;
};

} // namespace quillmark
