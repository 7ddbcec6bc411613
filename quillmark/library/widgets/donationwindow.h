#pragma once

#include <QDialog>

namespace quillmark {

// The donation window "捐赠-QuillMark": the payment code and its texts; no actions of its own.
class DonationWindow final : public QDialog
{
    Q_OBJECT
public:
    explicit DonationWindow(QWidget* parent = nullptr);
};

} // namespace quillmark
