#include "chat/ChatFilter.h"

#include <array>

namespace {

// Applied in this order: a longer word runs before a word it contains ("婊子养的" before "婊子").
constexpr std::array<const char16_t*, 15> kFilteredWords = {
    u"江泽民", u"李鹏", u"朱镕基", u"胡锦涛", u"法轮功",
    u"他妈的", u"她妈的", u"它妈的", u"婊子养的", u"婊子",
    u"淫", u"色情", u"黄色", u"shit", u"fuck",
};

} // namespace

QString FilterChat(const QString& text)
{
    QString filtered = text;
    for (const char16_t* word : kFilteredWords)
        filtered.replace(QString::fromUtf16(word), QString(), Qt::CaseSensitive);
    return filtered;
}
