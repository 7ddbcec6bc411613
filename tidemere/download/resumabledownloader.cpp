#include "tidemere/download/resumabledownloader.h"

#include "common/net/documentfetch.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace qmk;

namespace tidemere {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(ResumableDownloader)
};
// How often the window is told about progress at most (about 30 times a second).
constexpr qint64 PublishIntervalMs = 33;
// Bytes the network layer may hold before the file has taken them: keeps memory flat on a fast
// link. Larger buffers measured no steadier speed on a loaded machine, only more memory.
constexpr qint64 ReadBufferBytes = 512 * 1024;
constexpr qint64 ChunkBytes = 256 * 1024;

QString StatusConnecting()
{
    return Tx::tr("正在连接Internet");
}
QString StatusConnected()
{
    return Tx::tr("Internet连接已建立");
}
QString StatusRanges()
{
    return Tx::tr("服务器支持网络续传");
}
QString StatusNoRanges()
{
    return Tx::tr("服务器不支持网络续传");
}
QString StatusStarted()
{
    return Tx::tr("开始下载");
}
QString StatusCancelled()
{
    return Tx::tr("已取消下载");
}
QString StatusDone()
{
    return Tx::tr("下载完毕");
}
QString StatusFailed()
{
    return Tx::tr("下载失败");
}

qint64 fileSize(const QString& path)
{
    if (path.isEmpty())
        return 0;
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}
} // namespace

ResumableDownloader::ResumableDownloader(QObject* parent)
    : QObject(parent), m_nam(new QNetworkAccessManager(this)), m_stall(new QTimer(this))
{
    m_stall->setSingleShot(true);
    connect(m_stall, &QTimer::timeout, this, &ResumableDownloader::onStalled);
}

ResumableDownloader::~ResumableDownloader()
{
    dropReply();
}

QString ResumableDownloader::temporaryFileName(const QString& tmpValue, quint32 number)
{
    QString name = tmpValue;
    if (!name.endsWith(QLatin1Char('\\')) && !name.endsWith(QLatin1Char('/')))
        name += QDir::separator();
    return name + QStringLiteral("~~") + QString::number(number, 16).toUpper() + QStringLiteral(".tmp");
}

QString ResumableDownloader::makeTemporaryFileName()
{
    QString folder = qEnvironmentVariable("tmp");
    if (folder.isEmpty())
        folder = QDir::toNativeSeparators(QDir::tempPath());
    // Never append to a file that some other run left under the same number.
    QString name;
    do {
        name = temporaryFileName(folder, QRandomGenerator::global()->bounded(1u, 90000000u) + 10000000u);
    } while (QFileInfo::exists(name));
    return name;
}

QString ResumableDownloader::speedText(qint64 bytesPerSecond)
{
    const double kb = std::floor(double(bytesPerSecond) / 1024.0 * 100.0 + 0.5) / 100.0;
    return QString::asprintf("%.13g", kb);
}

void ResumableDownloader::start(const QUrl& url, bool resume, int segmentSeconds)
{
    dropReply();
    // A file kept for another address is no beginning of this one.
    if (!m_tempName.isEmpty() && m_heldUrl != url) {
        QFile::remove(m_tempName);
        m_tempName.clear();
    }
    m_url = url;
    m_heldUrl = url;
    m_resume = resume;
    m_cancel = false;
    m_running = true;
    m_changes = 0;
    m_limit = segmentSeconds > 0 ? segmentSeconds : 300;
    // The speed window spans segments; it opens with the first piece of the call.
    m_windowClock.invalidate();
    m_windowBytes = 0;
    m_speed = 0;
    m_publishClock.invalidate();
    startSegment();
}

void ResumableDownloader::startSegment()
{
    if (!m_running)
        return;
    if (m_cancel) {
        finishCancelled();
        return;
    }
    if (!m_resume) {
        if (!m_tempName.isEmpty())
            QFile::remove(m_tempName);
        m_tempName = makeTemporaryFileName();
        m_rangeStart = 0;
    } else {
        m_rangeStart = fileSize(m_tempName);
        if (m_tempName.isEmpty())
            m_tempName = makeTemporaryFileName();
    }
    m_fileExisted = QFileInfo::exists(m_tempName);
    if (m_rangeStart == 0) {
        // Nothing stored yet: this answer's validators are the ones later segments name.
        m_etag.clear();
        m_lastModified.clear();
    }
    m_headersSeen = false;
    setStatus(StatusConnecting());

    QNetworkRequest request(m_url);
    request.setHeader(QNetworkRequest::UserAgentHeader, DocumentFetch::UserAgent);
    request.setRawHeader("Accept", AcceptValue);
    request.setRawHeader("range", "bytes=" + QByteArray::number(m_rangeStart) + '-');
    request.setRawHeader("Content-Length", "0");
    // The stored bytes hold only for the version they came from: a changed file comes whole.
    if (m_rangeStart > 0 && !m_etag.isEmpty())
        request.setRawHeader("If-Range", m_etag);
    else if (m_rangeStart > 0 && !m_lastModified.isEmpty())
        request.setRawHeader("If-Range", m_lastModified);
    // The body is stored byte for byte: no transparent decompression, no cache.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    m_reply = m_nam->get(request);
    m_reply->setReadBufferSize(ReadBufferBytes);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &ResumableDownloader::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &ResumableDownloader::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &ResumableDownloader::onReplyFinished);
    m_stall->start(int(std::min<qint64>(m_stallMs, std::numeric_limits<int>::max())));
}

