/*
 * Reads and scales pictures on a worker thread and hands them back to the object's own thread,
 * where m_made and m_asked are used without a lock. A caller shows what picture() returns at once
 * and calls it again on ready().
 */
#include "quillmark/library/widgets/wardrobethumbnails.h"

#include "quillmark/shell/previewzoom.h"
#include "quillmark/shell/widgets/previewwindow.h"

#include <QFileInfo>
#include <QPointer>

namespace quillmark {

WardrobeThumbnails::WardrobeThumbnails(QString runDir, QObject* parent)
    : QObject(parent), m_runDir(std::move(runDir)),
      m_default(PreviewWindow::defaultPicture().scaled(Size, Qt::KeepAspectRatio, Qt::SmoothTransformation)),
      m_alive(std::make_shared<std::atomic_bool>(true))
{
}

// The flag ends the job before its next picture; stop() then waits for the one in hand, so no job
// is running when the members are destroyed.
WardrobeThumbnails::~WardrobeThumbnails()
{
    *m_alive = false;
    m_worker.stop();
}

QPixmap WardrobeThumbnails::picture(const QString& fileName)
{
    const auto it = m_made.constFind(fileName);
    if (it != m_made.cend())
        return *it;
    request({fileName});
    return m_default;
}

void WardrobeThumbnails::request(const QStringList& fileNames)
{
    QStringList wanted;
    for (const QString& name : fileNames)
        if (!m_asked.contains(name)) {
            // Marked at once, so a name is posted only once, even while its picture is still being
            // made.
            m_asked.insert(name);
            wanted << name;
        }
    if (wanted.isEmpty())
        return;
    QPointer<WardrobeThumbnails> self(this);
    const QString runDir = m_runDir;
    const auto alive = m_alive;
    m_worker.post([self, alive, runDir, wanted] {
        for (const QString& name : wanted) {
            if (!*alive)
                return;
            const QString path = PreviewZoom::picturePath(runDir, name);
            QImage image = QFileInfo::exists(path) ? QImage(path) : QImage();
            if (!image.isNull())
                image = image.scaled(Size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            // Only a QImage crosses over: QPixmap belongs to the GUI thread, so it is made in the
            // queued call.
            QMetaObject::invokeMethod(
                self.data(),
                [self, name, image] {
                    if (!self)
                        return;
                    self->m_made.insert(name, image.isNull() ? self->m_default : QPixmap::fromImage(image));
                    emit self->ready(name);
                },
                Qt::QueuedConnection);
        }
    });
}

} // namespace quillmark
