#pragma once

#include "common/settings/setting.h"

namespace qmk {

// Every key of config.ini in RunDir, the settings of QuillMark that Tidemere and the companions
// read too. Each entry is the one place of its section, key, default and stored texts.
namespace ConfigSettings {
inline const QString FileName = QStringLiteral("config.ini");

// The text a launcher path holds when it is not set (written so, and what a missing key reads as).
inline const QString PathNotSet = QStringLiteral("False");

// [Config]
// On until the first-run actions have been done (then "Flase").
inline const Setting<OnOff> FirstRun =
    onOffSetting(QStringLiteral("Config"), QStringLiteral("FirstRun"), true);
// The launcher entry chosen in the combo box, 0 to 2, stored as "1" to "3"; any other text
// (and a missing key) reads as -1, no choice.
inline const Setting<int> Program{QStringLiteral("Config"), QStringLiteral("Program"), -1,
                                  [](const QString& stored) {
                                      const int entry =
                                          stored.size() == 1 ? stored.at(0).digitValue() - 1 : -1;
                                      return entry >= 0 && entry <= 2 ? entry : -1;
                                  },
                                  [](const int& entry) { return QString::number(entry + 1); }};
// Delete the source archives after a successful mount.
inline const Setting<OnOff> Deletesource =
    onOffSetting(QStringLiteral("Config"), QStringLiteral("Deletesource"), false);
// Ask what closing the main window does.
inline const Setting<OnOff> CloseTips =
    onOffSetting(QStringLiteral("Config"), QStringLiteral("CloseTips"), true);
// Closing hides the window to the tray (when CloseTips does not ask).
inline const Setting<OnOff> Minimized =
    onOffSetting(QStringLiteral("Config"), QStringLiteral("Minimized"), false);
// Start the popup companion at start-up.
inline const Setting<OnOff> OpenNotice =
    onOffSetting(QStringLiteral("Config"), QStringLiteral("OpenNotice"), true);
// The interface language, "zh_CN" or "en"; empty (missing): the system's.
inline const Setting<QString> Language = textSetting(QStringLiteral("Config"), QStringLiteral("Language"));
// Size cap of the holding folder of removed archives, in MB. A missing key, a text that is no
// whole number and a negative number read as 2048.
inline constexpr int HoldingCapDefaultMb = 2048;
inline const Setting<int> HoldingCapMb{QStringLiteral("Config"), QStringLiteral("HoldingCapMB"),
                                       HoldingCapDefaultMb,
                                       [](const QString& stored) {
                                           bool number = false;
                                           const int mb = stored.toInt(&number);
                                           return number && mb >= 0 ? mb : HoldingCapDefaultMb;
                                       },
                                       [](const int& mb) { return QString::number(mb); }};

// [Route]: the game folder and the launcher programs; missing reads as PathNotSet.
inline const Setting<QString> GamePath =
    textSetting(QStringLiteral("Route"), QStringLiteral("GamePath"), PathNotSet);
inline const Setting<QString> PlatformPath =
    textSetting(QStringLiteral("Route"), QStringLiteral("PlatformPath"), PathNotSet);
inline const Setting<QString> BoxPath =
    textSetting(QStringLiteral("Route"), QStringLiteral("BoxPath"), PathNotSet);

// [Version]: the program version that last started here.
inline const Setting<QString> Version =
    textSetting(QStringLiteral("Version"), QStringLiteral("Version"), QStringLiteral("0"));

// [Notice]: the number of the last notice the popup companion showed.
inline const Setting<QString> NoticeNumber = textSetting(QStringLiteral("Notice"), QStringLiteral("Number"));

// [Mt]: the file names (without extension) of the mounted map and voice pack; removed when cleared.
inline const Setting<QString> MountedMap = textSetting(QStringLiteral("Mt"), QStringLiteral("Map"));
inline const Setting<QString> MountedVoice = textSetting(QStringLiteral("Mt"), QStringLiteral("Sou"));
} // namespace ConfigSettings

} // namespace qmk
