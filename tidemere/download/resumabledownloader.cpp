#include "resumabledownloader.h"

#include "net/documentfetch.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTimer>

#include <cmath>

namespace {
// How often the window is told about progress at most (about 30 times a second).
constexpr qint64 PublishIntervalMs = 33;
// Bytes the network layer may hold before the file has taken them: keeps memory flat on a fast link.
constexpr qint64 ReadBufferBytes = 512 * 1024;
constexpr qint64 ChunkBytes = 64 * 1024;

const QString StatusConnecting = QStringLiteral("正在连接Internet");
const QString StatusConnected = QStringLiteral("Internet连接已建立");
const QString StatusRanges = QStringLiteral("服务器支持网络续传");
const QString StatusNoRanges = QStringLiteral("服务器不支持网络续传");
const QString StatusStarted = QStringLiteral("开始下载");
const QString StatusCancelled = QStringLiteral("已取消下载");
const QString StatusDone = QStringLiteral("下载完毕");
const QString StatusFailed = QStringLiteral("下载失败");

qint64 fileSize(const QString& path)
{
    if (path.isEmpty())
        return 0;
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}
} // namespace

ResumableDownloader::ResumableDownloader(QObject* parent)
    : QObject(parent), m_nam(new QNetworkAccessManager(this))
{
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
    m_url = url;
    m_resume = resume;
    m_cancel = false;
    m_running = true;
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
    m_headersSeen = false;
    setStatus(StatusConnecting);

    QNetworkRequest request(m_url);
    request.setHeader(QNetworkRequest::UserAgentHeader, DocumentFetch::UserAgent);
    request.setRawHeader("Accept", AcceptValue);
    request.setRawHeader("range", "bytes=" + QByteArray::number(m_rangeStart) + '-');
    request.setRawHeader("Content-Length", "0");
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
}

void ResumableDownloader::onMetaData()
{
    if (m_headersSeen || !m_reply)
        return;
    m_headersSeen = true;
    setStatus(StatusConnected);

    const int code = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (code == 206) {
        setStatus(StatusRanges);
    } else {
        setStatus(StatusNoRanges);
        m_limit = -1;
        // "bytes=N-" past the end: the server names the length ("bytes */N"). When the stored
        // file already has exactly that length (an empty document, or a resume of a whole file),
        // the download is complete.
        if (code == 416) {
            const QByteArray range = m_reply->rawHeader("Content-Range").trimmed();
            bool known = false;
            const qint64 length = range.startsWith("bytes */") ? range.mid(8).toLongLong(&known) : -1;
            if (known && length == m_rangeStart && fileSize(m_tempName) == length) {
                dropReply();
                if (!m_fileExisted)
                    m_totalText = QString::number(length);
                m_total = length;
                m_outputs.total = m_totalText;
                m_position = length;
                QFile created(m_tempName);
                if (!created.exists() && created.open(QIODevice::WriteOnly))
                    created.close();
                finishDone();
                return;
            }
        }
        if (code < 200 || code > 299) {
            finishFailed(QStringLiteral("HTTP status %1").arg(code));
            return;
        }
        // The server sends the whole document again: what is stored would be doubled.
        if (m_resume && fileSize(m_tempName) > 0) {
            dropReply();
            QFile::remove(m_tempName);
            startSegment();
            return;
        }
    }

    if (!m_fileExisted)
        m_totalText = QString::fromLatin1(m_reply->rawHeader("Content-Length").left(32));
    m_total = m_totalText.toLongLong();
    m_outputs.total = m_totalText;
    setStatus(StatusStarted);

    m_segmentClock.start();
    m_file.setFileName(m_tempName);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        finishFailed(QStringLiteral("cannot write %1").arg(m_tempName));
        return;
    }
    m_position = m_file.size();
}

void ResumableDownloader::onReadyRead()
{
    if (!m_reply || !m_file.isOpen())
        return;
    char buffer[ChunkBytes];
    for (;;) {
        const qint64 n = m_reply->read(buffer, sizeof buffer);
        if (n <= 0)
            break;
        if (m_file.write(buffer, n) != n) {
            finishFailed(QStringLiteral("cannot write %1").arg(m_tempName));
            return;
        }
        consume(n);
        if (m_limit > 0 && m_segmentClock.elapsed() >= qint64(m_limit) * 1000) {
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
        finishFailed(error.isEmpty() ? QStringLiteral("no answer") : error);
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
        finishFailed(errorText);
        return;
    }
    if (m_total > 0 && m_position < m_total) {
        finishFailed(QStringLiteral("%1 of %2 bytes arrived").arg(m_position).arg(m_total));
        return;
    }
    finishDone();
}

void ResumableDownloader::cancel()
{
    if (!m_running)
        return;
    m_cancel = true;
    if (m_reply && m_file.isOpen()) {
        // What has already arrived is kept for a later resume.
        const QByteArray rest = m_reply->readAll();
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
    m_outputs.status = StatusCancelled;
    m_outputs.speed.clear();
    m_outputs.remaining.clear();
    m_outputs.amount = QString::number(fileSize(m_tempName));
    publish(true);
    Result result;
    result.outcome = Outcome::Cancelled;
    emit finished(result);
}

void ResumableDownloader::finishFailed(const QString& error)
{
    dropReply();
    m_file.close();
    m_running = false;
    m_outputs.status = StatusFailed;
    m_outputs.speed.clear();
    m_outputs.remaining.clear();
    m_outputs.amount = QString::number(fileSize(m_tempName));
    publish(true);
    Result result;
    result.outcome = Outcome::Failed;
    result.error = error;
    emit finished(result);
}

void ResumableDownloader::finishDone()
{
    m_running = false;
    m_outputs.status = StatusDone;
    m_outputs.progress = 100;
    m_outputs.speed.clear();
    m_outputs.amount = QString::number(m_position);
    Result result;
    result.outcome = Outcome::Finished;
    result.filePath = m_tempName;
    result.size = fileSize(m_tempName);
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
}

void ResumableDownloader::dropReply()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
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
