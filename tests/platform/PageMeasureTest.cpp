#include <gtest/gtest.h>

#include <QTextDocument>

#include "platform/PageMeasure.h"

namespace {

QString Repeated(const QString& part, int times)
{
    QString all;
    for (int i = 0; i < times; ++i)
        all += part;
    return all;
}

// The measure holds whatever markup the document was built from, the panel's filter aside.
TEST(PageMeasureTest, APanelLaysOutOnlyWhatItsMeasureFits)
{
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
    };
    for (const auto& c : cases) {
        QTextDocument built;
        built.setHtml(c.html);
        EXPECT_EQ(PageMeasure::Of(built).FitsPanel(), c.fits) << c.what;
    }
}

} // namespace
