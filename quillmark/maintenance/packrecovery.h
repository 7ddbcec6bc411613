#pragma once

#include <QString>

namespace qmk {
class EngineBinding;
}

namespace quillmark {

class MountedSkins;

// Registers with the store the start-up recovery of the map and voice packs: an unfinished voice
// pack mount is taken back (the game's own voices return from their backups, unless a pack was
// mounted before it); an unfinished map pack mount is finished when it stored its name, else
// taken back to the earlier map. Call before MountedSkins::recover().
void RegisterPackRecovery(MountedSkins& store, qmk::EngineBinding& engine, const QString& runDir);

} // namespace quillmark
