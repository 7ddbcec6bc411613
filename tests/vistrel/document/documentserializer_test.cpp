/*
 * HTML goes through DocumentSerializer and the text that comes out is compared exactly, down to
 * letter case, quotes and CRLFs. A table of small pages fixes the rules of the written form, and
 * most of its rows give only the inside of the body, which body() wraps in the page skeleton.
 * Separate tests cover what a row cannot show: a frameset, a root with attributes, very deep
 * nesting, threads that end, and a large page written in several parts. The threaded tests wait
 * for a worker to finish before they read its text.
 */
#include "vistrel/document/documentserializer.h"

#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

using namespace vistrel;

namespace {

// One row of the table. Without `part`, `expected` is only the inside of the body, and the test
// adds the skeleton around it.
struct Case
{
    const char* name;
    const char* html;
    const char* expected; // the whole document text, or a part of it when `part` is set
    bool part = false;
};

// googletest finds this by argument lookup and uses it to print a parameter. Without it a Case
// would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// The skeleton the serializer writes around body content even when the source has no such tags. It
// fits only pages with an empty head and no attributes on the outer elements.
QString body(const QString& inner)
{
    return QStringLiteral("<HTML><HEAD></HEAD><BODY>") + inner + QStringLiteral("</BODY></HTML>");
}

class SerializerCases : public ::testing::TestWithParam<Case>
{
};

TEST_P(SerializerCases, WritesTheEngineForm)
{
    const Case& c = GetParam();
    const QString text = DocumentSerializer::serialize(QString::fromUtf8(c.html));
    const QString expected = QString::fromUtf8(c.expected);
    // A part is searched for as it stands, without body(). This suits rows where only one piece
    // matters, or where the content is not in the body at all, such as the script that the parser
    // moves into the head.
    if (c.part)
        EXPECT_TRUE(text.contains(expected)) << text.toStdString() << "\nlacks\n" << expected.toStdString();
    else
        EXPECT_EQ(text.toStdString(), body(expected).toStdString()) << c.name;
}

// In the row about entities in text, the literal is split after \xA0 because a hex escape takes in
// every hex digit that follows, and the next letter is an f. The names become test names below, so
// they must stay different once punctuation and blanks are removed.
const Case cases[] = {
    {"empty page gives the skeleton", "", ""},
    {"upper-case element names", "<div><span>x</span></div>", "<DIV><SPAN>x</SPAN></DIV>"},
    {"bare value of letters digits _ -", "<a target=\"_blank\" class='td_line' name=a-1>x</a>",
     "<A target=_blank class=td_line name=a-1>x</A>"},
    {"quoted value with a blank or a percent",
     "<table><tr><td class=\"td_line txtgray\" width=\"100%\" align=center>x</td></tr></table>",
     "<TD class=\"td_line txtgray\" width=\"100%\" align=center>x</TD>", true},
    {"every URL is quoted", "<a href=/u/1>x</a>", "<A href=\"/u/1\">x</A>"},
    {"ampersand in a value becomes the entity", "<a href=\"forum.php?mod=viewthread&tid=5&amp;page=1\">t</a>",
     "<A href=\"forum.php?mod=viewthread&amp;tid=5&amp;page=1\">t</A>"},
    {"Chinese letters need no quotes", "<img alt=\"麦林炮手\" title=\"麦林炮手 龙骑士\" name=\"【新】\">",
     "<IMG alt=麦林炮手 title=\"麦林炮手 龙骑士\" name=\"【新】\">"},
    {"quote inside a value", "<img alt='say \"hi\"'>", "<IMG alt=\"say &quot;hi&quot;\">"},
    {"empty value keeps its quotes", "<img alt=\"\" src=a.png>", "<IMG alt=\"\" src=\"a.png\">"},
    {"name without a value", "<table><tr><td nowrap>x</td></tr></table>", "<TD noWrap>x</TD>", true},
    {"attribute names as the engine spells them",
     "<img longdesc=\"http://x/1.html\"><table cellpadding=0 cellspacing=0><tr><td valign=top colspan=2 "
     "bgcolor=red>x</td></tr></table>",
     "<IMG longDesc=\"http://x/1.html\"><TABLE cellPadding=0 cellSpacing=0><TBODY><TR><TD vAlign=top "
     "colSpan=2 "
     "bgColor=red>x</TD></TR></TBODY></TABLE>"},
    {"first and last mixed-case names, and names next to them that stay as written",
     "<a accesskey=k vlink=b accept=c vspace=d zindex=e>x</a>",
     "<A accessKey=k vLink=b accept=c vspace=d zindex=e>x</A>", true},
    {"a tag the parser does not know is written upper case", "<my-tag data-x=1>x</my-tag>",
     "<MY-TAG data-x=1>x</MY-TAG>", true},
    {"style as the engine keeps it", "<span style=\"font-size:18px;\">x</span>",
     "<SPAN style=\"FONT-SIZE: 18px\">x</SPAN>"},
    {"style with two declarations", "<p style=\"color: red ;font-weight:bold\">x</p>",
     "<P style=\"COLOR: red; FONT-WEIGHT: bold\">x</P>"},
    {"entities in text",
     "<p>a &amp; b &lt;c&gt; d&nbsp;e\xC2\xA0"
     "f</p>",
     "<P>a &amp; b &lt;c&gt; d&nbsp;e&nbsp;f</P>"},
    {"Chinese text stays as it is", "<p>麦林炮手 &#x4E2D;</p>", "<P>麦林炮手 中</P>"},
    {"line breaks in text become CRLF", "<p>a\nb\r\nc\rd</p>", "<P>a\r\nb\r\nc\r\nd</P>"},
    {"void elements have no end tag", "<p>a<br>b</p><hr><input type=text>",
     "<P>a<BR>b</P><HR><INPUT type=text>"},
    {"table gets its implied tbody", "<table><tr><td>1</td></tr></table>",
     "<TABLE><TBODY><TR><TD>1</TD></TR></TBODY></TABLE>"},
    {"cells on separate lines get one CRLF between them",
     "<table><tr>\n  <td>a</td>\n  <td>b</td></tr>\n</table>",
     "<TABLE><TBODY><TR>\r\n<TD>a</TD>\r\n<TD>b</TD></TR></TBODY></TABLE>"},
    {"a blank without a line break stays", "<table><tr><td>&nbsp; <a href=\"/x\">n</a> </td></tr></table>",
     "<TD>&nbsp; <A href=\"/x\">n</A> </TD>", true},
    {"a line break before an end tag is dropped", "<div>\n<span>x</span>\n</div>",
     "<DIV>\r\n<SPAN>x</SPAN></DIV>"},
    {"script text is written raw", "<script>if (a < b && c) x();</script>",
     "<SCRIPT>if (a < b && c) x();</SCRIPT>", true},
    {"comments are kept", "<p><!-- note --></p>", "<P><!-- note --></P>"},
    {"unknown elements keep their name in upper case", "<wbr2 x=1>t</wbr2>", "<WBR2 x=1>t</WBR2>"},
};

// googletest accepts only letters, digits and underscores in these names and needs each to be
// unique, so the readable row names are turned into joined words.
INSTANTIATE_TEST_SUITE_P(Table, SerializerCases, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // "void elements have no end tag" -> "VoidElementsHaveNoEndTag"
                             std::string id;
                             bool upper = true;
                             for (const char* p = info.param.name; *p; ++p) {
                                 // The cast matters because isalnum() is undefined for negative
                                 // values, which a plain char can hold.
                                 if (std::isalnum(static_cast<unsigned char>(*p))) {
                                     id += upper ? char(std::toupper(static_cast<unsigned char>(*p))) : *p;
                                     upper = false;
                                 } else {
                                     // Any run of other characters only marks the next letter for
                                     // upper case: "upper-case element names" becomes
                                     // "UpperCaseElementNames", and a trailing "_ -" disappears.
                                     upper = true;
                                 }
                             }
                             return id;
                         });

