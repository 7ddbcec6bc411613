#pragma once

#include <QString>

namespace quillmark {

// How a map or voice pack action ended. `name` is the pack's name for the toast; `error` a
// user-facing text when !ok.
struct PackOutcome
{
    bool ok = false;
    QString name;
    QString error;
};

} // namespace quillmark
