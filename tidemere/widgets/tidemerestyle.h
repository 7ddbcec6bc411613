#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace tidemere {

// Small helpers shared by the assistant's windows.
namespace TidemereStyle {
// The labels' font.
QFont labelFont(int pointSize = 9);
// A transparent label at a fixed place. The texts keep their CRLF line ends; the label shows them
// as line breaks.
QLabel* label(QWidget* parent, const QString& text, int x, int y, int w, int h);
QString displayText(const QString& text);
} // namespace TidemereStyle

} // namespace tidemere