// A frameset takes the place of the body, so the whole text is spelled out here instead of using
// body(). The source leaves src=right.html unquoted; the output must quote it, while name=left
// stays bare.
TEST(DocumentSerializer, FramesetPageKeepsItsFrames)
{
    const QString text = DocumentSerializer::serialize(
        QStringLiteral("<html><head><title>t</title></head><frameset cols=\"20%,*\"><frame src=\"left.html\" "
                       "name=left><frame src=right.html></frameset></html>"));
    EXPECT_EQ(text.toStdString(),
              QStringLiteral("<HTML><HEAD><TITLE>t</TITLE></HEAD><FRAMESET cols=\"20%,*\"><FRAME "
                             "src=\"left.html\" name=left><FRAME src=\"right.html\"></FRAMESET></HTML>")
                  .toStdString());
}

// A page may nest elements far deeper than any real listing; the writer's stack use must not grow
// with the depth. Run on a thread with a small stack so that a recursive walk overflows at a depth
// the parser still handles quickly.
TEST(DocumentSerializer, DeeplyNestedPageOnASmallStack)
{
    // 256 KiB spread over 20000 levels leaves about 13 bytes per level, less than any recursive
    // call needs.
    constexpr int Depth = 20000;
    QString text;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        // The divs are never closed in the source. The parser closes them at the end of input, so
        // the output must have all 20000 end tags.
        text = DocumentSerializer::serialize(QStringLiteral("<body>") +
                                             QStringLiteral("<div>").repeated(Depth) + QStringLiteral("x"));
    }));
    // The stack size takes effect only when set before start().
    thread->setStackSize(256 * 1024);
    thread->start();
    // The worker writes `text` through a reference, so it may be read only after this wait has
    // succeeded.
    ASSERT_TRUE(thread->wait(QDeadlineTimer(120000)));
    EXPECT_EQ(text, body(QStringLiteral("<DIV>").repeated(Depth) + QStringLiteral("x") +
                         QStringLiteral("</DIV>").repeated(Depth)));
}