void ResumableDownloader::onMetaData()
{
    if (m_headersSeen || !m_reply)
        return;
    m_headersSeen = true;
    m_stall->start();
    setStatus(StatusConnected());

    const int code = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    setStatus(code == 206 ? StatusRanges() : StatusNoRanges());
    if (code == 404 || code == 410) {
        finishFailed(Failure::NotFound, QStringLiteral("HTTP status %1").arg(code));
        return;
    }
    if (code >= 400 && code != 416) {
        finishFailed(Failure::Refused, QStringLiteral("HTTP status %1").arg(code));
        return;
    }
    const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity") {
        finishFailed(Failure::BadAnswer,
                     QStringLiteral("Content-Encoding %1").arg(QString::fromLatin1(encoding)));
        return;
    }
    const bool accepted = code == 206 ? acceptPartial() : acceptWhole();
    if (!accepted)
        return;

    m_total = m_totalText.toLongLong();
    m_outputs.total = m_totalText;
    setStatus(StatusStarted());

    m_segmentClock.start();
    m_file.setFileName(m_tempName);
    // Pieces are large already: no second buffer between them and the file.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        finishFailed(Failure::LocalFile, QStringLiteral("cannot write %1").arg(m_tempName));
        return;
    }
    m_position = m_file.size();
}

bool ResumableDownloader::acceptPartial()
{
    // "bytes <first>-<last>/<total>"
    static const QRegularExpression rangeRe(QStringLiteral("^bytes\\s+(\\d{1,18})-(\\d{1,18})/(\\d{1,18})$"));
    const auto m = rangeRe.match(QString::fromLatin1(m_reply->rawHeader("Content-Range").trimmed()));
    if (!m.hasMatch()) {
        finishFailed(Failure::BadAnswer, QStringLiteral("206 without a usable Content-Range"));
        return false;
    }
    const qint64 first = m.captured(1).toLongLong();
    const qint64 last = m.captured(2).toLongLong();
    const qint64 total = m.captured(3).toLongLong();
    if (m_rangeStart > 0 && (validatorChanged() || total != m_totalText.toLongLong())) {
        restartChanged(QStringLiteral("another version answered the range"));
        return false;
    }
    if (first != m_rangeStart || last < first || last >= total) {
        finishFailed(Failure::BadAnswer, QStringLiteral("asked from %1, answered %2-%3/%4")
                                             .arg(m_rangeStart)
                                             .arg(first)
                                             .arg(last)
                                             .arg(total));
        return false;
    }
    bool haveLength = false;
    const qint64 length = m_reply->rawHeader("Content-Length").trimmed().toLongLong(&haveLength);
    if (haveLength && length != last - first + 1) {
        finishFailed(Failure::BadAnswer,
                     QStringLiteral("Content-Length %1 for %2-%3").arg(length).arg(first).arg(last));
        return false;
    }
    if (m_rangeStart == 0) {
        // The first answer for an empty file names the total and the version.
        m_totalText = QString::number(total);
        rememberValidators();
    }
    return true;
}

