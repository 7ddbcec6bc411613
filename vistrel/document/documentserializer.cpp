#include "vistrel/document/documentserializer.h"

#include "vistrel/document/documentparts.h"
#include "vistrel/document/parsememory.h"

#include <QChar>
#include <gumbo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vistrel {

namespace {

// Attribute names that the engine writes in mixed case; every other name stays lower case.
std::string_view ieAttributeName(std::string_view name)
{
    struct Pair
    {
        std::string_view lower;
        std::string_view ie;
    };
    static constexpr Pair names[] = {
        {"accesskey", "accessKey"},
        {"alink", "aLink"},
        {"allowtransparency", "allowTransparency"},
        {"bgcolor", "bgColor"},
        {"bordercolor", "borderColor"},
        {"bordercolordark", "borderColorDark"},
        {"bordercolorlight", "borderColorLight"},
        {"bottommargin", "bottomMargin"},
        {"cellpadding", "cellPadding"},
        {"cellspacing", "cellSpacing"},
        {"codebase", "codeBase"},
        {"codetype", "codeType"},
        {"colspan", "colSpan"},
        {"datetime", "dateTime"},
        {"frameborder", "frameBorder"},
        {"hidefocus", "hideFocus"},
        {"ismap", "isMap"},
        {"leftmargin", "leftMargin"},
        {"longdesc", "longDesc"},
        {"marginheight", "marginHeight"},
        {"marginwidth", "marginWidth"},
        {"maxlength", "maxLength"},
        {"nohref", "noHref"},
        {"noresize", "noResize"},
        {"noshade", "noShade"},
        {"nowrap", "noWrap"},
        {"readonly", "readOnly"},
        {"rightmargin", "rightMargin"},
        {"rowspan", "rowSpan"},
        {"tabindex", "tabIndex"},
        {"topmargin", "topMargin"},
        {"usemap", "useMap"},
        {"valign", "vAlign"},
        {"valuetype", "valueType"},
        {"vlink", "vLink"},
    };
    // Most names of a page (href, src, title, class, style...) are not in the table: a name is
    // looked up only when a table name has its length and first letter.
    static constexpr size_t Longest = 17;
    static constexpr auto firstLetters = [] {
        std::array<std::uint32_t, Longest + 1> letters{};
        for (const Pair& p : names)
            letters[p.lower.size()] |= std::uint32_t(1) << (p.lower.front() - 'a');
        return letters;
    }();
    if (name.empty() || name.size() > Longest || name.front() < 'a' || name.front() > 'z' ||
        !(firstLetters[name.size()] >> (name.front() - 'a') & 1))
        return name;
    // The table is sorted by its lower-case names.
    const auto found = std::lower_bound(std::begin(names), std::end(names), name,
                                        [](const Pair& p, std::string_view n) { return p.lower < n; });
    return found != std::end(names) && found->lower == name ? found->ie : name;
}

bool isVoid(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_BASEFONT:
    case GUMBO_TAG_BGSOUND:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_FRAME:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_IMAGE:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_ISINDEX:
    case GUMBO_TAG_KEYGEN:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_WBR:
        return true;
    default:
        return false;
    }
}

// Elements whose text the parser keeps raw; the engine writes it back unescaped.
bool isRawText(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_PLAINTEXT:
        return true;
    default:
        return false;
    }
}

void appendUpper(std::string& out, std::string_view text)
{
    for (char c : text)
        out += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

std::string_view trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

constexpr std::string_view Nbsp = "\xC2\xA0";

// Text content: entities for "&", "<", ">" and the no-break space; line breaks as CRLF (the
// parser has already turned every CR and CRLF of the source into LF). Plain runs are copied whole.
void appendText(std::string& out, std::string_view text)
{
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char* entity = nullptr;
        size_t width = 1;
        switch (c) {
        case '&':
            entity = "&amp;";
            break;
        case '<':
            entity = "&lt;";
            break;
        case '>':
            entity = "&gt;";
            break;
        case '\n':
            entity = "\r\n";
            break;
        case '\xC2':
            if (i + 1 < text.size() && text[i + 1] == '\xA0') {
                entity = "&nbsp;";
                width = 2;
            }
            break;
        default:
            break;
        }
        if (!entity)
            continue;
        out.append(text.data() + run, i - run);
        out += entity;
        i += width - 1;
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
}

void appendRaw(std::string& out, std::string_view text)
{
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n')
            continue;
        out.append(text.data() + run, i - run);
        out += "\r\n";
        run = i + 1;
    }
    out.append(text.data() + run, text.size() - run);
}

