#pragma once

#include <QString>

#include <optional>

namespace qmk {

// The sectioned settings file "config.ini" in RunDir, with the semantics of the platform's
// profile functions: section and key names compare ignoring letter case, a read returns at most
// 10,239 bytes of value or the caller's default, a write replaces or appends the key (creating the
// section and the file); an empty value is stored as empty text, and remove() (the profile
// functions' write of no value) takes the key out. The file is GBK with CRLF, every
// call reads or replaces the whole file (atomically) and nothing is cached. Lines that are not
// understood are kept as they are.
//
// The programs reach their keys through the Setting tables (configsettings.h, makersettings.h),
// which hold each key's names, default and stored texts; this class knows no key.
//
// "config.ini" and "Config.ini" name one file: whichever letter case already exists on disk is used.
class SettingsFile final
{
public:
    // The settings file of a RunDir.
    static SettingsFile inRunDir(const QString& runDir);
    // Any file in the same format (maker.ini, tidemere.ini, ...). On a case-sensitive file system
    // an existing file whose name differs only in letter case is used instead.
    explicit SettingsFile(const QString& path);

    QString path() const;
    bool exists() const;
    QString read(const QString& section, const QString& key, const QString& defaultValue) const;
    // The stored text, or nothing when the file, the section or the key is missing.
    std::optional<QString> find(const QString& section, const QString& key) const;
    // Returns false when the file could not be written (callers of the programs ignore it).
    bool write(const QString& section, const QString& key, const QString& value) const;
    bool remove(const QString& section, const QString& key) const;

private:
    QString m_path;
};

} // namespace qmk
