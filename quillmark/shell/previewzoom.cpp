/*
 * Computes the preview window's rectangle from wheel events and builds the path of the picture.
 */
#include "quillmark/shell/previewzoom.h"

#include <QDir>

namespace quillmark {

PreviewZoom::PreviewZoom(const QSize& screen)
    : m_geometry((screen.width() - OpenWidth) / 2, (screen.height() - OpenHeight) / 2, OpenWidth, OpenHeight)
{
}

bool PreviewZoom::wheel(int delta)
{
    const bool up = delta > 0;
    const int h = m_geometry.height();
    // Equality is enough because 410 lies 70 steps of 3 above 200 and 50 below 560, so both limits
    // are hit exactly.
    if ((up && h == MaxHeight) || (!up && h == MinHeight))
        return false;
    // From the opening size, one step up gives height 413 and width 22715 / 100 = 227.
    const int newHeight = up ? h + Step : h - Step;
    // Whole-number part of height x 0.55, computed exactly in integers.
    const int newWidth = newHeight * 55 / 100;
    const int shift = up ? -1 : 1;
    m_geometry = QRect(m_geometry.left() + shift, m_geometry.top() + shift, newWidth, newHeight);
    return true;
}

QString PreviewZoom::picturePath(const QString& runDir, const QString& fileName)
{
    return QDir(runDir).filePath(QStringLiteral("AvatarSkins/") + fileName + QLatin1Char('/') + fileName +
                                 QStringLiteral("2.png"));
}

} // namespace quillmark
