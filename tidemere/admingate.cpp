/*
 * Checks typed text against a password made of a fetched part and a fixed suffix. start() shows
 * the fetching prompt and disables the button; its callback stores the decoded part before
 * enabling the button again. confirm() reads that stored part, so it belongs after the callback.
 * It only reports a verdict, and acting on it is left to the caller.
 */
#include "tidemere/admingate.h"

#include "common/net/documentfetch.h"
#include "common/text/gbk.h"
#include "common/ui/prompter.h"
#include "tidemere/tidemerenames.h"
#include <QCoreApplication>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(AdminGate)
};
} // namespace

using namespace qmk;

namespace tidemere {

AdminGate::AdminGate(const QUrl& passwordDocument, const QString& suffix, Prompter& prompter, QObject* parent)
    : QObject(parent), m_url(passwordDocument), m_suffix(suffix), m_prompter(prompter)
{
}

AdminGate::~AdminGate()
{
    // The password part lives only as long as the window.
    m_part.fill(QLatin1Char('\0'));
}

void AdminGate::start()
{
    m_confirmEnabled = false;
    emit confirmEnabledChanged(false);
    m_prompt = FetchingPrompt();
    emit promptChanged(m_prompt);
    DocumentFetch::get(m_url, this, [this](DocumentFetch::Result result) {
        m_part = Gbk::decode(result.value_or(QByteArray()));
        m_confirmEnabled = true;
        emit confirmEnabledChanged(true);
        m_prompt = DefaultPrompt();
        emit promptChanged(m_prompt);
    });
}

AdminGate::Verdict AdminGate::confirm(const QString& typed)
{
    QString withoutSpaces = typed;
    // The stripped copy serves only the emptiness test: two spaces give Empty, while "ab " reaches
    // the comparison with its space intact.
    withoutSpaces.remove(QLatin1Char(' '));
    if (withoutSpaces.isEmpty()) {
        m_prompter.message(Prompter::Icon::Information, TidemereNames::Caption, Tx::tr("请输入密码。"));
        return Verdict::Empty;
    }
    if (typed != m_part + m_suffix) {
        m_prompter.message(Prompter::Icon::Error, TidemereNames::Caption, Tx::tr("密码错误！"));
        return Verdict::Wrong;
    }
    return Verdict::Correct;
}

} // namespace tidemere
