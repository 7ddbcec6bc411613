#pragma once

#include <QStringList>

class QWidget;

namespace qmk {

// The texts of a window that do not fit their boxes, one line each ("QLabel "caption": needs
// 132 px, has 118 px"), for the reviewers' screenshots and the tests that open every window in
// every language. Looked at: labels (a label without word wrap must hold its widest line; one with
// word wrap must hold its lines' height), push buttons, check boxes and radio buttons (text, icon
// or indicator and the style's frame), group box titles and combo box items; and every such
// control must lie inside its parent. Only what is on screen is looked at: show each page of a
// stack or tab widget in turn.
QStringList clippedTexts(const QWidget* window);

} // namespace qmk
