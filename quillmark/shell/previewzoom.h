#pragma once

#include <QRect>
#include <QString>

namespace quillmark {

// The skin preview's picture window geometry: 225 by 410 at opening, one wheel event is one step
// of 3 pixels in height (never below 200 or above 560), the width is the whole-number part of
// height x 0.55, and the top-left corner moves one pixel against the growth.
class PreviewZoom final
{
public:
    static constexpr int OpenWidth = 225;
    static constexpr int OpenHeight = 410;
    static constexpr int MinHeight = 200;
    static constexpr int MaxHeight = 560;
    static constexpr int Step = 3;

    // Centred on a screen of the given size.
    explicit PreviewZoom(const QSize& screen);
    PreviewZoom(const QRect& geometry) : m_geometry(geometry) {}

    // One wheel event: `delta` > 0 zooms in, otherwise out. Returns whether the geometry changed.
    bool wheel(int delta);
    QRect geometry() const { return m_geometry; }

    // The skin's large picture: RunDir/AvatarSkins/<file>/<file>2.png.
    static QString picturePath(const QString& runDir, const QString& fileName);

private:
    QRect m_geometry;
};

} // namespace quillmark
