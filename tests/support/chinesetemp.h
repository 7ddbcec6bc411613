#pragma once

#include <QByteArray>
#include <QTemporaryDir>

// While it lives, the process's temporary folder (QDir::tempPath(), and that of the programs the
// tests start) is a new folder with Chinese characters in its name inside the system's one; it is
// removed with everything in it at the end.
class ChineseTemp
{
public:
    ChineseTemp();
    ~ChineseTemp();
    ChineseTemp(const ChineseTemp&) = delete;
    ChineseTemp& operator=(const ChineseTemp&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved[3];
};
