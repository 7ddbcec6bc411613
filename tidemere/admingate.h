#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QUrl>

namespace qmk {
class Prompter;
} // namespace qmk

namespace tidemere {

// The administrator window's logic during maintenance. start() fetches the server's part of the
// password without blocking; the confirm button stays disabled until that fetch has ended,
// whatever its result. The expected password is the fetched part followed by the maker's
// AdminPasswordSuffix, compared with the typed text exactly (spaces and letter case included).
// The expected text is built only inside confirm() and never stored, shown or logged.
class AdminGate final : public QObject
{
    Q_OBJECT
public:
    enum class Verdict {
        Empty,  // nothing but spaces typed: "请输入密码。", the window stays
        Wrong,  // "密码错误！", the program ends
        Correct // the window closes and the start-up goes on
    };

    AdminGate(const QUrl& passwordDocument, const QString& suffix, qmk::Prompter& prompter,
              QObject* parent = nullptr);
    ~AdminGate() override;

    void start();
    bool confirmEnabled() const { return m_confirmEnabled; }
    QString prompt() const { return m_prompt; }
    // Shows the message of an empty or wrong password and returns the verdict.
    Verdict confirm(const QString& typed);

    inline static QString DefaultPrompt()
    {
        return QCoreApplication::translate("AdminGate", "请输入管理员维护权限密码才可进入。");
    }
    inline static QString FetchingPrompt()
    {
        return QCoreApplication::translate("AdminGate", "正在获取管理员密码");
    }

signals:
    void promptChanged(const QString& prompt);
    void confirmEnabledChanged(bool enabled);

private:
    QUrl m_url;
    QString m_suffix;
    qmk::Prompter& m_prompter;
    QString m_part;
    QString m_prompt = DefaultPrompt();
    bool m_confirmEnabled = false;
};

} // namespace tidemere
