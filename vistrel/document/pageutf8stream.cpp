#include "vistrel/document/pageutf8stream.h"

#include "vistrel/document/pagecharset.h"

namespace vistrel {

namespace {
// A piece at least this large is left for `finish`, which converts it in parts at the same time
// on the worker thread: converting it where it arrives (the window's thread) would only move the
// work, as the rest of the page is then already there.
constexpr qsizetype LargestPieceConvertedOnArrival = 256 * 1024;
constexpr qsizetype LargestReserved = qsizetype(64) << 20;
} // namespace

PageUtf8Stream::PageUtf8Stream(QByteArray contentType, qsizetype expectedBytes)
    : m_contentType(std::move(contentType))
{
    // An announced length is the server's word only: a larger one is not reserved ahead.
    if (expectedBytes > 0 && expectedBytes <= LargestReserved) {
        m_body.reserve(expectedBytes);
        m_utf8.reserve(expectedBytes + expectedBytes / 2);
    }
}

void PageUtf8Stream::append(QByteArrayView bytes)
{
    m_body.append(bytes);
    if (m_mode == Mode::Undecided && m_body.size() >= PageCharset::DetectedFrom) {
        const QByteArray charset =
            PageCharset::detect(m_body.first(PageCharset::DetectedFrom), m_contentType);
        m_mode = PageCharset::isChinese(charset) ? Mode::Chinese : Mode::Whole;
    }
    if (m_mode != Mode::Chinese || m_body.size() - m_converted >= LargestPieceConvertedOnArrival)
        return;
    const QByteArrayView pending = QByteArrayView(m_body).sliced(m_converted);
    const qsizetype cut = PageCharset::chineseCut(pending);
    PageCharset::appendChineseAsUtf8(m_utf8, pending.first(cut));
    m_converted += cut;
}

QByteArray PageUtf8Stream::finish(const QByteArray& contentType)
{
    if (m_mode != Mode::Chinese || contentType != m_contentType)
        return PageCharset::toUtf8(m_body, contentType);
    PageCharset::appendChineseAsUtf8(m_utf8, QByteArrayView(m_body).sliced(m_converted));
    m_converted = m_body.size();
    return m_utf8;
}

} // namespace vistrel
