#include "app/quillmarkshell.h"

#include "engine/enginebinding.h"
#include "kit/showtoast.h"
#include "library/librarytexts.h"
#include "library/mountrecordfile.h"
#include "library/quillmarkapp.h"
#include "library/startupsequence.h"
#include "library/widgets/mainwindow.h"
#include "library/widgets/preferenceswindow.h"
#include "maintenance/widgets/packmanagerwindow.h"
#include "maintenance/widgets/repaircenterwindow.h"
#include "settings/settingsfile.h"
#include "shell/closeflow.h"
#include "shell/widgets/aboutwindow.h"
#include "shell/widgets/closehover.h"
#include "shell/widgets/closequestionwindow.h"
#include "shell/widgets/contactwindow.h"
#include "shell/widgets/previewwindow.h"
#include "shell/widgets/shelltray.h"
#include "ui/prompter.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <memory>

QuillMarkShell::QuillMarkShell(QuillMarkApp& app, MainWindow& window, QObject* parent)
    : QObject(parent), m_app(app), m_window(window), m_launcher(app.runDir(), app.prompter(), app.desktop()),
      m_preferences(app.runDir(), app.prompter(), m_launcher,
                    [&app](const QString& dir) { app.setGameDir(dir); }),
      m_update(app.runDir(), QuillMarkApp::VersionText, app.desktop()),
      m_actions(app.runDir(), app.prompter(), app.desktop(), m_update),
      m_tray(new ShellTray(
          &window, [](const QString& text) { ShowToast(text); }, this))
{
    CloseHover::attach(window.closePicture());
    connect(&m_update, &UpdateCheck::labelChanged, window.versionLabel(),
            [label = window.versionLabel()](const QString& text) {
                label->setText(text);
                label->adjustSize();
            });
    // Only the user's own choice is stored; the start-up selection is not a change.
    connect(window.launcherCombo(), &QComboBox::activated, this,
            [this](int entry) { m_launcher.StoreChoice(entry); });
    connect(&window, &MainWindow::launchRequested, this, &QuillMarkShell::launch);
    connect(&window, &MainWindow::homeLinkActivated, this, [this](MainWindow::HomeLink link) {
        switch (link) {
        case MainWindow::HomeLink::SearchTool:
            m_launcher.OpenSearchTool();
            break;
        case MainWindow::HomeLink::WeeklyAssistant:
            m_launcher.OpenWeeklyAssistant();
            break;
        case MainWindow::HomeLink::MapVoiceManager:
            openPackManager();
            break;
        case MainWindow::HomeLink::Help:
            m_launcher.ShowHelp();
            break;
        }
    });
    connect(&window, &MainWindow::menuActionTriggered, this, &QuillMarkShell::menuAction);
    connect(&window, &MainWindow::closePictureClicked, this, &QuillMarkShell::closeClicked);
    connect(&window, &MainWindow::contactLinkActivated, this, &QuillMarkShell::openContact);
    connect(&window, &MainWindow::repairCenterRequested, this, &QuillMarkShell::openRepairCenter);
    connect(&window, &MainWindow::previewRequested, this, &QuillMarkShell::openPreview);
    connect(m_tray, &ShellTray::exitRequested, this, &QuillMarkShell::exitProgram);
    // However the program ends, the notice program and the tray icon do not outlive it.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QuillMarkShell::exitCleanup);
}

QuillMarkShell::~QuillMarkShell() = default;

void QuillMarkShell::fillStartupHooks(StartupHooks& hooks)
{
    hooks.validatePlatformPaths = [this] { m_launcher.ValidatePlatformPaths(); };
    hooks.showAboutWindow = [this] { openAbout(); };
    hooks.startUpdateCheck = [this] { m_update.start(); };
    hooks.launchNoticeProgram = [this] { m_actions.launchPopup(); };
}

void QuillMarkShell::launch(int entry)
{
    if (const auto notice = m_launcher.LaunchSelected(entry, m_app.gameDir())) {
        m_window.showMinimized();
        ShowToast(*notice);
    }
}

void QuillMarkShell::menuAction(MainWindow::MenuAction action)
{
    using Action = MainWindow::MenuAction;
    switch (action) {
    case Action::Preferences:
        openPreferences();
        break;
    case Action::CheckUpdate:
        m_update.startUnlessUpdaterRuns();
        break;
    case Action::Feedback:
        m_actions.openFeedback();
        break;
    case Action::ResetNotice:
        m_actions.resetNotice();
        break;
    case Action::Tutorial:
        m_actions.openTutorial();
        break;
    case Action::About:
        openAbout();
        break;
    }
}

