#pragma once

#include <QString>

namespace quillmark {

// Versions compare as decimal numbers, not part by part: "3.10" reads as 3.1.
namespace VersionNumber {
// The decimal number at the start of `text`: leading blanks and line ends are skipped, an
// optional sign, digits, an optional point and digits; the number ends at the first character
// that cannot continue it. No number gives 0.
double Leading(const QString& text);

// True when the server's version is higher than the local one by more than 1e-7.
bool IsNewer(const QString& local, const QString& server);
} // namespace VersionNumber

} // namespace quillmark
