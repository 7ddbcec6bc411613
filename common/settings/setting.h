#pragma once

#include "common/settings/settingsfile.h"

#include <QString>

#include <optional>

namespace qmk {

// One key of a settings file, declared once: its section, its key, what a missing key reads as,
// and how a value turns into the text stored in the file and back. Every read and write of a key
// goes through its Setting, so the names, the default and the stored texts are written in one
// place (the tables in configsettings.h and makersettings.h).
//
// A Setting holds no file: it works on the SettingsFile it is given, and like SettingsFile it
// caches nothing.
template <typename T> struct Setting
{
    QString section;
    QString key;
    T fallback{};                         // what a missing key reads as
    T (*fromText)(const QString& stored); // the meaning of a stored text; every text means something
    QString (*toText)(const T& value);    // the text a value is stored as

    // The stored value, or nothing when the file, its section or the key is missing.
    std::optional<T> stored(const SettingsFile& file) const
    {
        const std::optional<QString> text = file.find(section, key);
        if (!text)
            return std::nullopt;
        return fromText(*text);
    }
    T read(const SettingsFile& file) const { return stored(file).value_or(fallback); }
    // False when the file could not be written.
    bool write(const SettingsFile& file, const T& value) const
    {
        return file.write(section, key, toText(value));
    }
    bool remove(const SettingsFile& file) const { return file.remove(section, key); }
};

// The stored text of an on/off setting. "True" is on and "Flase" is off: the misspelling is the
// file's own off text and is written exactly so. A hand-edited file may hold any other text,
// which is kept, so each reader applies its own rule: most take only "True" as on, one takes
// everything but "Flase" as on.
class OnOff final
{
public:
    static OnOff of(bool on) { return OnOff(on ? OnText : OffText); }
    explicit OnOff(QString text) : m_text(std::move(text)) {}

    bool isOn() const { return m_text == OnText; }   // exactly "True"
    bool isOff() const { return m_text == OffText; } // exactly "Flase"
    const QString& text() const { return m_text; }
    bool operator==(const OnOff&) const = default;

private:
    static inline const QString OnText = QStringLiteral("True");
    static inline const QString OffText = QStringLiteral("Flase");
    QString m_text;
};

// The conversions of the common value types.
namespace SettingText {
inline QString text(const QString& stored)
{
    return stored;
}
inline OnOff onOff(const QString& stored)
{
    return OnOff(stored);
}
inline QString ofOnOff(const OnOff& value)
{
    return value.text();
}
} // namespace SettingText

// A text key: stored as it is, missing reads as `fallback`.
inline Setting<QString> textSetting(QString section, QString key, QString fallback = {})
{
    return {std::move(section), std::move(key), std::move(fallback), SettingText::text, SettingText::text};
}

// An on/off key, missing reads as on or off.
inline Setting<OnOff> onOffSetting(QString section, QString key, bool fallback)
{
    return {std::move(section), std::move(key), OnOff::of(fallback), SettingText::onOff,
            SettingText::ofOnOff};
}

} // namespace qmk
