#include "tidemere/weeklyinput.h"

namespace tidemere {

namespace WeeklyInput {
bool isSafeHeroName(const QString& hero)
{
    if (hero.isEmpty() || hero.contains(QStringLiteral("..")))
        return false;
    // Path separators, the characters no Windows file name may hold, and those that would cut
    // the server address short ("?" starts a query, "#" a fragment, "%" an escape).
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|#%");
    for (const QChar c : hero) {
        if (forbidden.contains(c))
            return false;
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool isSkinNumber(const QString& skin)
{
    if (skin.isEmpty())
        return false;
    for (const QChar c : skin)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace WeeklyInput

} // namespace tidemere