bool ResumableDownloader::acceptWhole()
{
    if (m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 416) {
        // "bytes=N-" past the end: the server names the length ("bytes */N"). When the stored
        // file already has exactly that length (an empty document, or a resume of a whole file),
        // the download is complete.
        const QByteArray range = m_reply->rawHeader("Content-Range").trimmed();
        bool known = false;
        const qint64 length = range.startsWith("bytes */") ? range.mid(8).toLongLong(&known) : -1;
        if (known && length == m_rangeStart && fileSize(m_tempName) == length &&
            (!m_fileExisted || m_totalText.toLongLong() == length) && !validatorChanged()) {
            dropReply();
            m_totalText = QString::number(length);
            m_total = length;
            m_outputs.total = m_totalText;
            m_position = length;
            QFile created(m_tempName);
            if (!created.exists() && created.open(QIODevice::WriteOnly))
                created.close();
            finishDone();
        } else {
            finishFailed(Failure::Refused, QStringLiteral("HTTP status 416"));
        }
        return false;
    }
    const int code = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (code != 200) {
        finishFailed(code >= 300 && code < 400 ? Failure::Refused : Failure::BadAnswer,
                     QStringLiteral("HTTP status %1").arg(code));
        return false;
    }
    if (m_rangeStart > 0 && validatorChanged()) {
        // Another version: the server does honour ranges, so the segments go on.
        restartChanged(QStringLiteral("another version answered whole"));
        return false;
    }
    // The server ignores ranges: one segment without a time limit.
    m_limit = -1;
    if (m_rangeStart > 0) {
        // The server sends the whole document again: what is stored would be doubled. Start over
        // from zero.
        dropReply();
        QFile::remove(m_tempName);
        m_totalText.clear();
        QTimer::singleShot(0, this, &ResumableDownloader::startSegment);
        return false;
    }
    m_totalText = QString::fromLatin1(m_reply->rawHeader("Content-Length").trimmed().left(32));
    bool numeric = false;
    m_totalText.toLongLong(&numeric);
    if (!numeric)
        m_totalText.clear(); // no length named: the end of the body is the end of the document
    rememberValidators();
    return true;
}

void ResumableDownloader::rememberValidators()
{
    m_etag = m_reply->rawHeader("ETag");
    if (m_etag.startsWith("W/"))
        m_etag.clear(); // a weak tag names no exact bytes
    m_lastModified = m_reply->rawHeader("Last-Modified");
}

bool ResumableDownloader::validatorChanged() const
{
    const QByteArray etag = m_reply->rawHeader("ETag");
    if (!m_etag.isEmpty() && !etag.isEmpty())
        return etag != m_etag;
    const QByteArray modified = m_reply->rawHeader("Last-Modified");
    return m_etag.isEmpty() && !m_lastModified.isEmpty() && !modified.isEmpty() && modified != m_lastModified;
}

void ResumableDownloader::restartChanged(const QString& why)
{
    dropReply();
    m_file.close();
    QFile::remove(m_tempName);
    m_totalText.clear();
    m_etag.clear();
    m_lastModified.clear();
    if (++m_changes > 1) {
        finishFailed(Failure::Changed, why);
        return;
    }
    QTimer::singleShot(0, this, &ResumableDownloader::startSegment);
}

void ResumableDownloader::onReadyRead()
{
    if (!m_reply || !m_file.isOpen())
        return;
    if (m_buffer.size() != ChunkBytes)
        m_buffer.resize(ChunkBytes);
    char* buffer = m_buffer.data();
    bool received = false;
    for (;;) {
        const qint64 n = m_reply->read(buffer, ChunkBytes);
        if (n <= 0)
            break;
        if (!received) {
            received = true;
            m_stall->start();
        }
        if (!m_totalText.isEmpty() && m_position + n > m_total) {
            finishFailed(Failure::BadAnswer, QStringLiteral("more than the %1 bytes announced").arg(m_total));
            return;
        }
        if (m_file.write(buffer, n) != n) {
            finishFailed(Failure::LocalFile, QStringLiteral("cannot write %1").arg(m_tempName));
            return;
        }
        consume(n);
        // A segment that has all the bytes ends with its reply, not with a new connection.
        const bool complete = !m_totalText.isEmpty() && m_position == m_total;
        if (m_limit > 0 && !complete && m_segmentClock.elapsed() >= qint64(m_limit) * 1000) {
            endSegment();
            return;
        }
    }
    publish(false);
}

void ResumableDownloader::consume(qint64 received)
{
    if (m_limit > 0) {
        if (!m_windowClock.isValid() || m_windowClock.elapsed() >= qint64(m_limit) * 1000) {
            m_windowClock.start();
            m_windowBytes = 0;
        } else {
            m_windowBytes += received;
        }
    }
    m_position += received;
    m_outputs.progress = m_total > 0 ? int(std::min<qint64>(100, m_position * 100 / m_total)) : 0;

    if (m_limit > 0) {
        const qint64 ms = m_windowClock.elapsed();
        if (ms >= 1000)
            m_speed = m_windowBytes * 1000 / ms;
    } else {
        const qint64 ms = m_segmentClock.elapsed();
        m_speed = ms >= 1000 ? m_position * 1000 / ms : 0;
    }
    m_outputs.speed = speedText(m_speed);
    // Without a speed or a total there is nothing to divide by: the field stays empty.
    m_outputs.remaining = (m_speed > 0 && m_total > 0)
                              ? QString::number(std::max<qint64>(0, m_total - m_position) / m_speed)
                              : QString();
    m_outputs.amount = QString::number(m_position);
}

