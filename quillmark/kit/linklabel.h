#pragma once

class ClickLabel;
class QString;
class QWidget;

// A clickable label in QuillMark's link colour, as the about, preferences and repair windows show
// their links.
ClickLabel* LinkLabel(const QString& text, QWidget* parent);
