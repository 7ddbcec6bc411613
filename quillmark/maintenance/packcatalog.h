#pragma once

#include <QList>
#include <QString>

namespace qmk {
class MakerConfig;
} // namespace qmk

namespace quillmark {

// The two fixed lists of known packs. Names are the program's own; the download pages (share
// pages of the netdisk services) and the voice packs' extraction codes are maker settings:
// [Packs] MapUrl0..4, VoiceUrl0..2, VoiceCode0..2.
namespace PackCatalog {
struct Entry
{
    QString name;
    QString url;
    QString code; // voice packs only: the share page's four-character extraction code
};

QList<Entry> Maps(const qmk::MakerConfig& maker);
QList<Entry> Voices(const qmk::MakerConfig& maker);
} // namespace PackCatalog

} // namespace quillmark
