#include "tests/support/zipcreate.h"

#include <QDir>

#include <minizip/iowin32.h>

zipFile createZipFile(const QString& path)
{
    // minizip hands the name as it is to the opening function: here CreateFileW.
    zlib_filefunc64_def files;
    fill_win32_filefunc64W(&files);
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    return zipOpen2_64(name.c_str(), APPEND_STATUS_CREATE, nullptr, &files);
}
