#pragma once

#include <QWidget>

namespace qmk {
class ClickLabel;
class Prompter;
} // namespace qmk
class QLabel;
class QLineEdit;
class QMovie;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace vistrel {

class PreviewBox;
class ReportList;
class SearchTool;

// The search tool's main window: one tab control with five tabs whose controls sit at fixed
// places relative to it, and the renderings of the SearchTool's lists, log, page label, loading
// indicators and previews. Every click goes to the SearchTool. Closing asks first.
class MainWindow final : public QWidget
{
    Q_OBJECT
public:
    MainWindow(SearchTool& tool, qmk::Prompter& prompter, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return m_tabs; }
    ReportList* heroList() const { return m_heroList; }
    ReportList* skinFileList() const { return m_skinFileList; }
    ReportList* priceSkinList() const { return m_priceSkinList; }
    ReportList* forumSkinList() const { return m_forumSkinList; }
    ReportList* resultList() const { return m_resultList; }
    QLineEdit* heroSearchBox() const { return m_heroSearch; }
    QLineEdit* keywordBox() const { return m_keyword; }
    QPlainTextEdit* updateLogBox() const { return m_updateLog; }
    QLabel* pageLabel() const { return m_pageLabel; }
    PreviewBox* shilanPreview() const { return m_shilanPreview; }
    PreviewBox* dwbusPreview() const { return m_dwbusPreview; }
    QLabel* indicator(int site) const { return m_indicators[site]; }

signals:
    // The user confirmed the close question; the window is closing.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The controls of a tab are children of the tab control, placed relative to it, and shown
    // only while their tab is selected.
    template <typename W> W* place(int tab, W* widget, int x, int y, int w, int h);
    qmk::ClickLabel* link(int tab, const QString& text, int x, int y, int w, int h);
    QLabel* label(int tab, const QString& text, int x, int y, int w, int h);
    QLabel* makeIndicator(int tab);
    void showTab(int index);
    void buildTtianta();
    void buildShilan();
    void buildDwbus();
    void buildHelp();
    void buildInfo();

    SearchTool& m_tool;
    qmk::Prompter& m_prompter;
    QTabWidget* m_tabs = nullptr;
    QList<QList<QWidget*>> m_tabControls;
    QMovie* m_loadingMovie = nullptr;
    QLabel* m_indicators[3] = {nullptr, nullptr, nullptr};
    ReportList* m_heroList = nullptr;
    ReportList* m_skinFileList = nullptr;
    ReportList* m_priceSkinList = nullptr;
    ReportList* m_forumSkinList = nullptr;
    ReportList* m_resultList = nullptr;
    QLineEdit* m_heroSearch = nullptr;
    QLineEdit* m_keyword = nullptr;
    QPlainTextEdit* m_updateLog = nullptr;
    QLabel* m_pageLabel = nullptr;
    PreviewBox* m_shilanPreview = nullptr;
    PreviewBox* m_dwbusPreview = nullptr;
};

} // namespace vistrel
