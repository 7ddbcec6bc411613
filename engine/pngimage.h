#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qmk::engine {

// An 8-bit RGBA picture decoded from and encoded to PNG with libpng.
class PngImage final
{
public:
    // Nothing when the bytes are not a valid PNG, or the picture is larger than maxPixels.
    static std::optional<PngImage> decode(std::string_view bytes, std::uint64_t maxPixels);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // The picture shrunk to fit a box of boxWidth by boxHeight with its aspect ratio kept, by
    // averaging the source pixels under each target pixel (weighted by alpha). A picture that
    // already fits is returned as it is: previews are never enlarged.
    PngImage fittedInto(int boxWidth, int boxHeight) const;

    // PNG bytes, or nothing when encoding fails.
    std::optional<std::string> encode() const;

private:
    PngImage(int width, int height) : m_width(width), m_height(height), m_rgba(size_t(width) * height * 4) {}

    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_rgba;
};

} // namespace qmk::engine
