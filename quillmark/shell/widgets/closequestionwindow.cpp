/*
 * Asks whether to minimise, close or cancel, and ends the modal dialog with the chosen value as
 * its result code. With the box ticked, the answer also goes through CloseFlow::Remember(), so
 * that the next CloseFlow::Decide() acts without asking.
 */
#include "quillmark/shell/widgets/closequestionwindow.h"

#include "common/settings/settingsfile.h"
#include "common/widgets/soundcue.h"
#include "quillmark/kit/shellresources.h"
#include "quillmark/shell/closeflow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(CloseQuestionWindow)
};
} // namespace

using namespace qmk;

namespace quillmark {

// Only the path is kept, so the caller's settings object need not outlive the window.
CloseQuestionWindow::CloseQuestionWindow(const SettingsFile& settings, QWidget* parent)
    : QDialog(parent), m_settingsPath(settings.path())
{
    InitShellResources();
    setWindowTitle(Tx::tr("询问"));
    setFixedSize(400, 170);
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setGeometry(16, 16, 50, 50);
    picture->setPixmap(QPixmap(QStringLiteral(":/shell/question.png")));
    auto* text = new QLabel(Tx::tr("请确认是否关闭本程序或最小化到托盘图标？"), this);
    text->setGeometry(80, 24, 310, 34);
    text->setWordWrap(true);

    // Buttons are 100 wide and placed 112 apart, which leaves gaps of 12; the last ends at 388 of
    // 400.
    const auto button = [this](const QString& caption, int x, Choice c) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(x, 84, 100, 30);
        connect(b, &QPushButton::clicked, this, [this, c] { choose(c); });
        return b;
    };
    button(Tx::tr("最小化(&M)"), 64, Minimize)->setDefault(true);
    button(Tx::tr("关闭(&C)"), 176, Close);
    button(Tx::tr("取消(&N)"), 288, Cancel);
    m_remember = new QCheckBox(Tx::tr("记住我的选择，不再弹出提示（偏好设置中可以重新设置）"), this);
    m_remember->move(16, 130);

    m_sound = new SoundCue(QStringLiteral(":/shell/question.wav"), this);
}

CloseQuestionWindow::~CloseQuestionWindow() = default;

void CloseQuestionWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_sound->play(); // once, not waited for; no sound device just means silence
}

void CloseQuestionWindow::choose(Choice choice)
{
    // Cancel stores nothing even with the box ticked. Escape goes through reject() and skips this
    // method, so it stores nothing either. A ticked Close passes false, and the next close then
    // exits directly.
    if (choice != Cancel && m_remember->isChecked())
        CloseFlow::Remember(SettingsFile(m_settingsPath), choice == Minimize);
    done(choice);
}

} // namespace quillmark
