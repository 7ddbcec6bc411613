#pragma once

#include <QDialog>

class QCheckBox;
namespace qmk {
class SettingsFile;
class SoundCue;
} // namespace qmk

namespace quillmark {

// "询问": asked when the close picture is clicked and CloseTips is on. The choice comes back as
// the dialog's result; a ticked remember box stores it first.
class CloseQuestionWindow final : public QDialog
{
    Q_OBJECT
public:
    enum Choice { Cancel = 0, Minimize = 1, Close = 2 };

    CloseQuestionWindow(const qmk::SettingsFile& settings, QWidget* parent = nullptr);
    ~CloseQuestionWindow() override;

    QCheckBox* rememberBox() const { return m_remember; }
    void choose(Choice choice);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_settingsPath;
    QCheckBox* m_remember;
    qmk::SoundCue* m_sound = nullptr;
};

} // namespace quillmark
