/*
 * Turns encoded picture bytes into a label's pixmap, and clears the label when they are empty or
 * undecodable so the previous preview does not linger.
 */
#include "vistrel/widgets/previewbox.h"

#include <QPixmap>

namespace vistrel {

PreviewBox::PreviewBox(QWidget* parent) : QLabel(parent)
{
    setScaledContents(true);
    setFrameShape(QFrame::StyledPanel);
}

bool PreviewBox::setPictureBytes(const QByteArray& bytes)
{
    QPixmap picture;
    if (bytes.isEmpty() || !picture.loadFromData(bytes)) {
        clear();
        return false;
    }
    setPixmap(picture);
    return true;
}

bool PreviewBox::hasPicture() const
{
    return !pixmap().isNull();
}

} // namespace vistrel
