#pragma once

#include <QDialog>

namespace qmk {
class Desktop;
class Prompter;
} // namespace qmk

namespace quillmark {

class RippleBanner;

// "关于 Quillmark": borderless, with a drag band, a close picture, the rippling banner and a link
// to the maker's web site ([Shell] AboutUrl of maker.ini).
class AboutWindow final : public QDialog
{
    Q_OBJECT
public:
    // With a prompter, an address that no browser opens is shown for copying.
    AboutWindow(const QString& runDir, qmk::Desktop& desktop, qmk::Prompter* prompter = nullptr,
                QWidget* parent = nullptr);

    RippleBanner* banner() const { return m_banner; }

private:
    RippleBanner* m_banner;
};

} // namespace quillmark
