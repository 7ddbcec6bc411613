#include "quillmark/library/widgets/preferenceswindow.h"

#include "common/ui/apptranslation.h"
#include "common/widgets/clicklabel.h"
#include "quillmark/kit/linklabel.h"
#include "quillmark/library/launcher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(PreferencesWindow)
};
} // namespace

using namespace qmk;

namespace quillmark {

PreferencesWindow::PreferencesWindow(Preferences& preferences, QWidget* parent)
    : QDialog(parent), m_preferences(preferences)
{
    setWindowTitle(Tx::tr("偏好设置"));
    setFixedSize(505, 404);
    setModal(true);

    m_pages = new QTabWidget(this);
    m_pages->setGeometry(8, 8, 482, 312);

    auto* basic = new QWidget;
    // The first box is shown as designed; nothing reads or stores it.
    auto* region = new QCheckBox(Tx::tr("切换为“台服”（正在测试中）"), basic);
    region->move(40, 80);
    m_closeTips = new QCheckBox(Tx::tr("关闭时提示"), basic);
    m_closeTips->move(40, 112);
    m_minimized = new QCheckBox(Tx::tr("关闭时最小化"), basic);
    m_minimized->move(40, 144);
    m_deleteSource = new QCheckBox(Tx::tr("挂载皮肤后删除原始文件"), basic);
    m_deleteSource->move(40, 176);
    m_openNotice = new QCheckBox(Tx::tr("开启弹窗提醒（需重启软件）"), basic);
    m_openNotice->move(40, 208);
    // Each language is named in itself; the choice applies at the next start.
    auto* languageLabel = new QLabel(Tx::tr("语言"), basic);
    languageLabel->move(40, 244);
    m_language = new QComboBox(basic);
    m_language->setGeometry(100, 240, 100, 24);
    m_language->addItem(Tx::tr("中文"), AppTranslation::Chinese);
    m_language->addItem(QStringLiteral("English"), AppTranslation::English);
    m_language->setToolTip(Tx::tr("需重启软件"));
    // Removed archives wait in the holding folder up to this size (0: none are kept).
    auto* holdingLabel = new QLabel(Tx::tr("删除暂存上限（MB）："), basic);
    holdingLabel->adjustSize();
    holdingLabel->move(352 - holdingLabel->width(), 244);
    m_holdingCap = new QSpinBox(basic);
    m_holdingCap->setRange(0, 1024 * 1024);
    m_holdingCap->setGeometry(356, 240, 80, 24);
    m_pages->addTab(basic, Tx::tr("基本设置"));

    auto* paths = new QWidget;
    // Each caption shares its box's row and height, so the two stay level whatever the font's
    // line height.
    // The captions share one column as wide as the longest of them in the interface language.
    const QStringList pathCaptions{Tx::tr("游戏路径："), Tx::tr("腾讯游戏平台路径："),
                                   Tx::tr("多玩盒子路径：")};
    int captionWidth = 118;
    for (const QString& caption : pathCaptions)
        captionWidth = qMax(captionWidth, QLabel(caption).sizeHint().width());
    const auto pathBox = [&](const QString& caption, int y) {
        auto* label = new QLabel(caption, paths);
        label->setGeometry(8, y, captionWidth, 21);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        auto* box = new QLineEdit(paths);
        box->setGeometry(10 + captionWidth, y, 414 - captionWidth, 21);
        return box;
    };
    m_gamePath = pathBox(pathCaptions.at(0), 112);
    m_platformPath = pathBox(pathCaptions.at(1), 146);
    m_boxPath = pathBox(pathCaptions.at(2), 181);
    const auto browse = [&](int y, QLineEdit* box, std::optional<QString> (Preferences::*pick)()) {
        auto* link = LinkLabel(Tx::tr("浏览"), paths);
        link->move(432, y + 2);
        connect(link, &ClickLabel::clicked, this, [this, box, pick] {
            if (const auto text = (m_preferences.*pick)())
                box->setText(*text);
        });
    };
    browse(112, m_gamePath, &Preferences::browseGame);
    browse(146, m_platformPath, &Preferences::browsePlatform);
    browse(181, m_boxPath, &Preferences::browseBox);
    m_pages->addTab(paths, Tx::tr("路径设置"));

    // A change that applies only at the next start says so as soon as it is made.
    m_restartNote = new QLabel(Tx::tr("语言和弹窗提醒的更改将在重新启动QuillMark后生效。"), this);
    m_restartNote->setGeometry(8, 324, 482, 36);
    m_restartNote->setWordWrap(true);
    m_restartNote->setStyleSheet(QStringLiteral("color: #b35a00;"));
    m_restartNote->hide();
    auto* ok = new QPushButton(Tx::tr("确认(&Y)"), this);
    ok->setGeometry(281, 364, 100, 30);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &PreferencesWindow::confirm);
    auto* cancel = new QPushButton(Tx::tr("取消"), this);
    cancel->setGeometry(389, 364, 100, 30);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const Preferences::State st = m_preferences.load();
    m_loaded = st;
    m_closeTips->setChecked(st.closeTips);
    m_minimized->setChecked(st.minimized);
    m_deleteSource->setChecked(st.deleteSource);
    m_openNotice->setChecked(st.openNotice);
    m_holdingCap->setValue(st.holdingCapMb);
    // A path that is not set shows as an empty box saying so, not as the stored "False".
    for (auto [box, text] : {std::pair{m_gamePath, st.gamePath}, std::pair{m_platformPath, st.platformPath},
                             std::pair{m_boxPath, st.boxPath}}) {
        box->setPlaceholderText(Tx::tr("未设置"));
        box->setText(isUnsetPath(text) ? QString() : text);
    }
    m_language->setCurrentIndex(qMax(0, m_language->findData(st.language)));
    const auto noteRestart = [this] {
        m_restartNote->setVisible(m_language->currentData().toString() != m_loaded.language ||
                                  m_openNotice->isChecked() != m_loaded.openNotice);
    };
    connect(m_language, &QComboBox::currentIndexChanged, this, noteRestart);
    connect(m_openNotice, &QCheckBox::toggled, this, noteRestart);
}

bool PreferencesWindow::isUnsetPath(const QString& text)
{
    return text.isEmpty() || text == Launcher::NotFound || text == Preferences::Unset;
}

QString PreferencesWindow::storedPath(const QLineEdit* box, const QString& loaded)
{
    // An emptied box stores "not set" the way the file already said it, or as the launcher's
    // own "not set" text.
    if (!box->text().trimmed().isEmpty())
        return box->text().trimmed();
    return isUnsetPath(loaded) && !loaded.isEmpty() ? loaded : Launcher::NotFound;
}

void PreferencesWindow::confirm()
{
    Preferences::State st;
    st.closeTips = m_closeTips->isChecked();
    st.minimized = m_minimized->isChecked();
    st.deleteSource = m_deleteSource->isChecked();
    st.openNotice = m_openNotice->isChecked();
    st.holdingCapMb = m_holdingCap->value();
    st.gamePath = storedPath(m_gamePath, m_loaded.gamePath);
    st.platformPath = storedPath(m_platformPath, m_loaded.platformPath);
    st.boxPath = storedPath(m_boxPath, m_loaded.boxPath);
    st.language = m_language->currentData().toString();
    m_preferences.confirm(st);
    accept();
}

} // namespace quillmark
