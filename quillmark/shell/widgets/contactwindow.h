#pragma once

#include <QDialog>

class QLineEdit;

namespace quillmark {

// The contact window of "反馈QQ群": a picture and the number of the maker's feedback chat group
// ([Shell] ChatGroup of maker.ini) in a one-line box that can be copied from.
class ContactWindow final : public QDialog
{
    Q_OBJECT
public:
    explicit ContactWindow(const QString& runDir, QWidget* parent = nullptr);

    QLineEdit* numberBox() const { return m_number; }

private:
    QLineEdit* m_number;
};

} // namespace quillmark
