/*
 * Tests BoundedHtml, which writes a page anew instead of passing it through: only known elements
 * and attributes survive, character references are decoded and then escaped, attribute values are
 * double-quoted, open elements are closed, and stray table parts are dropped or completed. The
 * second test shows the cuts made at the HtmlLimits bounds on nesting depth, table depth, cells,
 * elements, word length and text length. Each test is a table of input page and exact expected
 * output, checked by one loop that names the failing case.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/BoundedHtml.h"

// Lets GoogleTest print a QString in failure messages as its UTF-8 text.
void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace {

// Concatenates part the given number of times; zero or fewer times gives an empty string.
QString Repeated(const QString& part, int times)
{
    QString all;
    for (int i = 0; i < times; ++i)
        all += part;
    return all;
}

TEST(BoundedHtmlTest, WritesAnewWhatItReadsAndNothingElse)
{
    // Cases cover what is dropped whole, such as comments, scripts, frames, style sheets and
    // unlisted void elements, and how ends are inferred: an li or p closes the open one of its
    // kind, a cell without a row gets one, and an end tag inside a cell does not close elements
    // outside it.
    const struct {
        const char* what;
        QString page;
        QString written;
    } cases[] = {
        {"an ordinary page, its open elements ended",
         QStringLiteral("<html><body bgcolor=#fff><p>今日<b>特惠</b><p>二<br><img src=a.gif><a href='x?a>b'>1 < 2</a>"),
         QStringLiteral("<html><body bgcolor=\"#fff\"><p>今日<b>特惠</b></p><p>二<br><img src=\"a.gif\">"
                        "<a href=\"x?a&gt;b\">1 &lt; 2</a></p></body></html>")},
        {"comments, declarations, processing instructions, CDATA and scripts",
         QStringLiteral("<!DOCTYPE html><!-- <p>no</p> -->a<script>if (a<b) x();</script>b<SCRIPT src=x></SCRIPT>c"
                        "<![CDATA[<table>]]>d<?xml <table>?>e<iframe><table></iframe>f"),
         QStringLiteral("abc]]&gt;d?&gt;ef")},
        {"a '<' that starts no tag is text",
         QStringLiteral("< table>< tr>\n<\ttd>x<1 <> </ td>"),
         QStringLiteral("&lt; table&gt;&lt; tr&gt;\n&lt;\ttd&gt;x&lt;1 &lt;&gt; ")},
        {"names as the tag writes them: one that is no name leaves the tag out, a quote starts none",
         QStringLiteral("<TaBlE\n><ta ble><t&#97;ble><\"table\">x</TABLE>"),
         QStringLiteral("<table><ta>&lt;&quot;table&quot;&gt;x</ta></table>")},
        {"writing systems beyond those of GBK text written as U+FFFD, one for each character",
         QStringLiteral("<p>特惠 ¥100 α Ж かカ ㄅ Sale①ก한ب\U0001D11E\U00011083</p>"),
         QStringLiteral("<p>特惠 ¥100 α Ж かカ ㄅ Sale①\uFFFD\uFFFD\uFFFD\U0001D11E\uFFFD</p>")},
        {"references decoded, then escaped", QStringLiteral("&amp;&lt;&#20013;&#x4e2d;&nbsp;&bogus;&#0;&"),
         QStringLiteral("&amp;&lt;中中\u00A0&amp;bogus;\uFFFD&amp;")},
        {"known attributes only, once each, escaped and quoted, spans bounded",
         QStringLiteral("<table><tr><td colspan=1000000 ROWSPAN=\" 3x\" rowspan=9 width=100000 onclick=\"alert(1)\" "
                        "style='color:\"red\"' colspan=2>"),
         QStringLiteral("<table><tr><td colspan=\"16\" rowspan=\"3\" width=\"4096\" style=\"color:&quot;red&quot;\">"
                        "</td></tr></table>")},
        {"quotes that open inside a value", QStringLiteral("<a href=\"x'y\" title='a\"b>c'>t</a>"),
         QStringLiteral("<a href=\"x'y\" title=\"a&quot;b&gt;c\">t</a>")},
        {"self-closing forms", QStringLiteral("<div/>a<br/><img src=p / ><hr//>b</div>"),
         QStringLiteral("<div>a<br><img src=\"p\"><hr>b</div>")},
        {"void elements other than pictures, rules and line breaks",
         QStringLiteral("<input value=x><link href=s.css><meta charset=gbk><col span=1000>a"), QStringLiteral("a")},
        {"table parts outside a table, and a cell without its row",
         QStringLiteral("<td>a</td><tr><td>b<table><td>c</table>"),
         QStringLiteral("ab<table><tr><td>c</td></tr></table>")},
        {"an end tag does not reach out of a cell", QStringLiteral("<div><table><tr><td>a</div>b</td></tr></table>c"),
         QStringLiteral("<div><table><tr><td>ab</td></tr></table>c</div>")},
        {"elements that end their kind", QStringLiteral("<ul><li>a<li>b</ul><p>c<div>d<p>e<h1>f<h2>g"),
         QStringLiteral("<ul><li>a</li><li>b</li></ul><p>c</p><div>d<p>e</p><h1>f</h1><h2>g</h2></div>")},
        {"style sheets left out, styles and lengths bounded",
         QStringLiteral("<style>p{margin:1e6px}</style><p style=\"color:red; line-height:10000; FONT-SIZE: 12pt; "
                        "font-size:100000px; margin-top:100000px; margin:0 4px\"><table width=100000 height=50% "
                        "cellpadding=100000 border=2 bgcolor=nocolour><tr><td width=\"120%\">a"),
         QStringLiteral("<p style=\"color:red; font-size:12pt; margin:0 4px\"></p><table width=\"4096\" height=\"50%\" "
                        "cellpadding=\"32\" border=\"2\"><tr><td width=\"100%\">a</td></tr></table>")},
        {"end tags that close nothing", QStringLiteral("a</div><i>b</p></i>c</b>"), QStringLiteral("a<i>b</i>c")},
        {"a tag that does not end", QStringLiteral("a<b>c<img src=\"x"), QStringLiteral("a<b>c</b>")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoundedHtml(c.page), c.written) << c.what;
}

// Each page goes past one bound, and the kept markup is built from the same HtmlLimits constants,
// so the expectations follow them if they change.
TEST(BoundedHtmlTest, CutsWhatASmallPanelCannotLayOutWithoutDelay)
{
    // Forty nested divs; the kept form has kMaxDepth of them around x, the deeper opens and their
    // ends dropped, with y still after.
    const QString deepDivs = Repeated(QStringLiteral("<div>"), 40) + QStringLiteral("x") +
                             Repeated(QStringLiteral("</div>"), 40) + QStringLiteral("y");
    const QString keptDivs = Repeated(QStringLiteral("<div>"), HtmlLimits::kMaxDepth) + QStringLiteral("x") +
                             Repeated(QStringLiteral("</div>"), HtmlLimits::kMaxDepth) + QStringLiteral("y");
    const QString nestedTables = Repeated(QStringLiteral("<table><tr><td>"), 6);
    // The 6 - kMaxTableDepth deeper levels lose their tables, and each of their row-and-cell pairs
    // becomes one more row of the deepest kept table, written as a closed cell and row followed by
    // a new one.
    const int left = 6 - HtmlLimits::kMaxTableDepth;
    const QString keptTables = Repeated(QStringLiteral("<table><tr><td>"), HtmlLimits::kMaxTableDepth) +
                               Repeated(QStringLiteral("</td></tr><tr><td>"), left) +
                               Repeated(QStringLiteral("</td></tr></table>"), HtmlLimits::kMaxTableDepth);
    // Five hundred one-cell rows; after kMaxCells the next row still opens but gets no cell, so it
    // is written empty before the table closes.
    const QString cells = QStringLiteral("<table>") + Repeated(QStringLiteral("<tr><td>c</td></tr>"), 500);
    const QString keptCells = QStringLiteral("<table>") +
                              Repeated(QStringLiteral("<tr><td>c</td></tr>"), HtmlLimits::kMaxCells) +
                              QStringLiteral("<tr></tr></table>");
    // In the long word case the count runs on through the inline b: 200 v before it leave kMaxWord
    // - 200 inside, the 300 w are cut to kMaxWord, and the p starts a fresh count so its 10 u
    // stay. The long text of 10000 copies of 'ab ' is cut to 20000 characters, 6666 whole copies
    // plus 'ab'.
    const struct {
        const char* what;
        QString page;
        QString kept;
    } cases[] = {
        {"deep nesting", deepDivs, keptDivs},
        {"nested tables", nestedTables, keptTables},
        {"many cells", cells, keptCells},
        {"many elements", Repeated(QStringLiteral("<br>"), 2000), Repeated(QStringLiteral("<br>"), HtmlLimits::kMaxElements)},
        {"a long word, also through inline elements",
         QString(300, QLatin1Char('w')) + QStringLiteral(" ") + QString(200, QLatin1Char('v')) + QStringLiteral("<b>") +
             QString(100, QLatin1Char('v')) + QStringLiteral("</b><p>") + QString(10, QLatin1Char('u')),
         QString(HtmlLimits::kMaxWord, QLatin1Char('w')) + QStringLiteral(" ") + QString(200, QLatin1Char('v')) +
             QStringLiteral("<b>") + QString(HtmlLimits::kMaxWord - 200, QLatin1Char('v')) + QStringLiteral("</b><p>") +
             QString(10, QLatin1Char('u')) + QStringLiteral("</p>")},
        {"a long text", Repeated(QStringLiteral("ab "), 10000), Repeated(QStringLiteral("ab "), 6666) + QStringLiteral("ab")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoundedHtml(c.page), c.kept) << c.what;
}

} // namespace
