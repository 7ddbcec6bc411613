#pragma once

#include <QString>

namespace qmk {
class MakerConfig;
} // namespace qmk

namespace vistrel {

// The addresses the search tool works with, as the maker configured them.
struct SiteSettings
{
    QString ttiantaBase;       // no trailing "/"
    QString ttiantaNoticeHost; // ends the Ttianta notice line
    QString shilanBase;        // no trailing "/"
    QString dwbusBase;         // with a trailing "/"
    QString firefoxPage;
    QString ie11Page;

    static SiteSettings fromConfig(const qmk::MakerConfig& config);
};

} // namespace vistrel
