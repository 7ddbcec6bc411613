#pragma once

#include "quillmark/library/workerthread.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <memory>

namespace quillmark {

// The skins' preview pictures for the hero wardrobe, read and scaled on a worker thread (a
// thousand pictures never hold up the window) and kept once made. The picture is the preview
// window's: RunDir/AvatarSkins/<file>/<file>2.png, or the built-in default picture when missing
// or unreadable.
class WardrobeThumbnails final : public QObject
{
    Q_OBJECT
public:
    static constexpr QSize Size{90, 164};

    explicit WardrobeThumbnails(QString runDir, QObject* parent = nullptr);
    ~WardrobeThumbnails() override;

    // The picture if made, else the default picture; asks for it when not made or asked yet.
    QPixmap picture(const QString& fileName);
    // Asks for the pictures of these files (those not made or asked yet).
    void request(const QStringList& fileNames);

signals:
    void ready(const QString& fileName);

private:
    QString m_runDir;
    QPixmap m_default;
    QHash<QString, QPixmap> m_made;
    QSet<QString> m_asked;
    std::shared_ptr<std::atomic_bool> m_alive;
    WorkerThread m_worker;
};

} // namespace quillmark
