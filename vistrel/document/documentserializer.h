#pragma once

#include "vistrel/document/documentparts.h"

#include <QByteArray>
#include <QString>

namespace vistrel {

// Writes the markup of a page's root element the way the Internet Explorer engine writes its
// "outerHTML": the site patterns were written against that form, so every page goes through an
// HTML5 parse (gumbo) and this writer before it is matched.
//
// The form:
// - element names in upper case ("<A", "</TD>"), attribute names as that engine spells them
//   ("longDesc", "cellPadding", "vAlign"), in source order;
// - a value without quotes when it is made only of letters, digits, "_" and "-", otherwise in
//   double quotes with "&" written "&amp;", a double quote "&quot;" and a no-break space "&nbsp;";
// - a style value rewritten as that engine keeps it ("FONT-SIZE: 18px; COLOR: red");
// - text with "&", "<", ">" and the no-break space as entities, every line break as CRLF;
// - whitespace between elements: a run that holds a line break becomes one CRLF before the next
//   tag and is dropped before an end tag; a run without a line break stays as it is.
class DocumentSerializer final
{
public:
    // The document text of an HTML page given as Unicode text. Never empty for a parsed page:
    // an empty input still yields the engine's skeleton "<HTML><HEAD></HEAD><BODY></BODY></HTML>".
    static QString serialize(const QString& html);
    // Same for UTF-8 bytes (the parser's own input form; saves one conversion). A large page's
    // text is written in up to `maxParts` parts at the same time (1: in one piece on this thread),
    // each a run of the rows of its widest element; the text is the same either way.
    static QString serializeUtf8(const QByteArray& utf8Html, int maxParts = DocumentParts::MaxParts);
};

} // namespace vistrel