// Letters include every Unicode letter: a Chinese title without a blank is written unquoted too.
bool isBareValue(std::string_view value)
{
    if (value.empty())
        return false;
    for (size_t i = 0; i < value.size();) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c < 0x80) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            c == '_' || c == '-';
            if (!ok)
                return false;
            ++i;
            continue;
        }
        // One UTF-8 sequence (the parser hands over valid UTF-8 only).
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        char32_t cp = c & (length == 4 ? 0x07 : length == 3 ? 0x0F : 0x1F);
        for (int k = 1; k < length && i + size_t(k) < value.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(value[i + size_t(k)]) & 0x3F);
        if (!QChar::isLetterOrNumber(cp))
            return false;
        i += size_t(length);
    }
    return true;
}

// The engine keeps a style as declarations with upper-case property names, "; " between them and
// no trailing semicolon.
std::string ieStyle(std::string_view style)
{
    std::string out;
    while (!style.empty()) {
        const size_t semi = style.find(';');
        std::string_view decl = trimmed(style.substr(0, semi));
        style = semi == std::string_view::npos ? std::string_view() : style.substr(semi + 1);
        if (decl.empty())
            continue;
        if (!out.empty())
            out += "; ";
        const size_t colon = decl.find(':');
        if (colon == std::string_view::npos) {
            out += decl;
            continue;
        }
        appendUpper(out, trimmed(decl.substr(0, colon)));
        out += ": ";
        out += trimmed(decl.substr(colon + 1));
    }
    return out;
}

void appendAttributeValue(std::string& out, std::string_view value)
{
    if (isBareValue(value)) {
        out += value;
        return;
    }
    out += '"';
    size_t run = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const char* entity = nullptr;
        size_t width = 1;
        if (c == '&') {
            entity = "&amp;";
        } else if (c == '"') {
            entity = "&quot;";
        } else if (c == '\xC2' && i + 1 < value.size() && value[i + 1] == '\xA0') {
            entity = "&nbsp;";
            width = 2;
        }
        if (!entity)
            continue;
        out.append(value.data() + run, i - run);
        out += entity;
        i += width - 1;
        run = i + 1;
    }
    out.append(value.data() + run, value.size() - run);
    out += '"';
}

// Walks the tree with a stack of its own rather than by recursion: a page may nest elements
// tens of thousands deep (the parser accepts that), which would overflow the thread's stack.
class Writer
{
public:
    // Writes the children of `wide` (a node of the tree being written) in place of the writer
    // that meets it; given the writer's text so far, it appends the children's text to it.
    using WideChildren = std::function<void(const GumboNode* wide, std::string& out)>;

    explicit Writer(std::string& out) : m_out(out) {}

    void document(const GumboNode* root, const GumboNode* wide = nullptr,
                  const WideChildren& wideChildren = {})
    {
        m_wide = wide;
        m_wideChildren = &wideChildren;
        open(root);
        drain();
    }

    // The children [from, to) of `parent`, as the whole document's writer writes them there: a
    // child's text depends on nothing but the child, its parent and whether siblings follow it.
    void children(const GumboNode* parent, unsigned from, unsigned to)
    {
        const GumboVector& children = parent->v.element.children;
        const bool raw = isRawText(parent->v.element.tag);
        for (unsigned i = from; i < to; ++i) {
            child(static_cast<const GumboNode*>(children.data[i]), raw, i + 1 < children.length);
            drain();
        }
    }

private:
    void drain()
    {
        while (!m_open.empty()) {
            Open& top = m_open.back();
            const GumboVector& children = top.node->v.element.children;
            if (top.node == m_wide && top.next == 0) {
                (*m_wideChildren)(m_wide, m_out);
                top.next = children.length;
            }
            if (top.next == children.length) {
                m_out += "</";
                m_out += top.known.empty() ? std::string_view(top.unknown) : top.known;
                m_out += '>';
                m_open.pop_back();
                continue;
            }
            const unsigned i = top.next++;
            const bool raw = top.raw;
            // `top` is not used past this point: opening a child may move the stack.
            child(static_cast<const GumboNode*>(children.data[i]), raw, i + 1 < children.length);
        }
    }

