/*
 * Answers a flow's questions with blocking Qt dialogs: each call builds its dialog, runs it and
 * returns the user's choice. The file and folder pickers share one remembered folder, which
 * changes only when a dialog ends with a choice. Paths are remembered as Qt returns them and
 * converted to native separators only on the way out. Long message texts are made scrollable
 * before the box is shown.
 */
#include "common/widgets/qtprompter.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qmk {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(QtPrompter)
};

QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    // Without a default label, the compiler can warn when a new Icon value is not handled here.
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Error:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// The parent is held in a QPointer, so once that window is destroyed the pointer is null and later
// dialogs open without a parent.
QtPrompter::QtPrompter(QWidget* parent) : m_parent(parent) {}

void QtPrompter::setParentWidget(QWidget* parent)
{
    m_parent = parent;
}

void QtPrompter::message(Icon icon, const QString& caption, const QString& text)
{
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, m_parent);
    fitToScreen(box);
    box.exec();
}

// Swaps the box's text label for a scroll area when the label is taller than the room left on the
// screen. The room is the available height less 180, but at least 120: 1080 gives 900, while 250
// gives 120 rather than 70. Must run before exec(), while the layout can still be changed unseen.
void QtPrompter::fitToScreen(QMessageBox& box)
{
    // The label is found by the object name Qt gives it inside QMessageBox. If a Qt version names
    // it differently or uses another layout, the box is left as it is.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    QScreen* screen = box.parentWidget() ? box.parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!label || !grid || !screen)
        return;
    // Room for the text once the title bar, the buttons and the margins have theirs.
    const int room = qMax(120, screen->availableGeometry().height() - 180);
    if (label->sizeHint().height() <= room)
        return;
    // The cell has to be read while the label is still in the grid, because indexOf() no longer
    // finds it after removeWidget().
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(label);
    // The label itself moves into the scroll area, so the text stays exactly as given.
    auto* scroll = new QScrollArea(&box);
    scroll->setObjectName(QStringLiteral("qmk_scrolling_text"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // The scroll area takes ownership of the label, and the box owns the scroll area, so both go
    // away with the box.
    scroll->setWidget(label);
    scroll->setFixedHeight(room);
    // With the horizontal bar switched off, a narrower area would cut off the ends of lines; the
    // width therefore covers the label plus the vertical bar.
    scroll->setMinimumWidth(label->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    grid->addWidget(scroll, row, column, rowSpan, columnSpan);
}

bool QtPrompter::askYesNo(Icon icon, const QString& caption, const QString& text)
{
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    // Enter answers Yes, while closing the box or pressing Escape gives No.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    // Only an explicit No stops the flow (Escape counts as No).
    return box.exec() != QMessageBox::No;
}

QStringList QtPrompter::pickFiles(const QString& title, const QString& filter)
{
    // Every name comes back as its own full path, so a ";" inside a file name is just a letter.
    QStringList files = QFileDialog::getOpenFileNames(m_parent, title, m_lastFolder, qtFilter(filter));
    // A cancelled dialog returns an empty list, which has no first entry and must not reset the
    // remembered folder.
    if (!files.isEmpty())
        m_lastFolder = QFileInfo(files.first()).absolutePath();
    for (QString& f : files)
        f = QDir::toNativeSeparators(f);
    return files;
}

QString QtPrompter::pickFolder(const QString& title)
{
    const QString folder = QFileDialog::getExistingDirectory(m_parent, title, m_lastFolder);
    if (!folder.isEmpty())
        m_lastFolder = folder;
    // Cancelling leaves the folder empty, and the conversion keeps it empty, as the Prompter
    // promises.
    return QDir::toNativeSeparators(folder);
}

QString QtPrompter::pickSaveFile(const QString& title, const QString& suggestedName, const QString& filter)
{
    // A bare name is placed in the remembered folder: "a.zip" after a dialog that ended in
    // "/home/u" starts at "/home/u/a.zip". An absolute name keeps its own folder, and an empty one
    // is passed on as it is.
    const QString start =
        suggestedName.isEmpty() || QFileInfo(suggestedName).isAbsolute() || m_lastFolder.isEmpty()
            ? suggestedName
            : QDir(m_lastFolder).filePath(suggestedName);
    const QString path = QFileDialog::getSaveFileName(m_parent, title, start, qtFilter(filter));
    if (!path.isEmpty())
        m_lastFolder = QFileInfo(path).absolutePath();
    return QDir::toNativeSeparators(path);
}

void QtPrompter::showCopyable(const QString& caption, const QString& text, const QString& copyable)
{
    QDialog box(m_parent);
    box.setObjectName(QStringLiteral("qmk_copyable_box"));
    box.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&box);
    auto* label = new QLabel(text, &box);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* field = new QLineEdit(copyable, &box);
    field->setReadOnly(true);
    // The field is as wide as its text plus 24 pixels, up to 640: a 100-pixel text gives 124, and
    // a longer address scrolls inside the field.
    field->setMinimumWidth(qMin(640, field->fontMetrics().horizontalAdvance(copyable) + 24));
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    // ActionRole keeps the box open after copying, since the button box emits accepted() only for
    // accepting buttons such as OK.
    QPushButton* copy = buttons->addButton(Tx::tr("复制"), QDialogButtonBox::ActionRole);
    QObject::connect(copy, &QPushButton::clicked, field, [field] {
        QGuiApplication::clipboard()->setText(field->text());
        field->selectAll();
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    field->selectAll();
    // Without the focus, Ctrl+C would not reach the selected text.
    field->setFocus();
    box.exec();
}

QString QtPrompter::qtFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // The bound needs a full pair, so a description without patterns at the end, or the empty part
    // after a closing "|", is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QString patterns = parts.at(i + 1).trimmed();
        // Qt separates the patterns of one filter with spaces; ";;" is kept for separating whole
        // filters.
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (patterns.isEmpty())
            continue;
        filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace qmk
