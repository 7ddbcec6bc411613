/*
 * Runs the start-up as a chain in which each answer's callback starts the next step: test
 * document, flag, flag again, rotation list, then a local check of the game folder. m_generation
 * and m_running are shared by all steps, and a late answer is dropped when either shows that its
 * run is over. Each ending clears m_running before it emits endProgram() or succeeded(), so
 * receivers already see running() as false.
 */
#include "tidemere/startupsequence.h"

#include "common/gamefolder/gamefolder.h"
#include "common/net/documentfetch.h"
#include "common/settings/configsettings.h"
#include "common/settings/settingsfile.h"
#include "common/text/gbk.h"
#include "tidemere/tidemerenames.h"

#include <QCoreApplication>
#include <QDir>

using namespace qmk;

namespace tidemere {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    // The context name is part of the key of every translation here; renaming it detaches existing
    // translations.
    Q_DECLARE_TR_FUNCTIONS(TidemereStartup)
};
// The texts are functions, not constants, so tr() looks them up at each call and finds a
// translator installed after static initialisation.
QString StatusConnection()
{
    return Tx::tr("正在检测网络连接……");
}
QString StatusConnectionFailed()
{
    return Tx::tr("网络连接异常，请检查。");
}
QString MessageConnectionFailed()
{
    return Tx::tr("网络连接异常。");
}
QString StatusFlag()
{
    return Tx::tr("正在检测维护状态……");
}
QString StatusMaintenance()
{
    return Tx::tr("服务器正在维护");
}
QString MessageClosed()
{
    return Tx::tr("服务器正在维护，无法进入。");
}
QString QuestionAdmin()
{
    return Tx::tr("服务器正在维护，是否以管理员身份进入？");
}
QString StatusRotation()
{
    return Tx::tr("正在下载配置文件……");
}
QString RotationFailed()
{
    return Tx::tr("下载配置文件失败。");
}
QString StatusGameFolder()
{
    return Tx::tr("正在验证游戏目录……");
}
QString MessageGameFolder()
{
    return Tx::tr("游戏目录验证失败，请到QuillMark主程序中配置游戏路径。");
}
} // namespace

// The prompter is kept by reference and must outlive this object. The timeout is read at each
// fetch, so setFetchTimeout() affects later fetches only.
StartupSequence::StartupSequence(const QString& runDir, const QUrl& makerBase, Prompter& prompter,
                                 QObject* parent)
    : QObject(parent), m_runDir(runDir), m_base(makerBase), m_prompter(prompter),
      m_timeoutMs(DocumentFetch::DefaultTimeoutMs)
{
}

QUrl StartupSequence::documentUrl(const QUrl& base, const QString& path)
{
    // The document paths begin with a slash, so those ending the base are cut first: a base ending
    // in "/a//" plus "/downfiles/test.txt" ends in "/a/downfiles/test.txt".
    QString text = base.toString();
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return QUrl(text + path);
}

void StartupSequence::run()
{
    // Raised before the first fetch, so answers still pending from an earlier run no longer match.
    ++m_generation;
    m_running = true;
    emit statusChanged(StatusConnection());
    fetch(TidemereNames::TestDocument, [this](const QByteArray& body) { checkConnection(body); });
}

void StartupSequence::fetch(const QString& path, std::function<void(const QByteArray&)> next)
{
    // Copied into the callback, because the member may have moved on by the time the answer
    // arrives.
    const int generation = m_generation;
    DocumentFetch::get(
        documentUrl(m_base, path), this,
        [this, generation, next = std::move(next)](DocumentFetch::Result result) {
            if (generation != m_generation || !m_running)
                return;
            // Any failure reads as empty text.
            next(result.value_or(QByteArray()));
        },
        m_timeoutMs);
}

void StartupSequence::checkConnection(const QByteArray& body)
{
    // The bytes must match exactly: an error page, a trailing line break or the empty body of a
    // failed fetch all count as no connection.
    if (body != TidemereNames::TestAnswer) {
        fail(StatusConnectionFailed(), Prompter::Icon::Error, MessageConnectionFailed());
        return;
    }
    emit statusChanged(StatusFlag());
    fetch(TidemereNames::FlagDocument, [this](const QByteArray& flag) { checkFlag(flag); });
}

void StartupSequence::checkFlag(const QByteArray& body)
{
    // "-1" closes the program to everyone, with no administrator question. Any other text, "0"
    // included, leads to the second read.
    if (Gbk::decode(body) == QLatin1String("-1")) {
        fail(StatusMaintenance(), Prompter::Icon::Information, MessageClosed());
        return;
    }
    // The flag is read a second time; this copy decides about maintenance.
    fetch(TidemereNames::FlagDocument, [this](const QByteArray& flag) { checkFlagAgain(flag); });
}

void StartupSequence::checkFlagAgain(const QByteArray& body)
{
    // Only "0" leads to the administrator question. Any other text, including the empty one of a
    // failed fetch, goes on to the download.
    if (Gbk::decode(body) != QLatin1String("0")) {
        downloadRotation();
        return;
    }
    emit statusChanged(StatusMaintenance());
    // The question comes first; without a gate opener, Yes ends the program just as No does, since
    // calling an empty std::function would throw.
    if (!m_prompter.askYesNo(Prompter::Icon::Question, TidemereNames::Caption, QuestionAdmin()) ||
        !m_openAdminGate) {
        m_running = false;
        emit endProgram();
        return;
    }
    // The gate may answer much later, so its callback needs the same stale-run test as the one in
    // fetch().
    const int generation = m_generation;
    m_openAdminGate([this, generation](bool passed) {
        if (generation != m_generation || !m_running)
            return;
        if (passed) {
            downloadRotation();
        } else {
            m_running = false;
            emit endProgram();
        }
    });
}

void StartupSequence::downloadRotation()
{
    emit statusChanged(StatusRotation());
    // The file is replaced even after a failed fetch, so a list from an earlier start is not used
    // again.
    fetch(TidemereNames::RotationDocument, [this](const QByteArray& bytes) {
        // An unreachable list is written as an empty file; only a failed write stops the start.
        if (!Gbk::writeBytesAtomic(QDir(m_runDir).filePath(TidemereNames::RotationFile), bytes)) {
            fail(RotationFailed(), Prompter::Icon::Error, RotationFailed());
            return;
        }
        checkGameFolder();
    });
}

void StartupSequence::checkGameFolder()
{
    emit statusChanged(StatusGameFolder());
    // A missing setting becomes an empty string, so it is refused together with a blank one before
    // isGameDir() is asked.
    const QString gameDir =
        ConfigSettings::GamePath.stored(SettingsFile::inRunDir(m_runDir)).value_or(QString());
    if (gameDir.isEmpty() || !GameFolder::isGameDir(gameDir)) {
        m_running = false;
        m_prompter.message(Prompter::Icon::Error, TidemereNames::Caption, MessageGameFolder());
        emit endProgram();
        return;
    }
    // Cleared before the signal, so a receiver that calls run() again does not have its new state
    // overwritten here.
    m_running = false;
    emit succeeded(gameDir);
}

// endProgram() comes last, so the user has seen the status and the message box before receivers
// shut down.
void StartupSequence::fail(const QString& status, Prompter::Icon icon, const QString& message)
{
    m_running = false;
    emit statusChanged(status);
    m_prompter.message(icon, TidemereNames::Caption, message);
    emit endProgram();
}

} // namespace tidemere
