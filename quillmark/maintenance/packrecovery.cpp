/*
 * Gives the store one callback for each kind of pack, to settle a mount that the journal still
 * holds as open. Each is registered under the intent text made from an empty name, and cutting
 * that prefix off a real intent leaves the pack's own text. The voice callback ends in a rollback
 * in every case, while the map callback lets MapPack::RollBack decide; both add a line to done for
 * the user.
 */
#include "quillmark/maintenance/packrecovery.h"

#include "common/engine/enginebinding.h"
#include "common/platform/fileops.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/storetexts.h"
#include "quillmark/maintenance/mappack.h"
#include "quillmark/maintenance/voicepack.h"

#include <QDir>

using namespace qmk;

namespace quillmark {

void RegisterPackRecovery(MountedSkins& store, EngineBinding& engine, const QString& runDir)
{
    using State = ChangeJournal::State;
    const QString voice = MountedSkins::voicePackIntent({});
    store.setPackRecovery(
        voice, [runDir, voice](const ChangeJournal::Intent& pack, const QString& gameDir, QStringList& done) {
            // The game's own voice folders come back from their backups; a pack that was there
            // before this one stays as it was.
            if (!pack.targetExisted && !gameDir.isEmpty())
                VoicePack::Clear(gameDir, runDir, {});
            // VoicePack::Clear leaves the unpack folder alone, so it is removed here, also when
            // the branch above was skipped.
            FileOps::removeFolder(QDir(runDir).filePath(VoicePack::UnpackFolder));
            done << StoreTexts::UnfinishedPack().arg(pack.file.mid(voice.size()));
            return State::RolledBack;
        });
    const QString map = MountedSkins::mapPackIntent({});
    // The engine is captured by reference and must outlive the store's use of this callback;
    // runDir and map are copies.
    store.setPackRecovery(map, [&engine, runDir, map](const ChangeJournal::Intent& pack,
                                                      const QString& gameDir, QStringList& done) {
        if (gameDir.isEmpty()) {
            done << StoreTexts::UnfinishedPack().arg(pack.file);
            return State::RolledBack;
        }
        const QString chosen = pack.file.mid(map.size());
        const bool kept = MapPack::RollBack(
            gameDir, runDir, chosen, pack.targetExisted,
            [&](const QString& f, int on) { return engine.enableOperation(gameDir, f, on); },
            [&](const QString& f) { return engine.uninstallSkin(gameDir, f); });
        done << (kept ? StoreTexts::FinishedMapPack() : StoreTexts::RolledBackMapPack())
                    .arg(MapPack::NameOf(chosen));
        // The returned state must agree with the text just added: kept means the new map stays
        // mounted.
        return kept ? State::Finished : State::RolledBack;
    });
}

} // namespace quillmark