// The writer keeps its buffers per thread; worker threads come and go (a thread pool ends idle
// ones), and each one's buffers must be given back exactly once when it ends, while other threads
// go on writing pages.
TEST(DocumentSerializer, BuffersOfThreadsThatEndAreFreedCleanly)
{
    const QString page =
        QStringLiteral("<body>") + QStringLiteral("<p class=a>text &amp; more</p>").repeated(2000);
    const QString expected = body(QStringLiteral("<P class=a>text &amp; more</P>").repeated(2000));
    for (int round = 0; round < 12; ++round) {
        QString texts[2];
        std::unique_ptr<QThread> threads[2];
        for (int i = 0; i < 2; ++i) {
            // i is captured by value because the loop changes it while the thread may still be
            // starting; texts and page are captured by reference and outlive the thread.
            threads[i].reset(QThread::create([&, i] { texts[i] = DocumentSerializer::serialize(page); }));
            threads[i]->start();
        }
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(threads[i]->wait(QDeadlineTimer(60000)));
            // The finished thread object is destroyed within the round, so the next round starts
            // with new threads, 24 in all.
            threads[i].reset();
            ASSERT_EQ(texts[i], expected) << "round " << round;
        }
        // The main thread's buffers live on across the rounds.
        ASSERT_EQ(DocumentSerializer::serialize(page), expected) << "round " << round;
    }
}

// The doctype is not written, nor are the line breaks before the head, before end tags and after
// the body. The one between </head> and <body> stays, as a CRLF.
TEST(DocumentSerializer, HeadAndAttributesOfTheRoot)
{
    const QString text = DocumentSerializer::serialize(
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"gbk\">\n"
                       "<title>a &amp; b</title>\n</head>\n<body>\n<p>x</p>\n</body>\n</html>\n"));
    EXPECT_EQ(
        text.toStdString(),
        QStringLiteral("<HTML lang=zh-CN><HEAD>\r\n<META charset=gbk>\r\n<TITLE>a &amp; b</TITLE></HEAD>"
                       "\r\n<BODY>\r\n<P>x</P></BODY></HTML>")
            .toStdString());
}

// A large listing is written by several threads, each taking a run of the rows of its widest
// element; the text must be the one a single writer makes, whatever falls at the cuts: rows of
// every size, text and whitespace between rows, a row nested thousands deep, whitespace with a
// line break as the last child (written only where siblings follow), raw text and comments.
TEST(DocumentSerializer, LargeListingWrittenInPartsIsTheSameText)
{
    QByteArray page =
        "<!DOCTYPE html>\r\n<html><head><title>a</title><script>if (a < b) x();\n</script></head>\r\n"
        "<body>\r\n<table><tbody>\r\n";
    // Rows are added until the source reaches 3 MiB, and their shape follows from i. Row 7, for
    // example, gets 7 % 5 = 2 extra cells, 7 copies of the text, no comment, and loose text after
    // its end tag because 7 % 3 is 1.
    for (int i = 0; page.size() < 3 * 1024 * 1024; ++i) {
        page += "<tr><td class=\"t\" title=\"麦林炮手 " + QByteArray::number(i) + "\">&amp;&nbsp;x</td>";
        page += QByteArray("<td>").repeated(i % 5) + QByteArray("第款").repeated(i % 300) + "</td>";
        if (i % 11 == 0)
            page += "<!-- c" + QByteArray::number(i) + " -->\n";
        // One row alone nests 5000 elements, so the parts are very uneven in depth.
        if (i == 1000)
            page += QByteArray("<div>").repeated(5000) + "deep" + QByteArray("</div>").repeated(5000);
        page += i % 3 == 0 ? "</tr>\r\n" : i % 3 == 1 ? "</tr> text between <b>rows</b>" : "</tr>";
    }
    page += "\r\n</tbody></table>\r\n<ul>\r\n<li>after</li>\r\n</ul>\r\n</body></html>\r\n";

    // With one part the text is made by a single writer; it is the reference for every other
    // count.
    const QString plain = DocumentSerializer::serializeUtf8(page, 1);
    // Makes sure the page really has thousands of rows to share out, so that the comparisons below
    // mean something.
    ASSERT_GT(plain.count(QStringLiteral("<TR>")), 3000);
    // The == inside EXPECT_TRUE keeps a failure from printing megabytes of text; the number of
    // parts is enough to repeat it.
    for (int parts = 2; parts <= DocumentParts::MaxParts; ++parts)
        EXPECT_TRUE(DocumentSerializer::serializeUtf8(page, parts) == plain) << parts << " parts";
}

} // namespace
