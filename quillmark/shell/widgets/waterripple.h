#pragma once

#include <QImage>
#include <vector>

namespace quillmark {

// The classic two-buffer water surface over a picture: blobs raise the surface, each step lets
// the waves spread and fade, and the rendered picture is shifted by the surface's slope.
class WaterRipple final
{
public:
    explicit WaterRipple(const QImage& picture);

    // Raises a round blob of the given radius and height at (x, y); outside points are ignored.
    void blob(int x, int y, int radius, int height);
    // Advances the surface by one step.
    void step();
    // The picture as the current surface bends it.
    QImage render() const;
    // Whether the surface is flat (nothing to draw beyond the picture).
    bool calm() const;

private:
    QImage m_picture;
    int m_width;
    int m_height;
    std::vector<int> m_current;
    std::vector<int> m_previous;
};

} // namespace quillmark
