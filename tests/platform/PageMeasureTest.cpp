/*
 * Tests PageMeasure::Of(...).FitsPanel() on QTextDocuments built straight from markup with
 * setHtml, so the measure alone must refuse what the panel cannot lay out quickly. Two ordinary
 * adverts must fit; pages with deep table nesting, a huge column span, margins that add up, a
 * proportional line height, a huge font or padding, too many blocks, or many writing systems
 * across many sizes, families, faces or weights must not. Repeated, Styled and Numbered build the
 * large pages from small parts.
 */
#include <gtest/gtest.h>

#include <QTextDocument>

#include "HostileMarkup.h"
#include "platform/PageMeasure.h"

namespace {

// Concatenates part the given number of times, giving an empty string for zero.
QString Repeated(const QString& part, int times)
{
    QString all;
    for (int i = 0; i < times; ++i)
        all += part;
    return all;
}

// The text in each of the styles, a paragraph each.
QString Styled(const QString& text, const QStringList& styles)
{
    QString page;
    for (const QString& style : styles)
        page += QStringLiteral("<p style=\"%1\">%2</p>").arg(style, text);
    return page;
}

// Fills the %1 in pattern with each number from from to to inclusive, e.g. 8 to 71 gives 64
// entries, font-size:8px through font-size:71px.
QStringList Numbered(const QString& pattern, int from, int to)
{
    QStringList all;
    for (int i = from; i <= to; ++i)
        all << pattern.arg(i);
    return all;
}

// The measure holds whatever markup the document was built from, the panel's filter aside.
TEST(PageMeasureTest, APanelLaysOutOnlyWhatItsMeasureFits)
{
    // The writing-system cases take slices of HostileMarkup::Letters(), e.g. mid(30, 22) is up to
    // 22 entries from index 30, and repeat them under many font settings; the many blocks case
    // uses kMaxBlocks + 1 paragraphs, one past the bound.
    const struct {
        const char* what;
        QString html;
        bool fits;
    } cases[] = {
        {"an advert: tables a few deep around a picture, a link, text",
         QStringLiteral("<table><tr><td><table><tr><td><a href=\"x\"><img src=\"b.gif\" width=\"82\" height=\"80\">"
                        "</a></td><td>特惠</td></tr></table></td></tr></table>"),
         true},
        {"tables nested 40 deep", Repeated(QStringLiteral("< table>< tr>< td>"), 40), false},
        {"a cell spanning 3,000 columns", QStringLiteral("<table><tr><td colspan=\"3000\">s</td></tr></table>"), false},
        {"margins adding up past the layout's range",
         Repeated(QStringLiteral("<div style=\"margin-top:100000px\">a</div>"), 400), false},
        {"a proportional line height", QStringLiteral("<p style=\"line-height:10000\">a b c</p>"), false},
        {"a huge font", QStringLiteral("<p style=\"font-size:100000px\">a</p>"), false},
        {"a huge cell padding", QStringLiteral("<table cellpadding=\"100000\"><tr><td>a</td></tr></table>"), false},
        {"many blocks", Repeated(QStringLiteral("<p>a</p>"), PageMeasure::kMaxBlocks + 1), false},
        {"an advert of a few sizes, weights and families over Chinese, Latin and digits",
         QStringLiteral("<p style=\"font-size:12px\">今日特惠 Sale 2024</p><font face=\"宋体\" size=\"5\">金币<b>加倍 x2"
                        "</b></font><p style=\"font-family:'WenQuanYi Micro Hei'; font-size:18px\"><b>大奖 100 元</b>"
                        "<i>iPhone</i></p><p style=\"font-size:9pt\">详情 www.example.com</p>"),
         true},
        {"all writing systems in one font", HostileMarkup::Letters().join(QString()), false},
        {"all writing systems in 64 sizes",
         Styled(HostileMarkup::Letters().join(QString()), Numbered(QStringLiteral("font-size:%1px"), 8, 71)), false},
        {"unknown families over many writing systems",
         Styled(HostileMarkup::Letters().mid(0, 20).join(QString()), Numbered(QStringLiteral("font-family:F%1"), 1, 66)),
         false},
        {"font faces over 22 writing systems",
         Numbered(QStringLiteral("<font face=\"Face%1\">") + HostileMarkup::Letters().mid(30, 22).join(QString()) +
                      QStringLiteral("</font>"),
                  1, 300)
             .join(QString()),
         false},
        {"generic families bold and italic over many writing systems",
         Styled(HostileMarkup::Letters().mid(40, 30).join(QString()),
                {"font-family:serif", "font-family:sans-serif; font-weight:bold", "font-family:monospace; font-style:italic",
                 "font-family:cursive; font-weight:bold; font-style:italic"}),
         false},
        {"nine weights over many writing systems",
         Styled(HostileMarkup::Letters().mid(80, 30).join(QString()), {"font-weight:100", "font-weight:200", "font-weight:300", "font-weight:400", "font-weight:500",
                 "font-weight:600", "font-weight:700", "font-weight:800", "font-weight:900"}),
         false},
    };
    // A fresh document per case, so each case is measured on a document holding only its own
    // markup.
    for (const auto& c : cases) {
        QTextDocument built;
        built.setHtml(c.html);
        EXPECT_EQ(PageMeasure::Of(built).FitsPanel(), c.fits) << c.what;
    }
}

} // namespace
