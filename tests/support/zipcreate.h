#pragma once

#include <QString>

#include <minizip/zip.h>

// Creates a new ZIP archive at `path` for minizip's writer (nothing when it cannot), naming the
// file by its whole path on every platform: through the wide file functions on Windows, where
// minizip's own opening would take the path in the ANSI code page.
zipFile createZipFile(const QString& path);
