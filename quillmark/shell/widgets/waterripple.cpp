/*
 * Simulates waves on a grid with one height per picture pixel and draws the picture displaced by
 * their slope. A blob adds to the current heights, a step computes the next ones into the older
 * buffer and swaps the two, and rendering only reads the current buffer. The outermost cells stay
 * at zero, so inner cells can read their neighbours without bounds checks.
 */
#include "quillmark/shell/widgets/waterripple.h"

#include <algorithm>

namespace quillmark {

WaterRipple::WaterRipple(const QImage& picture)
    : m_picture(picture.convertToFormat(QImage::Format_ARGB32)), m_width(m_picture.width()),
      m_height(m_picture.height()), m_current(size_t(m_width) * m_height, 0), m_previous(m_current)
{
}

void WaterRipple::blob(int x, int y, int radius, int height)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    const int r2 = radius * radius;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            if (px < 1 || py < 1 || px >= m_width - 1 || py >= m_height - 1 || dx * dx + dy * dy > r2)
                continue;
            m_current[size_t(py) * m_width + px] += height;
        }
    }
}

void WaterRipple::step()
{
    // New height from the four neighbours minus the height two steps ago, damped by 1/32.
    for (int y = 1; y < m_height - 1; ++y) {
        const size_t row = size_t(y) * m_width;
        for (int x = 1; x < m_width - 1; ++x) {
            const size_t i = row + x;
            // A lone height of 64 gives each neighbour 64 >> 1 = 32, damped by 32 >> 5 = 1 to 31.
            // Heights from 0 to 31 lose nothing.
            int v =
                ((m_current[i - 1] + m_current[i + 1] + m_current[i - m_width] + m_current[i + m_width]) >>
                 1) -
                m_previous[i];
            v -= v >> 5;
            // Overwriting in place works because a cell reads only its own old height from this
            // buffer.
            m_previous[i] = v;
        }
    }
    std::swap(m_current, m_previous);
}

bool WaterRipple::calm() const
{
    return std::all_of(m_current.begin(), m_current.end(), [](int v) { return v == 0; });
}

QImage WaterRipple::render() const
{
    QImage out(m_width, m_height, QImage::Format_ARGB32);
    for (int y = 0; y < m_height; ++y) {
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < m_width; ++x) {
            const size_t i = size_t(y) * m_width + x;
            int dx = 0;
            int dy = 0;
            if (x > 0 && x < m_width - 1 && y > 0 && y < m_height - 1) {
                // Heights of 40 on the left and 0 on the right give 40 >> 3 = 5: the pixel shows
                // the one five columns further right.
                dx = (m_current[i - 1] - m_current[i + 1]) >> 3;
                dy = (m_current[i - m_width] - m_current[i + m_width]) >> 3;
            }
            const int sx = std::clamp(x + dx, 0, m_width - 1);
            const int sy = std::clamp(y + dy, 0, m_height - 1);
            dst[x] = reinterpret_cast<const QRgb*>(m_picture.constScanLine(sy))[sx];
        }
    }
    return out;
}

} // namespace quillmark