void ResumableDownloader::endSegment()
{
    dropReply();
    m_file.close();
    publish(true);
    // A new connection for the next segment, after the pending events have run.
    QTimer::singleShot(0, this, &ResumableDownloader::startSegment);
}

void ResumableDownloader::onReplyFinished()
{
    if (!m_reply)
        return;
    if (!m_headersSeen) {
        const QString error = m_reply->errorString();
        finishFailed(Failure::Network, error.isEmpty() ? QStringLiteral("no answer") : error);
        return;
    }
    onReadyRead();
    if (!m_reply)
        return; // the segment ended or the file failed meanwhile
    const QNetworkReply::NetworkError error = m_reply->error();
    const QString errorText = m_reply->errorString();
    dropReply();
    m_file.close();
    if (error != QNetworkReply::NoError) {
        finishFailed(Failure::Network, errorText);
        return;
    }
    if (!m_totalText.isEmpty() && m_position != m_total) {
        finishFailed(Failure::Network, QStringLiteral("%1 of %2 bytes arrived").arg(m_position).arg(m_total));
        return;
    }
    finishDone();
}

void ResumableDownloader::onStalled()
{
    finishFailed(Failure::Stalled, QStringLiteral("nothing arrived for %1 s").arg(m_stallMs / 1000));
}

void ResumableDownloader::cancel()
{
    if (!m_running)
        return;
    m_cancel = true;
    if (m_reply && m_file.isOpen()) {
        // What has already arrived is kept for a later resume, within the announced total.
        QByteArray rest = m_reply->readAll();
        if (!m_totalText.isEmpty())
            rest.truncate(int(std::clamp<qint64>(m_total - m_position, 0, rest.size())));
        if (!rest.isEmpty() && m_file.write(rest) == rest.size())
            m_position += rest.size();
    }
    dropReply();
    m_file.close();
    finishCancelled();
}

void ResumableDownloader::finishCancelled()
{
    m_running = false;
    m_outputs.progress = 0;
    m_outputs.status = StatusCancelled();
    m_outputs.speed.clear();
    m_outputs.remaining.clear();
    m_outputs.amount = QString::number(fileSize(m_tempName));
    publish(true);
    Result result;
    result.outcome = Outcome::Cancelled;
    emit finished(result);
}

void ResumableDownloader::finishFailed(Failure failure, const QString& error)
{
    dropReply();
    m_file.close();
    m_running = false;
    m_outputs.status = StatusFailed();
    m_outputs.speed.clear();
    m_outputs.remaining.clear();
    m_outputs.amount = QString::number(fileSize(m_tempName));
    publish(true);
    Result result;
    result.outcome = Outcome::Failed;
    result.failure = failure;
    result.error = error;
    emit finished(result);
}

void ResumableDownloader::finishDone()
{
    m_running = false;
    m_outputs.status = StatusDone();
    m_outputs.progress = 100;
    m_outputs.speed.clear();
    m_outputs.amount = QString::number(m_position);
    Result result;
    result.outcome = Outcome::Finished;
    result.filePath = m_tempName;
    result.size = fileSize(m_tempName);
    bool known = false;
    const qint64 announced = m_totalText.toLongLong(&known);
    result.announced = known ? announced : -1;
    if (!QFileInfo::exists(m_tempName)) {
        // An empty document with no temporary file: hand back an empty file all the same.
        QFile empty(m_tempName);
        if (empty.open(QIODevice::WriteOnly))
            empty.close();
    }
    m_tempName.clear();
    publish(true);
    emit finished(result);
}

void ResumableDownloader::discardTemporaryFile()
{
    if (m_running)
        return;
    if (!m_tempName.isEmpty())
        QFile::remove(m_tempName);
    m_tempName.clear();
    m_totalText.clear();
}

void ResumableDownloader::dropReply()
{
    m_stall->stop();
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    // Aborted on the next turn of the event loop: a reply aborted inside one of its own signals
    // reports its error twice.
    QTimer::singleShot(0, reply, [reply] {
        reply->abort();
        reply->deleteLater();
    });
}

void ResumableDownloader::publish(bool force)
{
    if (!force && m_publishClock.isValid() && m_publishClock.elapsed() < PublishIntervalMs)
        return;
    m_publishClock.start();
    emit outputsChanged(m_outputs);
}

void ResumableDownloader::setStatus(const QString& status)
{
    m_outputs.status = status;
    publish(true);
}

} // namespace tidemere