void QuillMarkShell::closeClicked()
{
    switch (CloseFlow::Decide(m_app.settings())) {
    case CloseFlow::Action::Ask: {
        CloseQuestionWindow question(m_app.settings(), &m_window);
        const int choice = question.exec();
        if (choice == CloseQuestionWindow::Minimize)
            hideToTray();
        else if (choice == CloseQuestionWindow::Close)
            exitProgram();
        break;
    }
    case CloseFlow::Action::Exit:
        exitProgram();
        break;
    case CloseFlow::Action::HideToTray:
        hideToTray();
        break;
    }
}

void QuillMarkShell::hideToTray()
{
    m_tray->hideToTray();
}

void QuillMarkShell::exitCleanup()
{
    CloseFlow::Cleanup cleanup;
    cleanup.closeToast = [] { CloseToast(); };
    cleanup.closeViewer = [this] { m_window.closeArchiveListViewer(); };
    cleanup.endNoticeProgram = [this] { m_actions.endPopup(); };
    cleanup.removeTrayIcon = [this] { m_tray->removeIcon(); };
    cleanup.run();
}

void QuillMarkShell::exitProgram()
{
    exitCleanup();
    QCoreApplication::exit(0);
}

void QuillMarkShell::openPreferences()
{
    PreferencesWindow window(m_preferences, &m_window);
    window.exec();
}

void QuillMarkShell::openAbout()
{
    AboutWindow about(m_app.runDir(), m_app.desktop(), &m_window);
    about.exec();
}

void QuillMarkShell::openContact()
{
    ContactWindow contact(m_app.runDir(), &m_window);
    contact.exec();
}

void QuillMarkShell::openRepairCenter()
{
    QuillMarkApp& app = m_app;
    auto records = std::make_shared<MountRecordFile>(app.recordFilePath());
    RepairCenterWindow::Services s;
    s.runDir = app.runDir();
    s.gameDir = [&app] { return app.gameDir(); };
    s.rows = [&app] {
        QList<RepairScan::Row> rows;
        for (const MountRecord& r : app.skins().records())
            rows.append({r.fileName, r.status, r.path});
        return rows;
    };
    s.scanHooks.enableOperation = [&app](const QString& file, int on) {
        return app.engine().enableOperation(app.gameDir(), file, on);
    };
    s.scanHooks.openRecords = [records] { return records->open(); };
    s.scanHooks.markDeleted = [records](int n) {
        if (records->goTo(n))
            records->markDeleted();
    };
    s.scanHooks.purgeRecords = [records] { records->purge(); };
    s.scanHooks.closeRecords = [records] { records->close(); };
    s.deleteRows = [this, &app](const QList<int>& order) {
        for (int row : order)
            app.skins().removeAt(row);
        m_window.setCountText(LibraryTexts::countText(app.skins().rowCount(), 0));
    };
    s.clearRows = [this, &app] {
        app.skins().setRecords({});
        m_window.setCountText(LibraryTexts::countText(0, 0));
    };
    s.listEmptied = [this] { m_window.setEmptyHintVisible(true); };
    s.openFeedback = [this] { m_actions.openFeedback(); };
    s.toast = [](const QString& text) { ShowToast(text); };
    RepairCenterWindow window(s, app.prompter(), app.desktop(), &m_window);
    window.exec();
}

void QuillMarkShell::openPackManager()
{
    QuillMarkApp& app = m_app;
    PackManager::ShowOpeningMessage(app.prompter());
    PackManagerWindow::Services s;
    s.runDir = app.runDir();
    s.gameDir = [&app] { return app.gameDir(); };
    s.enableOperation = [&app](const QString& file, int on) {
        return app.engine().enableOperation(app.gameDir(), file, on);
    };
    s.uninstallSkin = [&app](const QString& file) { return app.engine().uninstallSkin(app.gameDir(), file); };
    s.toast = [](const QString& text) { ShowToast(text); };
    PackManagerWindow window(s, app.prompter(), app.desktop(), &m_window);
    window.exec();
}

void QuillMarkShell::openPreview()
{
    if (m_window.selectedRows().size() >= 2) {
        m_app.prompter().message(Prompter::Icon::Information, LibraryTexts::Caption,
                                 QStringLiteral("请选择单独一个项目预览。"));
        return;
    }
    m_window.hideRowPanel(true);
    const int row = m_window.currentRow();
    const QString file =
        row >= 0 && row < m_app.skins().rowCount() ? m_app.skins().record(row).fileName : QString();
    PreviewWindow preview(m_app.runDir(), file, &m_window);
    preview.exec();
}
