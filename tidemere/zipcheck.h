#pragma once

#include <QString>

namespace tidemere {

// Whether a file is a complete, readable ZIP archive: its central directory can be read and
// lists at least one entry. A truncated download fails this, because the directory sits at the end.
namespace ZipCheck {
bool isReadableZip(const QString& path);
} // namespace ZipCheck

} // namespace tidemere
