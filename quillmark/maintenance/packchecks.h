#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace quillmark {

// What a map or voice pack must pass before anything of the game is touched. Each check gives an
// empty text when the pack passes, else the user-facing reason.
namespace PackChecks {
// Bytes free on the drive that holds a path; nothing when the system cannot tell.
using FreeSpace = std::function<std::optional<quint64>(const QString& path)>;

// Room left free on a drive beyond what a pack needs, so neither the game nor the system finds
// the drive full afterwards.
inline constexpr quint64 SpaceMargin = quint64(256) << 20;

// Whether `needed` bytes plus the margin fit on the drive of each of `folders`. A drive whose
// free space cannot be told is not held against the pack. `freeSpace` defaults to the platform's.
QString RoomFor(quint64 needed, const QStringList& folders, const FreeSpace& freeSpace = {});

// Whether a pack name can be remembered in the settings file and read back as the same text,
// telling a mounted pack from none: not empty, no line break or other control character, no
// leading or trailing blank, not wrapped in quotes, every character with a GBK form (the settings
// file is GBK text), within the settings' value length, and not the "not mounted" text itself.
QString StorableName(const QString& name, const QString& notMounted);
} // namespace PackChecks

} // namespace quillmark
