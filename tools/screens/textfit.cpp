/*
 * Measures the text of a window's controls against the pixels they have and returns one line for
 * each misfit. `clippedTexts` walks the window and its descendants, leaves out what is not
 * showing, and hands each label, button, combo box or group box to the check for its type. Those
 * checks work out a needed size from font metrics and style and append to one shared list; a
 * second check then compares the control's geometry with its parent's. Nothing is changed or laid
 * out here, so sizes must be final before the call.
 */
#include "tools/screens/textfit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextDocument>

namespace qmk {

namespace {

// Not on screen: hidden, or on a page of a stack or tab widget that is not the current one (each
// page is looked at while it is shown; before that a page's controls may not have their size).
bool hidden(const QWidget* w, const QWidget* window)
{
    // The window itself always counts as shown. For the others `isVisibleTo` asks whether they
    // would show if the window did, so the window need not be on screen.
    return w != window && !w->isVisibleTo(window);
}

// The order matters: "&&" is parked as \x01 first, so that removing the single "&" marks cannot
// eat it. "Save && &Exit" becomes "Save \x01 Exit" and then "Save & Exit".
QString plain(QString text)
{
    // "&Y" shows as an underlined Y; "&&" as one "&".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// `horizontalAdvance` measures a single line, so the text is split and the longest line decides;
// empty text gives 0.
int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

QString describe(const QWidget* w, const QString& text)
{
    // Line breaks collapse to blanks, which keeps each report on one line. A text of 41 characters
    // or more becomes its first 37 plus "...", 40 in all.
    QString shown = text.simplified();
    if (shown.size() > 40)
        shown = shown.left(37) + QStringLiteral("...");
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), shown);
}

void checkLabel(const QLabel* label, QStringList& out)
{
    const QString text = label->text();
    if (text.isEmpty())
        return;
    // `contentsRect` already leaves out the frame but not the label's margin, which is taken off
    // both sides; the indent is taken off once, and a negative one counts as 0. With 120 px of
    // contents, margin 2 and indent 5, 111 px remain.
    const int margins = 2 * label->margin() + qMax(0, label->indent());
    const QRect room = label->contentsRect().adjusted(0, 0, -margins, 0);
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (label->wordWrap()) {
        // A wrapping label grows downwards, so the height its text needs at the present width is
        // what counts.
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height())
            out << describe(label, text) +
                       QStringLiteral(": needs %1 px high, has %2 px").arg(needed).arg(label->height());
        return;
    }
    int needed = 0;
    if (rich) {
        // Markup must not be measured as letters, so the text is laid out as a document. Its own
        // margin is set to 0 because `room` already accounts for the label's.
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        // Rounded up: a text 118.2 px wide needs 119 px.
        needed = int(std::ceil(document.idealWidth()));
    } else {
        needed = widestLine(label->fontMetrics(), text);
    }
    if (needed > room.width())
        out << describe(label, text) +
                   QStringLiteral(": needs %1 px, has %2 px").arg(needed).arg(room.width());
}

void checkButton(const QAbstractButton* button, QStringList& out)
{
    const QString text = plain(button->text());
    if (text.isEmpty())
        return;
    const QStyle* style = button->style();
    const int textWidth = widestLine(button->fontMetrics(), text);
    int needed = textWidth;
    // The indicator and its gap come from the style, which has separate metrics for check boxes
    // and radio buttons.
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
        const bool check = qobject_cast<const QCheckBox*>(button) != nullptr;
        needed +=
            style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                               nullptr, button) +
            style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                               nullptr, button);
    } else {
        // With text of 50 px, a 16 px icon and a 2 px frame, the button needs 50 + 20 + 8 = 78 px.
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4;
        // The frame on both sides and a little air: the text is cut beyond that.
        needed += 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button) + 4;
    }
    if (needed > button->width())
        out << describe(button, text) +
                   QStringLiteral(": needs %1 px, has %2 px").arg(needed).arg(button->width());
}

void checkComboBox(const QComboBox* box, QStringList& out)
{
    // Every item is measured, not just the current one, since any of them may be chosen; among
    // equally wide items the first is reported.
    int widest = 0;
    QString widestText;
    for (int i = 0; i < box->count(); ++i) {
        const int w = box->fontMetrics().horizontalAdvance(box->itemText(i));
        if (w > widest) {
            widest = w;
            widestText = box->itemText(i);
        }
    }
    if (widest == 0)
        return;
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    // The style adds its own frame and arrow to the widest item. Only the width of the result is
    // used.
    const int needed = box->style()
                           ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, box->height()), box)
                           .width();
    if (needed > box->width())
        out << describe(box, widestText) +
                   QStringLiteral(": needs %1 px, has %2 px").arg(needed).arg(box->width());
}

void checkGroupBox(const QGroupBox* group, QStringList& out)
{
    const QString title = plain(group->title());
    if (title.isEmpty())
        return;
    // The title is measured as one line, plus a fixed 16 px: a title of 100 px needs 116.
    const int needed = group->fontMetrics().horizontalAdvance(title) + 16;
    if (needed > group->width())
        out << describe(group, title) +
                   QStringLiteral(": needs %1 px, has %2 px").arg(needed).arg(group->width());
}

// A control reaching past its parent's edge is cut there, whatever room its own box has.
void checkInsideParent(const QWidget* w, const QString& text, QStringList& out)
{
    const QWidget* parent = w->parentWidget();
    // A window's geometry is not relative to its parent, so comparing the two would mean nothing.
    if (!parent || w->isWindow() || qobject_cast<const QStackedWidget*>(parent))
        return;
    // `rect` starts at 0,0 and `geometry` is in the parent's coordinates, so they compare
    // directly. In a parent 200 px wide, a control at x 150 may be 50 px wide but not 51.
    const QRect inside = parent->rect();
    if (!inside.contains(w->geometry()))
        out << describe(w, text) + QStringLiteral(": reaches past its parent (%1,%2 %3x%4 in %5x%6)")
                                       .arg(w->x())
                                       .arg(w->y())
                                       .arg(w->width())
                                       .arg(w->height())
                                       .arg(inside.width())
                                       .arg(inside.height());
}

} // namespace

QStringList clippedTexts(const QWidget* window)
{
    QStringList out;
    if (!window)
        return out;
    // `findChildren` returns descendants only, so the window is put in first.
    QList<const QWidget*> widgets{window};
    for (const QWidget* w : window->findChildren<QWidget*>())
        widgets << w;
    for (const QWidget* w : widgets) {
        if (w->isWindow() && w != window)
            continue; // its own window, checked on its own
        if (hidden(w, window))
            continue;
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            checkLabel(label, out);
            text = label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            checkButton(button, out);
            text = plain(button->text());
        } else if (const auto* box = qobject_cast<const QComboBox*>(w)) {
            checkComboBox(box, out);
            text = box->currentText();
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            checkGroupBox(group, out);
            text = group->title();
        } else {
            continue;
        }
        // `text` names the control in the report; one without text skips the parent check.
        if (!text.isEmpty())
            checkInsideParent(w, text, out);
    }
    return out;
}

} // namespace qmk
