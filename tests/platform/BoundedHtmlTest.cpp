#include <gtest/gtest.h>

#include "platform/BoundedHtml.h"

namespace {

QString Repeated(const QString& part, int times)
{
    QString all;
    for (int i = 0; i < times; ++i)
        all += part;
    return all;
}

TEST(BoundedHtmlTest, KeepsWhatASmallPageNeedsAndCutsTheRest)
{
    const QString deepDivs = Repeated(QStringLiteral("<div>"), 40) + QStringLiteral("x") +
                             Repeated(QStringLiteral("</div>"), 40) + QStringLiteral("y");
    const QString keptDivs = Repeated(QStringLiteral("<div>"), HtmlLimits::kMaxDepth) + QStringLiteral("x") +
                             Repeated(QStringLiteral("</div>"), HtmlLimits::kMaxDepth) + QStringLiteral("y");
    const QString nestedTables = Repeated(QStringLiteral("<table><tr><td>"), 6);
    const QString keptTables = Repeated(QStringLiteral("<table><tr><td>"), HtmlLimits::kMaxTableDepth) +
                               Repeated(QStringLiteral("<tr><td>"), 6 - HtmlLimits::kMaxTableDepth);
    const QString cells = QStringLiteral("<table>") + Repeated(QStringLiteral("<tr><td>c</td></tr>"), 500);
    const QString keptCells =
        QStringLiteral("<table>") + Repeated(QStringLiteral("<tr><td>c</td></tr>"), HtmlLimits::kMaxCells) +
        QStringLiteral("<tr>");
    const struct {
        const char* what;
        QString page;
        QString kept;
    } cases[] = {
        {"an ordinary page", QStringLiteral("<html><body bgcolor=\"#fff\"><p>今日<b>特惠</b><p>二<br><img src=a.gif>"
                                            "<a href='x?a>b'>1 < 2</a></body></html>"),
         QStringLiteral("<html><body bgcolor=\"#fff\"><p>今日<b>特惠</b><p>二<br><img src=a.gif>"
                        "<a href='x?a>b'>1 < 2</a></body></html>")},
        {"comments, declarations and scripts", QStringLiteral("<!DOCTYPE html><!-- <p>no</p> -->a<script>if (a<b) x();"
                                                              "</script>b<SCRIPT src=x></SCRIPT>c"),
         QStringLiteral("abc")},
        {"end tags that close nothing", QStringLiteral("a</div><i>b</p></i>c</b>"), QStringLiteral("a<i>b</i>c")},
        {"deep nesting", deepDivs, keptDivs},
        {"nested tables", nestedTables, keptTables},
        {"many cells", cells, keptCells},
        {"many elements", Repeated(QStringLiteral("<br>"), 2000), Repeated(QStringLiteral("<br>"), HtmlLimits::kMaxElements)},
        {"a long word, also through inline elements",
         QString(300, QLatin1Char('w')) + QStringLiteral(" ") + QString(200, QLatin1Char('v')) + QStringLiteral("<b>") +
             QString(100, QLatin1Char('v')) + QStringLiteral("</b><p>") + QString(10, QLatin1Char('u')),
         QString(HtmlLimits::kMaxWord, QLatin1Char('w')) + QStringLiteral(" ") + QString(200, QLatin1Char('v')) +
             QStringLiteral("<b>") + QString(HtmlLimits::kMaxWord - 200, QLatin1Char('v')) + QStringLiteral("</b><p>") +
             QString(10, QLatin1Char('u'))},
        {"a long text", Repeated(QStringLiteral("ab "), 10000), Repeated(QStringLiteral("ab "), 6666) + QStringLiteral("ab")},
        {"a tag that does not end", QStringLiteral("a<b>c<img src=\"x"), QStringLiteral("a<b>c")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoundedHtml(c.page), c.kept) << c.what;
}

} // namespace
