#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Writes ZIP archives for the engine tests with minizip's zip API.
class ZipBuilder final
{
public:
    // Adds an entry; stored entries are written without compression.
    ZipBuilder& add(const QByteArray& name, const QByteArray& data, bool stored = false);
    // Writes the archive (an empty builder writes a valid archive without entries).
    bool write(const QString& path) const;

private:
    struct Entry
    {
        QByteArray name;
        QByteArray data;
        bool stored;
    };
    QList<Entry> m_entries;
};
