/*
 * Turns PNG bytes into RGBA pixels, shrinks them and packs them as PNG again through libpng's
 * png_image interface. A picture starts in decode, fittedInto derives a new one and leaves its
 * source alone, and encode gives the bytes. All three rely on rows packed without padding, four
 * bytes to a pixel.
 */
#include "engine/pngimage.h"

#include <algorithm>
#include <cmath>

#include <png.h>

namespace qmk::engine {

std::optional<PngImage> PngImage::decode(std::string_view bytes, std::uint64_t maxPixels)
{
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
        return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return std::nullopt;
    // Checked before the pixel buffer is allocated, and multiplied in 64 bits: 65536 by 65536
    // would wrap to 0 in 32 bits.
    if (image.width == 0 || image.height == 0 || std::uint64_t(image.width) * image.height > maxPixels) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    PngImage out(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, out.m_rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

PngImage PngImage::fittedInto(int boxWidth, int boxHeight) const
{
    const double scale = std::min({1.0, double(boxWidth) / m_width, double(boxHeight) / m_height});
    if (scale >= 1.0)
        return *this;
    // A 2000 by 10 picture in a 64 by 64 box has scale 0.032, so its height rounds to 0 and is
    // raised to 1.
    const int width = std::max(1, static_cast<int>(std::lround(m_width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(m_height * scale)));
    PngImage out(width, height);
    for (int y = 0; y < height; ++y) {
        // Neighbouring ranges meet without gap or overlap: 5 source rows onto 2 give rows 0-1 and
        // 2-4.
        const int y0 = static_cast<int>(std::int64_t(y) * m_height / height);
        const int y1 = std::max(y0 + 1, static_cast<int>(std::int64_t(y + 1) * m_height / height));
        for (int x = 0; x < width; ++x) {
            const int x0 = static_cast<int>(std::int64_t(x) * m_width / width);
            const int x1 = std::max(x0 + 1, static_cast<int>(std::int64_t(x + 1) * m_width / width));
            std::uint64_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* p = &m_rgba[(size_t(sy) * m_width + x0) * 4];
                for (int sx = x0; sx < x1; ++sx, p += 4) {
                    // An opaque red pixel averaged with a transparent black one stays full red at
                    // alpha 128; unweighted, the colour would darken too.
                    const unsigned alpha = p[3];
                    sum[0] += p[0] * alpha;
                    sum[1] += p[1] * alpha;
                    sum[2] += p[2] * alpha;
                    sum[3] += alpha;
                }
            }
            const std::uint64_t count = std::uint64_t(y1 - y0) * (x1 - x0);
            std::uint8_t* q = &out.m_rgba[(size_t(y) * width + x) * 4];
            // Adding half the divisor rounds to nearest; a fully transparent block has no weight
            // to divide by and becomes black.
            for (int c = 0; c < 3; ++c)
                q[c] = sum[3] ? static_cast<std::uint8_t>((sum[c] + sum[3] / 2) / sum[3]) : 0;
            q[3] = static_cast<std::uint8_t>((sum[3] + count / 2) / count);
        }
    }
    return out;
}

std::optional<std::string> PngImage::encode() const
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_width);
    image.height = static_cast<png_uint_32>(m_height);
    image.format = PNG_FORMAT_RGBA;
    // The first call, without a buffer, only asks for the size; the second writes and updates it
    // to the bytes used.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, m_rgba.data(), 0, nullptr) || size == 0)
        return std::nullopt;
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, m_rgba.data(), 0, nullptr))
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

} // namespace qmk::engine
