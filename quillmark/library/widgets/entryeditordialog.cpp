/*
 * Builds the editing dialog for one list row from a single EntryEdit::view() snapshot, at fixed
 * pixel positions. The hero name is the one editable box; the rest is shown in grey, read-only
 * boxes. save() hands the box's text and the row number to EntryEdit::save() and closes the dialog
 * when that reports Saved.
 */
#include "quillmark/library/widgets/entryeditordialog.h"

#include "common/text/timetext.h"

#include "quillmark/kit/iconbuttonpainter.h"
#include "quillmark/library/entryedit.h"
#include "quillmark/library/widgets/libraryart.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quillmark {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(EntryEditorDialog)
};
// Cursor position 0 makes a text longer than the box, such as a path, show its beginning instead
// of its end.
QLineEdit* box(QWidget* parent, const QRect& geometry, const QString& text, bool editable)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setGeometry(geometry);
    edit->setReadOnly(!editable);
    edit->setCursorPosition(0);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, editable ? QColor(Qt::black) : QColor(128, 128, 128));
    edit->setPalette(palette);
    return edit;
}

// adjustSize() fits the label to its text at once, so callers can use width() to align it to the
// right.
QLabel* caption(QWidget* parent, const QPoint& at, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->move(at);
    label->adjustSize();
    return label;
}
} // namespace

EntryEditorDialog::EntryEditorDialog(QuillMarkApp& app, int row, QWidget* parent)
    : QDialog(parent), m_app(app), m_row(row)
{
    setWindowTitle(Tx::tr("编辑"));
    setFixedSize(490, 270);
    setFont(LibraryArt::textFont(12));
    const EntryEdit::View view = EntryEdit::view(app, row);

    // One caption per line, each against its box.
    const QStringList captions = {Tx::tr("英雄名称："), Tx::tr("皮肤状态："), Tx::tr("挂载时间："),
                                  Tx::tr("文件路径：")};
    const int rows[] = {23, 61, 100, 138};
    for (int i = 0; i < captions.size(); ++i) {
        QLabel* l = caption(this, {24, rows[i]}, captions.at(i));
        // The same height as the boxes, with vertical centring, puts a caption's text level with
        // its box.
        l->setFixedHeight(25);
        l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    }
    m_hero = box(this, {104, 23, 136, 25}, view.heroName, true);
    // Setting the limit after the text also cuts a stored name that is longer than the limit.
    m_hero->setMaxLength(EntryEdit::MaxHeroNameLength);
    QLabel* fileCaption = caption(this, {256, 23}, Tx::tr("文件名称："));
    fileCaption->setFixedHeight(25);
    box(this, {328, 23, 136, 25}, view.fileName, false);
    // Stored texts stay as stored; the window shows them in the interface language.
    box(this, {104, 61, 136, 25},
        QCoreApplication::translate("MountRecord", view.status.toUtf8().constData()), false);
    box(this, {104, 100, 360, 25}, qmk::ShownTimeText(view.mountTime), false);
    box(this, {104, 138, 360, 25}, view.path, false);
    // The notes end at the boxes' right edge, so a longer text in another language grows leftwards.
    QLabel* note = caption(this, {296, 72}, Tx::tr("* 黑字即可编辑，灰字即不可编辑。"));
    // 464 is the right edge of the wide boxes (104 + 360). A note 200 pixels wide starts at 264.
    note->move(464 - note->width(), note->y());

    auto* picture = new QLabel(this);
    picture->setGeometry(24, 172, 50, 50);
    picture->setScaledContents(true);
    picture->setFrameShape(QFrame::StyledPanel);
    const QPixmap small(view.picturePath);
    // Without a loadable picture the label stays an empty frame.
    if (!small.isNull())
        picture->setPixmap(small);

    QLabel* existence = caption(this, {288, 168}, view.existenceText);
    existence->move(464 - existence->width(), existence->y());
    QPalette palette = existence->palette();
    palette.setColor(QPalette::WindowText, view.archiveExists ? QColor(0, 128, 0) : QColor(255, 0, 0));
    existence->setPalette(palette);

    auto* saveButton = new QPushButton(Tx::tr("保存(&S)"), this);
    saveButton->setGeometry(368, 192, 100, 30);
    saveButton->setFont(LibraryArt::buttonFont());
    saveButton->setIcon(LibraryArt::buttonIcon(LibraryArt::ButtonIcon::Save));
    // Push buttons in a dialog are auto-default unless told otherwise; with this off, Enter in the
    // name box does not press Save.
    saveButton->setAutoDefault(false);
    connect(saveButton, &QPushButton::clicked, this, &EntryEditorDialog::save);
    IconButtonPainter::apply(this);
    m_hero->setFocus();
}

void EntryEditorDialog::save()
{
    // On any other result the dialog stays open with the typed name still in the box.
    if (EntryEdit::save(m_app, m_row, m_hero->text()) == EntryEdit::SaveResult::Saved)
        accept();
}

} // namespace quillmark
