#pragma once

#include <QString>

namespace vistrel {

// Turns a piece of document text into the characters a user reads.
class MarkupText final
{
public:
    // Replaces character references by their characters in one left-to-right pass: the named
    // ones the document text writes ("&amp;", "&lt;", "&gt;", "&quot;", "&nbsp;") and "&apos;",
    // and numeric ones ("&#38;", "&#x26;"). A reference is only taken with its closing ";"; an
    // unknown name, a malformed or out-of-range number stays as written. "&amp;lt;" gives "&lt;".
    static QString decodeEntities(const QString& text);
};

} // namespace vistrel
