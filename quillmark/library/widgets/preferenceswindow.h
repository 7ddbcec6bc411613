#pragma once

#include "quillmark/library/preferences.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QLineEdit;
class QTabWidget;

namespace quillmark {

// "偏好设置": the on/off settings and the three launcher paths. Renders Preferences' state and
// forwards "浏览" and "确认(&Y)" to it; "取消" (or Escape) closes it with nothing stored.
class PreferencesWindow final : public QDialog
{
    Q_OBJECT
public:
    PreferencesWindow(Preferences& preferences, QWidget* parent = nullptr);

    QCheckBox* closeTipsBox() const { return m_closeTips; }
    QCheckBox* minimizedBox() const { return m_minimized; }
    QCheckBox* deleteSourceBox() const { return m_deleteSource; }
    QCheckBox* openNoticeBox() const { return m_openNotice; }
    QLineEdit* gamePathBox() const { return m_gamePath; }
    QLineEdit* platformPathBox() const { return m_platformPath; }
    QLineEdit* boxPathBox() const { return m_boxPath; }
    QTabWidget* pages() const { return m_pages; }
    // The interface language: items "中文" and "English" with the data "zh_CN" and "en".
    QComboBox* languageBox() const { return m_language; }

    // The note that a change (language, notices) applies at the next start; shown while one is made.
    QLabel* restartNote() const { return m_restartNote; }

    void confirm();

private:
    static bool isUnsetPath(const QString& text);
    static QString storedPath(const QLineEdit* box, const QString& loaded);

    Preferences& m_preferences;
    QTabWidget* m_pages;
    QCheckBox* m_closeTips;
    QCheckBox* m_minimized;
    QCheckBox* m_deleteSource;
    QCheckBox* m_openNotice;
    QSpinBox* m_holdingCap;
    QLineEdit* m_gamePath;
    QLineEdit* m_platformPath;
    QLineEdit* m_boxPath;
    QComboBox* m_language;
    QLabel* m_restartNote;
    Preferences::State m_loaded;
};

} // namespace quillmark
