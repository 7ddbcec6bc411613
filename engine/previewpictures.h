#pragma once

#include <filesystem>
#include <string>

namespace qmk::engine {

class SkinArchive;

// The two preview pictures of a mounted skin, made from a PNG picture inside its archive:
// <folder>/<fileName>.png (small, fits 64 by 64) and <folder>/<fileName>2.png (large, fits 225 by
// 410, the preview window's size), both with the picture's aspect ratio kept.
//
// The picture: PNG entries whose names mention a loading screen or splash art come first, then the
// rest; within each group the largest first. Entries that are not decodable PNG pictures are
// skipped and the next one is tried.
namespace PreviewPictures {

constexpr int smallSide = 64;
constexpr int largeWidth = 225;
constexpr int largeHeight = 410;

// Writes both pictures, named after fileName (in the platform's narrow encoding); false when the
// archive has no usable picture or writing failed.
bool write(const SkinArchive& archive, const std::filesystem::path& folder, const std::string& fileName);

} // namespace PreviewPictures

} // namespace qmk::engine
