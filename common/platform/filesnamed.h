#pragma once

#include <QString>
#include <QStringList>

namespace qmk {

// The paths of the regular files in `folder` (and its subfolders when `recursive`) whose names
// begin with `prefix` and end with `suffix`. Names are compared as the system gives them, before
// any becomes a text, so a folder of tens of thousands of other files costs little more than
// reading it. Empty when the folder cannot be read.
QStringList filesNamed(const QString& folder, const QString& prefix, const QString& suffix, bool recursive);

} // namespace qmk
