#pragma once

#include <QFont>

namespace vistrel {

// The labels' font: "微软雅黑", with its Latin name and a common CJK face as fallbacks where the
// system does not have it.
namespace VistrelFonts {
inline QFont yaHei(int pointSize = 9)
{
    QFont font;
    font.setFamilies({QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")});
    font.setPointSize(pointSize);
    return font;
}
} // namespace VistrelFonts

} // namespace vistrel