    // An element whose start tag is written and whose children are being written.
    struct Open
    {
        const GumboNode* node;
        // The upper-case name of a tag the parser knows, or else of the tag as the page wrote it.
        std::string_view known;
        std::string unknown;
        unsigned next;
        bool raw;
    };

    // Writes the start tag; an element that has an end tag is put on the stack for its children.
    void open(const GumboNode* node)
    {
        const GumboElement& el = node->v.element;
        const std::string_view known = knownTagName(el.tag);
        std::string unknown = known.empty() ? unknownTagName(el) : std::string();
        m_out += '<';
        m_out += known.empty() ? std::string_view(unknown) : known;
        for (unsigned i = 0; i < el.attributes.length; ++i) {
            const auto* attr = static_cast<const GumboAttribute*>(el.attributes.data[i]);
            m_out += ' ';
            const std::string_view attrName = ieAttributeName(attr->name);
            m_out += attrName;
            // A name written without "=" in the source keeps that form ("noWrap", "checked").
            // (The parser then points the value's source text at the name itself.)
            if (attr->value[0] == '\0' &&
                (attr->original_value.length == 0 || attr->original_value.data == attr->original_name.data))
                continue;
            m_out += '=';
            if (attrName == "style")
                appendAttributeValue(m_out, ieStyle(attr->value));
            else
                appendAttributeValue(m_out, attr->value);
        }
        m_out += '>';
        if (isVoid(el.tag))
            return;
        m_open.push_back({node, known, std::move(unknown), 0, isRawText(el.tag)});
    }

    // Upper-case names of the parser's tags, made once; empty for a tag it does not know.
    static std::string_view knownTagName(GumboTag tag)
    {
        static const std::vector<std::string> names = [] {
            std::vector<std::string> upper(size_t(GUMBO_TAG_UNKNOWN) + 1);
            for (int t = 0; t < int(GUMBO_TAG_UNKNOWN); ++t)
                appendUpper(upper[size_t(t)], gumbo_normalized_tagname(GumboTag(t)));
            return upper;
        }();
        return size_t(tag) < names.size() ? std::string_view(names[size_t(tag)]) : std::string_view();
    }

    static std::string unknownTagName(const GumboElement& el)
    {
        GumboStringPiece piece = el.original_tag;
        gumbo_tag_from_original_text(&piece);
        std::string name;
        appendUpper(name, std::string_view(piece.data, piece.length));
        return name;
    }

    // One child of an element whose text is raw or not; `more` tells whether siblings follow.
    void child(const GumboNode* node, bool raw, bool more)
    {
        switch (node->type) {
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
            open(node);
            break;
        case GUMBO_NODE_TEXT:
            if (raw)
                appendRaw(m_out, node->v.text.text);
            else
                appendText(m_out, node->v.text.text);
            break;
        case GUMBO_NODE_CDATA:
            appendRaw(m_out, node->v.text.text);
            break;
        case GUMBO_NODE_COMMENT:
            m_out += "<!--";
            appendRaw(m_out, node->v.text.text);
            m_out += "-->";
            break;
        case GUMBO_NODE_WHITESPACE: {
            const std::string_view text = node->v.text.text;
            if (raw) {
                appendRaw(m_out, text);
            } else if (text.find('\n') == std::string_view::npos) {
                m_out += text;
            } else if (more) {
                // A run with a line break ends in one CRLF before the next node; before the
                // parent's end tag the engine writes nothing.
                m_out += "\r\n";
            }
            break;
        }
        case GUMBO_NODE_DOCUMENT:
            break;
        }
    }

    std::string& m_out;
    std::vector<Open> m_open;
    const GumboNode* m_wide = nullptr;
    const WideChildren* m_wideChildren = nullptr;
};

