#pragma once

#include "common/records/mountrecord.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace quillmark {

// What the first run writes over Game/ClientZips.txt. A first run may be decided wrongly: the
// settings' [Config] section unreadable, or the first start made before a game folder was known
// and the folder set and filled since, or a new install folder over a game an earlier install
// filled. So the list is only put back to the stock list when nothing in it can be lost:
//  - while the records hold an enabled skin, the list is theirs and stays exactly as it is
//    (nothing is returned);
//  - otherwise the stock list is written, followed by every line of the present list that is not
//    stock and names an archive lying in Game (`archiveExists`), in their order, each once: an
//    earlier install's skins (which the repair scan then offers to take in), the map pack, the
//    weekly assistant's skins. Lines that name no archive go.
// `listText` is the present list (CRLF lines), `rows` the loaded records.
std::optional<QString> firstRunListText(const QString& listText, const QList<qmk::MountRecord>& rows,
                                        const std::function<bool(const QString&)>& archiveExists);

} // namespace quillmark
