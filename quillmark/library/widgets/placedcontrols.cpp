/*
 * Makes labels, links, push buttons and pictures as children of the given parent, at coordinates
 * relative to it rather than through a layout.
 */
#include "quillmark/library/widgets/placedcontrols.h"

#include "quillmark/library/widgets/libraryart.h"

#include <QLabel>
#include <QPushButton>

namespace quillmark {

namespace PlacedControls {

QLabel* label(QWidget* parent, const QPoint& at, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->move(at);
    l->adjustSize();
    return l;
}

QLabel* link(QWidget* parent, const QPoint& at, const QString& text, const QColor& colour)
{
    auto* l = new QLabel(parent);
    // The text is escaped because the label reads it as rich text, where a < or & of its own would
    // be taken for markup.
    l->setText(QStringLiteral("<a href=\"#\" style=\"color:%1; text-decoration:none\">%2</a>")
                   .arg(colour.name(), text.toHtmlEscaped()));
    l->setTextFormat(Qt::RichText);
    l->setCursor(Qt::PointingHandCursor);
    l->move(at);
    l->adjustSize();
    return l;
}

QPushButton* button(QWidget* parent, const QRect& geometry, const QString& text, const QIcon& icon)
{
    auto* b = new QPushButton(text, parent);
    b->setGeometry(geometry);
    b->setFont(LibraryArt::buttonFont());
    if (!icon.isNull())
        b->setIcon(icon);
    return b;
}

QLabel* picture(QWidget* parent, const QRect& geometry, const QPixmap& pixmap)
{
    auto* l = new QLabel(parent);
    l->setGeometry(geometry);
    l->setPixmap(pixmap);
    // The label stretches the pixmap to its geometry, so the proportions hold only if both have
    // the same ratio.
    l->setScaledContents(true);
    return l;
}

} // namespace PlacedControls

} // namespace quillmark