// The element with the most children near the top of the tree, looked for among its first few
// thousand elements (breadth first, so a page nested thousands deep costs no more), or null when
// none has enough children to be worth writing in parts. A listing's rows are such children.
const GumboNode* widestElement(const GumboNode* root, unsigned minimumChildren)
{
    constexpr size_t Looked = 4096;
    std::vector<const GumboNode*> queue{root};
    const GumboNode* widest = nullptr;
    for (size_t i = 0; i < queue.size() && i < Looked; ++i) {
        const GumboVector& children = queue[i]->v.element.children;
        if (children.length >= minimumChildren &&
            (!widest || children.length > widest->v.element.children.length))
            widest = queue[i];
        for (unsigned k = 0; k < children.length && queue.size() < Looked; ++k) {
            const auto* c = static_cast<const GumboNode*>(children.data[k]);
            if (c->type == GUMBO_NODE_ELEMENT || c->type == GUMBO_NODE_TEMPLATE)
                queue.push_back(c);
        }
    }
    return widest;
}

// A page smaller than this many bytes per part is written in one piece.
constexpr qsizetype MinimumPartBytes = 128 * 1024;
// Fewer children than this are not worth cutting in parts.
constexpr unsigned MinimumWideChildren = 64;

// The children of `wide` in `parts` runs of neighbours, each written by a writer of its own at the
// same time: the first straight after `out`, the others into texts that are then appended in order.
void writeInParts(ParseScratch& scratch, const GumboNode* wide, int parts, std::string& out)
{
    const unsigned count = wide->v.element.children.length;
    if (scratch.parts.size() < size_t(parts - 1))
        scratch.parts.resize(size_t(parts - 1));
    const auto from = [&](int part) { return unsigned(quint64(count) * unsigned(part) / unsigned(parts)); };
    DocumentParts::run(parts, [&](int part) {
        if (part == 0) {
            Writer(out).children(wide, from(0), from(1));
            return;
        }
        // Written through a string of this thread's own and put in its place at the end: the
        // strings of neighbouring parts share cache lines, and writing through them from several
        // threads at once would make those lines go back and forth between the cores.
        std::string text = std::move(scratch.parts[size_t(part - 1)]);
        text.clear();
        text.reserve(out.capacity() / size_t(parts));
        Writer(text).children(wide, from(part), from(part + 1));
        scratch.parts[size_t(part - 1)] = std::move(text);
    });
    for (int part = 1; part < parts; ++part) {
        std::string& text = scratch.parts[size_t(part - 1)];
        out += text;
        if (text.capacity() > KeptTextBuffer)
            std::string().swap(text);
    }
}

} // namespace

QString DocumentSerializer::serializeUtf8(const QByteArray& utf8Html, int maxParts)
{
    std::unique_ptr<ParseScratch> scratch = scratchShelf().take();
    ParseArena& arena = scratch->arena;
    GumboOptions options = kGumboDefaultOptions;
    // Pages of any size: the parser's own error list is not needed and costs time.
    options.max_errors = 0;
    options.allocator = &ParseArena::allocate;
    options.deallocator = &ParseArena::release;
    options.userdata = &arena;
    GumboOutput* output = gumbo_parse_with_options(&options, utf8Html.constData(), size_t(utf8Html.size()));
    std::string& out = scratch->out;
    out.clear();
    out.reserve(size_t(utf8Html.size()) + size_t(utf8Html.size()) / 8 + 64);
    if (output && output->root && output->root->type == GUMBO_NODE_ELEMENT) {
        const int parts = std::min(maxParts, DocumentParts::count(utf8Html.size(), MinimumPartBytes));
        const GumboNode* wide = parts > 1 ? widestElement(output->root, MinimumWideChildren) : nullptr;
        Writer(out).document(output->root, wide, [&](const GumboNode* node, std::string& before) {
            writeInParts(*scratch, node, parts, before);
        });
    }
    // Every node lives in the arena: dropping the arena's contents frees the whole tree.
    arena.reset();
    QString text = QString::fromUtf8(out.data(), qsizetype(out.size()));
    if (out.capacity() > KeptTextBuffer)
        std::string().swap(out);
    scratchShelf().give(std::move(scratch));
    return text;
}

QString DocumentSerializer::serialize(const QString& html)
{
    return serializeUtf8(html.toUtf8());
}

} // namespace vistrel
