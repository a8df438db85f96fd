#include "platform/BoundedHtml.h"

#include <QStringView>

#include <algorithm>
#include <vector>

namespace {

bool OneOf(QStringView name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [name](const char* n) { return name == QLatin1String(n); });
}

bool IsVoid(QStringView name)
{
    return OneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
                        "source", "track", "wbr"});
}

// Elements a word runs on through.
bool IsInline(QStringView name)
{
    return OneOf(name, {"a", "b", "big", "code", "em", "font", "i", "s", "small", "span", "strike", "strong", "sub",
                        "sup", "tt", "u"});
}

// Elements that the next one of their kind closes when the page leaves them open: 0 for none.
int Kind(QStringView name)
{
    if (name == QLatin1String("p"))
        return 1;
    if (name == QLatin1String("li"))
        return 2;
    if (OneOf(name, {"dt", "dd"}))
        return 3;
    if (name == QLatin1String("option"))
        return 4;
    if (OneOf(name, {"td", "th"}))
        return 5;
    if (name == QLatin1String("tr"))
        return 6;
    return 0;
}

// Where the tag starting at `from` ends (its '>' outside quotes), or -1 when it does not.
qsizetype TagEnd(const QString& html, qsizetype from)
{
    QChar quote;
    for (qsizetype i = from + 1; i < html.size(); ++i) {
        const QChar c = html[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            return i;
        }
    }
    return -1;
}

QString TagName(QStringView tag)
{
    const qsizetype from = tag.startsWith(QLatin1String("</")) ? 2 : 1;
    qsizetype to = from;
    while (to < tag.size() && tag[to].isLetterOrNumber())
        ++to;
    return tag.mid(from, to - from).toString().toLower();
}

class Bounder {
public:
    explicit Bounder(const QString& html)
        : html_(html)
    {
    }

    QString Run()
    {
        qsizetype at = 0;
        while (at < html_.size()) {
            if (html_[at] != QLatin1Char('<')) {
                qsizetype next = html_.indexOf(QLatin1Char('<'), at);
                if (next < 0)
                    next = html_.size();
                if (!Text(at, next))
                    break;
                at = next;
            } else if (QStringView(html_).mid(at, 4) == QLatin1String("<!--")) {
                const qsizetype close = html_.indexOf(QLatin1String("-->"), at + 4);
                at = close < 0 ? html_.size() : close + 3;
            } else if (!IsTagStart(at)) {
                if (!Text(at, at + 1))
                    break;
                ++at;
            } else {
                const qsizetype end = TagEnd(html_, at);
                if (end < 0 || !Tag(at, end + 1))
                    break;
                at = skipTo_ > end ? skipTo_ : end + 1;
            }
        }
        return out_;
    }

private:
    bool IsTagStart(qsizetype at) const
    {
        const QChar next = at + 1 < html_.size() ? html_[at + 1] : QChar();
        return next.isLetter() || next == QLatin1Char('/') || next == QLatin1Char('!') || next == QLatin1Char('?');
    }

    // Copies the text from `from` to `to`; false when the page is to be cut here.
    bool Text(qsizetype from, qsizetype to)
    {
        for (qsizetype i = from; i < to; ++i) {
            if (text_ >= HtmlLimits::kMaxText)
                return false;
            const QChar c = html_[i];
            if (c.isSpace())
                word_ = 0;
            else if (word_++ >= HtmlLimits::kMaxWord)
                continue;
            ++text_;
            out_ += c;
        }
        return true;
    }

    // Handles the tag from `from` to `to`; false when the page is to be cut here.
    bool Tag(qsizetype from, qsizetype to)
    {
        const QStringView tag = QStringView(html_).mid(from, to - from);
        const QString name = TagName(tag);
        if (tag.size() > HtmlLimits::kMaxTag || name.isEmpty())
            return true;
        if (tag[1] == QLatin1Char('/')) {
            Close(name, tag);
            return true;
        }
        if (++elements_ > HtmlLimits::kMaxElements || (Kind(name) == 5 && ++cells_ > HtmlLimits::kMaxCells))
            return false;
        if (name == QLatin1String("script")) {
            const qsizetype close = html_.indexOf(QLatin1String("</script"), to, Qt::CaseInsensitive);
            const qsizetype closeEnd = close < 0 ? -1 : TagEnd(html_, close);
            skipTo_ = closeEnd < 0 ? html_.size() : closeEnd + 1;
            return true;
        }
        CloseLeftOpen(name);
        if (IsVoid(name) || tag.endsWith(QLatin1String("/>"))) {
            Emit(name, tag);
            return true;
        }
        const auto tables = std::count(open_.begin(), open_.end(), QStringLiteral("table"));
        if (open_.size() >= HtmlLimits::kMaxDepth ||
            (name == QLatin1String("table") && tables >= HtmlLimits::kMaxTableDepth)) {
            leftOut_.push_back(name);
            return true;
        }
        open_.push_back(name);
        Emit(name, tag);
        return true;
    }

    // Copies a tag; one that is no inline element ends the word.
    void Emit(const QString& name, QStringView tag)
    {
        if (!IsInline(name))
            word_ = 0;
        out_ += tag;
    }

    // An element of the kind the page opens now, left open, ends here (a row ends its cells too).
    void CloseLeftOpen(const QString& name)
    {
        const int kind = Kind(name);
        if (kind == 0)
            return;
        if (kind == 6) {
            while (!open_.empty() && Kind(open_.back()) == 5)
                open_.pop_back();
        }
        if (!open_.empty() && Kind(open_.back()) == kind)
            open_.pop_back();
    }

    // The innermost element of this name ends: one that was left out ends unseen.
    void Close(const QString& name, QStringView tag)
    {
        const auto leftOut = std::find(leftOut_.rbegin(), leftOut_.rend(), name);
        if (leftOut != leftOut_.rend()) {
            leftOut_.erase(std::next(leftOut).base());
            return;
        }
        const auto open = std::find(open_.rbegin(), open_.rend(), name);
        if (open == open_.rend())
            return;
        open_.erase(std::next(open).base(), open_.end());
        Emit(name, tag);
    }

    const QString& html_;
    QString out_;
    std::vector<QString> open_;
    std::vector<QString> leftOut_; // elements left out for their depth, until they end
    qsizetype skipTo_ = 0;         // past a script
    int elements_ = 0;
    int cells_ = 0;
    int text_ = 0;
    int word_ = 0;
};

} // namespace

QString BoundedHtml(const QString& html) { return Bounder(html).Run(); }
