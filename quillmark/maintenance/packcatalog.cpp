/*
 * Builds the two pack lists by joining translated names held here with addresses and codes read
 * from the maker settings. A pack is known by its row alone, so the order of the names must match
 * the numbering of the settings.
 */
#include "quillmark/maintenance/packcatalog.h"

#include "common/settings/makerconfig.h"
#include "common/settings/makersettings.h"
#include <QCoreApplication>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(PackCatalog)
};
} // namespace

using namespace qmk;

namespace quillmark {

namespace PackCatalog {
QList<Entry> Maps(const MakerConfig& maker)
{
    const QStringList names{Tx::tr("神秘峡谷地图"), Tx::tr("沙滩地图"), Tx::tr("巨裂峡谷地图"),
                            Tx::tr("海底世界地图"), Tx::tr("冰雪节地图")};
    QList<Entry> out;
    // Row 0 joins the first name with MapUrl(0), row 4 the fifth with MapUrl(4).
    for (int i = 0; i < names.size(); ++i)
        out.append({names[i], maker.read(MakerSettings::MapUrl(i)), {}});
    return out;
}

QList<Entry> Voices(const MakerConfig& maker)
{
    const QStringList names{Tx::tr("6.6韩服语音包"), Tx::tr("6.6美服语音包"), Tx::tr("6.6日服语音包")};
    QList<Entry> out;
    for (int i = 0; i < names.size(); ++i)
        out.append(
            {names[i], maker.read(MakerSettings::VoiceUrl(i)), maker.read(MakerSettings::VoiceCode(i))});
    return out;
}
} // namespace PackCatalog

} // namespace quillmark
