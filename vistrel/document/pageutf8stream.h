#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace vistrel {

// A page's bytes turned into the parser's UTF-8 while they arrive, with exactly the result of
// PageCharset::toUtf8 over the whole page. Once the bytes that decide the charset are in, a page
// in the Chinese code page (the sites' own) is converted piece by piece as more comes; every other
// charset, a page shorter than those bytes, or a Content-Type that changed by the end, is
// converted whole at the end, as before. Not shared between threads: it may move to another
// thread for `finish`.
class PageUtf8Stream final
{
public:
    // `contentType`: the Content-Type header the bytes come with. `expectedBytes`: the page's
    // announced length, if known, to size the buffers once.
    explicit PageUtf8Stream(QByteArray contentType = {}, qsizetype expectedBytes = 0);

    void append(QByteArrayView bytes);
    // The whole page as UTF-8, given the Content-Type the page finally came with.
    QByteArray finish(const QByteArray& contentType);

    // Bytes received so far, and how many of them are converted already.
    qsizetype received() const { return m_body.size(); }
    qsizetype converted() const { return m_converted; }

private:
    QByteArray m_contentType;
    QByteArray m_body;
    QByteArray m_utf8;
    qsizetype m_converted = 0;
    enum class Mode { Undecided, Chinese, Whole } m_mode = Mode::Undecided;
};

} // namespace vistrel
