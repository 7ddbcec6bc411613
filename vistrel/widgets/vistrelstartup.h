#pragma once

#include "vistrel/widgets/checkingwindow.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

namespace qmk {
class Desktop;
class Prompter;
} // namespace qmk

namespace vistrel {

class CheckingWindow;
class MainWindow;
class SearchTool;

// The start of the search tool once its single-instance guard is held: the greeting (modal, the
// start waits for it), the checking window while "/vistrel.txt" is fetched without blocking the
// window, then either the error message and the end, or the main window on its information tab
// with the Ttianta hero index loading.
class VistrelStartup final : public QObject
{
    Q_OBJECT
public:
    VistrelStartup(const QString& runDir, qmk::Prompter& prompter, qmk::Desktop& desktop,
                   QObject* parent = nullptr);
    ~VistrelStartup() override;

    void start();

    SearchTool* tool() const { return m_tool.get(); }
    MainWindow* mainWindow() const { return m_window.get(); }
    CheckingWindow* checkingWindow() const { return m_checking.data(); }

signals:
    // false: the check failed and the program is to end.
    void finished(bool started);

private:
    void checked(bool ok);

    QString m_runDir;
    qmk::Prompter& m_prompter;
    qmk::Desktop& m_desktop;
    QPointer<CheckingWindow> m_checking;
    std::unique_ptr<SearchTool> m_tool;
    std::unique_ptr<MainWindow> m_window;
};

} // namespace vistrel
