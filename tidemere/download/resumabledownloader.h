#pragma once

#include "tidemere/download/downloadoutputs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace tidemere {

// Downloads one server document into a temporary file with range requests, in segments.
//
// Each segment sends GET with "Accept: */*", "range: bytes=<start>-" and "Content-Length: 0", and,
// when it continues stored bytes, "If-Range" with the first answer's strong ETag (else its
// Last-Modified). A 206 answer makes the transfer run in segments of `segmentSeconds` (0 means
// 300): after each the connection is dropped and a new one opened, which continues after the
// bytes already stored when `resume` is on and starts over with a new temporary file when it is
// off. Any other answer removes the time limit. The body is streamed to the file as it arrives;
// the outputs are published at most about 30 times a second and at every status change and at
// the end.
//
// Every answer is checked before a byte of it is stored, so "finished" always means the server's
// file, whole: a 206 must carry a Content-Range that starts at the requested offset and names the
// total first announced; a 200 to a continuing request starts the file again from zero; a body
// with a Content-Encoding other than identity, more bytes than announced, fewer bytes at the
// end, or any other status fails. A file that changed on the server (another validator or total)
// starts the download again from zero once; a second change fails. A segment that receives
// nothing for the stall time (30 s) fails.
//
// One object per program: the temporary file name and the total size text outlive a call only
// after a cancel or a failure, so that a later call with resume on for the same address continues
// that file and a call with resume off (or for another address) deletes it first.
//
// Asynchronous: start() returns at once, finished() is emitted once per start() on the owner's
// thread. Nothing blocks; the caller keeps the user from starting a second download meanwhile.
class ResumableDownloader final : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        Finished,  // the whole document is in filePath, which now belongs to the caller
        Cancelled, // cancel() was called; the temporary file stays for a later resume
        Failed     // see Failure
    };
    enum class Failure {
        None,
        NotFound,  // the server has no such document (404, 410)
        Refused,   // any other 4xx or 5xx answer
        Network,   // no connection, or the connection broke before the end
        Stalled,   // nothing arrived for the stall time
        Changed,   // the document changed on the server again after one fresh start
        BadAnswer, // an answer that cannot be stored as the document (range, encoding, length)
        LocalFile  // the temporary file could not be written
    };
    struct Result
    {
        Outcome outcome = Outcome::Failed;
        Failure failure = Failure::None;
        QString filePath; // Finished: the complete temporary file, to be moved or deleted by the caller
        qint64 size = 0;
        qint64 announced = -1; // the total the server announced; -1 when it named none
        QString error;         // Failed: what went wrong, for the caller's logs and tests
    };

    static constexpr int DefaultStallSeconds = 30;

    explicit ResumableDownloader(QObject* parent = nullptr);
    ~ResumableDownloader() override;

    void start(const QUrl& url, bool resume, int segmentSeconds = 0);
    // How long a segment may receive nothing before the download fails.
    void setStallSeconds(int seconds) { m_stallMs = qint64(seconds) * 1000; }
    // The download window's quit button. Takes effect at once; finished(Cancelled) follows.
    void cancel();
    bool running() const { return m_running; }

    const DownloadOutputs& outputs() const { return m_outputs; }
    QString temporaryFileName() const { return m_tempName; }
    QString totalSizeText() const { return m_totalText; }
    // Deletes a temporary file left by a cancel or failure and forgets its name.
    void discardTemporaryFile();

    // The temporary file name rule: `tmpValue`, then "~~" when it ends in a separator and
    // separator + "~~" otherwise, then `number` in upper-case hexadecimal, then ".tmp".
    static QString temporaryFileName(const QString& tmpValue, quint32 number);
    // A fresh name from the "tmp" environment variable (the system's temporary folder when it
    // is unset) and a random number from 10000001 to 99999999.
    static QString makeTemporaryFileName();
    // bytes/s as KB/s rounded to two places (halves up), written as "%.13g" writes it.
    static QString speedText(qint64 bytesPerSecond);

    // Request headers of every segment.
    static inline const QByteArray AcceptValue = " */*";

signals:
    void outputsChanged(const DownloadOutputs& outputs);
    void finished(const ResumableDownloader::Result& result);

private:
    void startSegment();
    void onMetaData();
    bool acceptPartial();
    bool acceptWhole();
    // The answer names another version than the first one: starts again from zero, or fails
    // on the second change.
    void restartChanged(const QString& why);
    bool validatorChanged() const;
    void rememberValidators();
    void onReadyRead();
    void onReplyFinished();
    void onStalled();
    void consume(qint64 received);
    void endSegment();
    void finishCancelled();
    void finishFailed(Failure failure, const QString& error);
    void finishDone();
    void dropReply();
    void publish(bool force);
    void setStatus(const QString& status);

    QNetworkAccessManager* m_nam;
    QPointer<QNetworkReply> m_reply;
    QTimer* m_stall;
    QFile m_file;
    QByteArray m_buffer; // one piece read from the reply, reused
    QUrl m_url;
    bool m_resume = false;
    bool m_running = false;
    bool m_cancel = false;
    bool m_headersSeen = false;
    bool m_fileExisted = false;
    int m_limit = 300; // seconds; -1 once the server ignored the range
    int m_changes = 0; // fresh starts after a change of the document, this call
    qint64 m_stallMs = qint64(DefaultStallSeconds) * 1000;
    qint64 m_rangeStart = 0;
    qint64 m_position = 0;
    qint64 m_total = 0;
    qint64 m_windowBytes = 0;
    qint64 m_speed = 0;
    QElapsedTimer m_segmentClock;
    QElapsedTimer m_windowClock; // invalid until the first piece opens a speed window
    QElapsedTimer m_publishClock;
    QString m_tempName;
    QString m_totalText;
    // What the held temporary file belongs to: its address and the first answer's validators.
    QUrl m_heldUrl;
    QByteArray m_etag;
    QByteArray m_lastModified;
    DownloadOutputs m_outputs;
};

} // namespace tidemere
