#pragma once

#include "downloadoutputs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Downloads one server document into a temporary file with range requests, in segments.
//
// Each segment sends GET with "Accept: */*", "range: bytes=<start>-" and "Content-Length: 0".
// A 206 answer makes the transfer run in segments of `segmentSeconds` (0 means 300): after each
// the connection is dropped and a new one opened, which continues after the bytes already stored
// when `resume` is on and starts over with a new temporary file when it is off. Any other answer
// removes the time limit. The body is streamed to the file as it arrives; the outputs are
// published at most about 30 times a second and at every status change and at the end.
//
// One object per program: the temporary file name and the total size text outlive a call only
// after a cancel or a failure, so that a later call with resume on continues that file and a
// call with resume off deletes it first.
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
        Failed     // transport error, non-2xx answer, or fewer bytes than announced
    };
    struct Result
    {
        Outcome outcome = Outcome::Failed;
        QString filePath; // Finished: the complete temporary file, to be moved or deleted by the caller
        qint64 size = 0;
        QString error; // Failed: what went wrong, for the caller's logs and tests
    };

    explicit ResumableDownloader(QObject* parent = nullptr);
    ~ResumableDownloader() override;

    void start(const QUrl& url, bool resume, int segmentSeconds = 0);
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
    void onReadyRead();
    void onReplyFinished();
    void consume(qint64 received);
    void endSegment();
    void finishCancelled();
    void finishFailed(const QString& error);
    void finishDone();
    void dropReply();
    void publish(bool force);
    void setStatus(const QString& status);

    QNetworkAccessManager* m_nam;
    QPointer<QNetworkReply> m_reply;
    QFile m_file;
    QUrl m_url;
    bool m_resume = false;
    bool m_running = false;
    bool m_cancel = false;
    bool m_headersSeen = false;
    bool m_fileExisted = false;
    int m_limit = 300; // seconds; -1 once the server ignored the range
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
    DownloadOutputs m_outputs;
};
