#pragma once

#include <QColor>
#include <QIcon>

class QLabel;
class QPixmap;
class QPoint;
class QPushButton;
class QRect;
class QString;
class QWidget;

namespace quillmark {

// The main window's controls, each made at a fixed place on its parent (the window is laid out
// pixel for pixel). The parent owns what is made.
namespace PlacedControls {
// A plain text label at `at`, sized to its text.
QLabel* label(QWidget* parent, const QPoint& at, const QString& text);
// A link-coloured text at `at`; clicking it raises the label's linkActivated.
QLabel* link(QWidget* parent, const QPoint& at, const QString& text,
             const QColor& colour = QColor(26, 95, 180));
// A push button in the buttons' font, with an optional icon.
QPushButton* button(QWidget* parent, const QRect& geometry, const QString& text, const QIcon& icon = {});
// A picture scaled to `geometry`.
QLabel* picture(QWidget* parent, const QRect& geometry, const QPixmap& pixmap);
} // namespace PlacedControls

} // namespace quillmark
