#pragma once

#include <QObject>
#include <QUrl>
#include <functional>

namespace qmk {
class MakerConfig;
} // namespace qmk

namespace quillmark {

// The online test: fetches the probe address of maker.ini ([Shell] OnlineProbe) and calls
// `done(true)` when it answered. Any failure counts as offline. Without a probe address the
// machine counts as online and the next fetch decides. `done` runs on the caller's thread unless
// `context` is gone first.
namespace OnlineProbe {
void Test(const qmk::MakerConfig& maker, QObject* context, std::function<void(bool)> done);
} // namespace OnlineProbe

} // namespace quillmark
