/*
 * Makes the windows' labels alike: label() passes its text through displayText(), applies
 * labelFont() and places the result at fixed pixels in its parent, which owns it.
 */
#include "tidemere/widgets/tidemerestyle.h"

#include <QLabel>

namespace tidemere {

namespace TidemereStyle {
QFont labelFont(int pointSize)
{
    QFont font(QStringLiteral("微软雅黑"), pointSize);
    return font;
}

QString displayText(const QString& text)
{
    QString shown = text;
    // Only the pair is replaced; a lone CR or LF stays.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h)
{
    auto* l = new QLabel(displayText(text), parent);
    l->setGeometry(x, y, w, h);
    l->setFont(labelFont());
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}
} // namespace TidemereStyle

} // namespace tidemere
