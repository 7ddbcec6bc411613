#include "tests/support/chinesetemp.h"

#include <QDir>
#include <cstdio>

namespace {
// The variables that name the temporary folder: TMPDIR on POSIX, TMP and TEMP on Windows.
const char* const Names[] = {"TMPDIR", "TMP", "TEMP"};
} // namespace

// The name's characters are in the GBK code page as well, so the ANSI path functions of a Chinese
// Windows (code page 936) can name the folder too.
ChineseTemp::ChineseTemp() : m_dir(QDir::tempPath() + QStringLiteral("/皮肤测试-XXXXXX"))
{
    if (!m_dir.isValid()) {
        std::fprintf(stderr, "cannot make the temporary folder: %s\n", qPrintable(m_dir.errorString()));
        return;
    }
    const QString native = QDir::toNativeSeparators(m_dir.path());
    for (int i = 0; i < 3; ++i) {
        m_saved[i] = qgetenv(Names[i]);
        qputenv(Names[i], native.toLocal8Bit());
    }
}

ChineseTemp::~ChineseTemp()
{
    for (int i = 0; i < 3; ++i) {
        if (m_saved[i].isNull())
            qunsetenv(Names[i]);
        else
            qputenv(Names[i], m_saved[i]);
    }
}
