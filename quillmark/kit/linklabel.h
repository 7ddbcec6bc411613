#pragma once

namespace qmk {
class ClickLabel;
} // namespace qmk
class QString;
class QWidget;

namespace quillmark {

// A clickable label in QuillMark's link colour, as the about, preferences and repair windows show
// their links.
qmk::ClickLabel* LinkLabel(const QString& text, QWidget* parent);

} // namespace quillmark
