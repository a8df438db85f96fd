#include "platform/BoundedHtml.h"

#include <QColor>
#include <QHash>
#include <QStringView>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/BoundedStyle.h"
#include "platform/GbkScripts.h"
#include "platform/HtmlReferences.h"

namespace {

bool OneOf(QStringView name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [name](const char* n) { return name == QLatin1String(n); });
}

bool IsSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\f') ||
           c == QLatin1Char('\r');
}

bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// A name the view may meet: ASCII letters and digits after a letter, short, in lower case.
std::optional<QString> CheckedName(QStringView name)
{
    if (name.isEmpty() || name.size() > 16 || !IsAsciiLetter(name[0]))
        return std::nullopt;
    for (QChar c : name) {
        if (!IsAsciiLetter(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return std::nullopt;
    }
    return name.toString().toLower();
}

// Elements without content that the panel shows; the other void elements show nothing.
bool IsShownVoid(QStringView name) { return OneOf(name, {"img", "br", "hr"}); }

bool IsVoid(QStringView name)
{
    return OneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "keygen", "link", "meta", "param",
                        "source", "track", "wbr"});
}

// Elements whose content is no markup and is not shown: skipped up to their end tag.
bool IsSkippedRawText(QStringView name)
{
    return OneOf(name, {"script", "style", "iframe", "noembed", "noframes", "xmp", "title", "textarea"});
}

// Elements a word runs on through.
bool IsInline(QStringView name)
{
    return OneOf(name, {"a", "b", "big", "code", "em", "font", "i", "s", "small", "span", "strike", "strong", "sub",
                        "sup", "tt", "u"});
}

bool IsCell(QStringView name) { return OneOf(name, {"td", "th"}); }

bool IsSection(QStringView name) { return OneOf(name, {"thead", "tbody", "tfoot"}); }

bool IsTablePart(QStringView name)
{
    return IsCell(name) || IsSection(name) || OneOf(name, {"tr", "caption", "col", "colgroup"});
}

bool IsHeading(QStringView name) { return OneOf(name, {"h1", "h2", "h3", "h4", "h5", "h6"}); }

// Elements that end an open paragraph.
bool ClosesParagraph(QStringView name)
{
    return IsHeading(name) ||
           OneOf(name, {"address", "article", "aside", "blockquote", "center", "dd", "details", "dialog", "dir", "div",
                        "dl", "dt", "fieldset", "figcaption", "figure", "footer", "form", "header", "hr", "li", "main",
                        "menu", "nav", "ol", "p", "pre", "section", "table", "ul"});
}

// Elements that an end tag or an implied end does not reach past, unless it names them.
bool IsScopeBoundary(QStringView name) { return IsCell(name) || OneOf(name, {"table", "caption"}); }

// The attributes the view reads; the others are left out.
bool IsKnownAttribute(QStringView name)
{
    return OneOf(name, {"align", "alt", "background", "bgcolor", "border", "bordercolor", "cellpadding", "cellspacing",
                        "class", "color", "colspan", "dir", "face", "height", "href", "id", "name", "rowspan", "size",
                        "src", "start", "style", "title", "type", "valign", "width"});
}

// An attribute's value as written for the view: numbers that make the view build or lay out
// more than the page holds are bounded, a style keeps its harmless declarations; empty when
// nothing of it is kept.
QString BoundedValue(QStringView attribute, const QString& value)
{
    if (OneOf(attribute, {"colspan", "rowspan"})) {
        const QString span = BoundedLength(value, HtmlLimits::kMaxSpan);
        return span.isEmpty() ? span : QString::number(std::max(1, span.toInt()));
    }
    if (OneOf(attribute, {"width", "height"}))
        return BoundedLength(value, HtmlLimits::kMaxLength);
    if (OneOf(attribute, {"cellpadding", "cellspacing", "border"}))
        return BoundedLength(value, kMaxSpacingPixels);
    if (attribute == QLatin1String("style"))
        return BoundedStyle(value);
    if (OneOf(attribute, {"bgcolor", "bordercolor", "color"}))
        return QColor::isValidColorName(value) ? value : QString();
    return value;
}

void AppendEscaped(QString& out, QStringView text)
{
    for (QChar c : text) {
        if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('"'))
            out += QLatin1String("&quot;");
        else if (c != QChar(0))
            out += c;
    }
}

// A tag as read: its name as written, whether it ends an element, its attributes as written
// (values with their references decoded), and where the tag ends (after its '>').
struct Tag {
    QStringView name;
    bool end = false;
    std::vector<std::pair<QStringView, QString>> attributes;
    qsizetype next = 0;
};

// Reads the tag starting at `at` (a '<' before a letter, or "</" before a letter); none when it
// does not end before the page does.
std::optional<Tag> ReadTag(const QString& html, qsizetype at)
{
    const qsizetype size = html.size();
    Tag tag;
    tag.end = html[at + 1] == QLatin1Char('/');
    qsizetype i = at + (tag.end ? 2 : 1);
    const qsizetype nameFrom = i;
    while (i < size && !IsSpace(html[i]) && html[i] != QLatin1Char('/') && html[i] != QLatin1Char('>'))
        ++i;
    tag.name = QStringView(html).mid(nameFrom, i - nameFrom);
    for (;;) {
        while (i < size && (IsSpace(html[i]) || html[i] == QLatin1Char('/')))
            ++i;
        if (i >= size)
            return std::nullopt;
        if (html[i] == QLatin1Char('>')) {
            tag.next = i + 1;
            return tag;
        }
        const qsizetype attributeFrom = i++;
        while (i < size && !IsSpace(html[i]) && html[i] != QLatin1Char('/') && html[i] != QLatin1Char('>') &&
               html[i] != QLatin1Char('='))
            ++i;
        const QStringView attribute = QStringView(html).mid(attributeFrom, i - attributeFrom);
        while (i < size && IsSpace(html[i]))
            ++i;
        QStringView value;
        if (i < size && html[i] == QLatin1Char('=')) {
            ++i;
            while (i < size && IsSpace(html[i]))
                ++i;
            if (i < size && (html[i] == QLatin1Char('"') || html[i] == QLatin1Char('\''))) {
                const qsizetype close = html.indexOf(html[i], i + 1);
                if (close < 0)
                    return std::nullopt;
                value = QStringView(html).mid(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const qsizetype valueFrom = i;
                while (i < size && !IsSpace(html[i]) && html[i] != QLatin1Char('>'))
                    ++i;
                value = QStringView(html).mid(valueFrom, i - valueFrom);
            }
        }
        if (i - at <= HtmlLimits::kMaxTag && value.size() <= HtmlLimits::kMaxValue)
            tag.attributes.emplace_back(attribute, DecodeReferences(value));
    }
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
        const qsizetype size = html_.size();
        while (at < size) {
            if (html_[at] != QLatin1Char('<')) {
                qsizetype next = html_.indexOf(QLatin1Char('<'), at);
                if (next < 0)
                    next = size;
                if (!Text(DecodeReferences(QStringView(html_).mid(at, next - at))))
                    break;
                at = next;
                continue;
            }
            const QChar next = at + 1 < size ? html_[at + 1] : QChar();
            const QChar afterSlash = at + 2 < size ? html_[at + 2] : QChar();
            if (QStringView(html_).mid(at, 4) == QLatin1String("<!--")) {
                const qsizetype close = html_.indexOf(QLatin1String("-->"), at + 4);
                at = close < 0 ? size : close + 3;
            } else if (next == QLatin1Char('!') || next == QLatin1Char('?') ||
                       (next == QLatin1Char('/') && !IsAsciiLetter(afterSlash))) {
                const qsizetype close = html_.indexOf(QLatin1Char('>'), at + 1);
                at = close < 0 ? size : close + 1;
            } else if (IsAsciiLetter(next) || next == QLatin1Char('/')) {
                const std::optional<Tag> tag = ReadTag(html_, at);
                if (!tag || !Take(*tag, tag->next - at))
                    break;
                at = std::max(tag->next, skipTo_);
            } else {
                if (!Text(QStringLiteral("<")))
                    break;
                ++at;
            }
        }
        while (!open_.empty())
            PopEmitting();
        return out_;
    }

private:
    // Shows the text; false when the page is to be cut here.
    bool Text(const QString& text)
    {
        for (QChar c : InGbkScripts(text)) {
            if (text_ >= HtmlLimits::kMaxText)
                return false;
            if (c.isSpace())
                word_ = 0;
            else if (word_++ >= HtmlLimits::kMaxWord)
                continue;
            ++text_;
            AppendEscaped(out_, QStringView(&c, 1));
        }
        return true;
    }

    // Handles a tag `length` characters long; false when the page is to be cut here.
    bool Take(const Tag& tag, qsizetype length)
    {
        const std::optional<QString> name = CheckedName(tag.name);
        if (length > HtmlLimits::kMaxTag || !name)
            return true;
        if (tag.end) {
            Close(*name);
            return true;
        }
        if (++elements_ > HtmlLimits::kMaxElements || (IsCell(*name) && ++cells_ > HtmlLimits::kMaxCells))
            return false;
        if (IsSkippedRawText(*name)) {
            skipTo_ = RawText(*name, tag.next).second;
            return true;
        }
        if (IsVoid(*name)) {
            if (IsShownVoid(*name)) {
                EndParagraphFor(*name);
                Emit(*name, tag.attributes);
            }
            return true;
        }
        if (IsTablePart(*name))
            return TablePart(*name, tag);
        EndImplied(*name);
        Open(*name, tag.attributes);
        return true;
    }

    // Cells, rows, row groups and captions go in the innermost table only, where they close
    // what is open in it; a cell gets the row it needs.
    bool TablePart(const QString& name, const Tag& tag)
    {
        const auto table = Innermost({"table"}, false);
        if (!table || OneOf(name, {"col", "colgroup"}))
            return true;
        const auto row = Innermost({"tr"}, true);
        const auto cell = Innermost({"td", "th"}, true);
        if (IsCell(name)) {
            if (cell)
                PopTo(*cell);
            else if (row)
                PopTo(*row + 1);
            else
                PopTo(Innermost({"thead", "tbody", "tfoot"}, true).value_or(*table) + 1);
            if (!row) {
                if (++elements_ > HtmlLimits::kMaxElements)
                    return false;
                Open(QStringLiteral("tr"), {});
            }
        } else if (name == QLatin1String("tr")) {
            PopTo(Innermost({"thead", "tbody", "tfoot"}, true).value_or(*table) + 1);
        } else {
            PopTo(*table + 1);
        }
        Open(name, tag.attributes);
        return true;
    }

    // The place of the innermost open element of these names; within the innermost table (and
    // past no cell or caption inside it) when `inTable`.
    std::optional<std::size_t> Innermost(std::initializer_list<const char*> names, bool inTable) const
    {
        for (std::size_t i = open_.size(); i-- > 0;) {
            if (OneOf(open_[i], names))
                return i;
            if (inTable && OneOf(open_[i], {"table", "caption"}))
                return std::nullopt;
        }
        return std::nullopt;
    }

    // The innermost open element of these names that an implied or written end reaches.
    std::optional<std::size_t> InScope(std::initializer_list<const char*> names,
                                       std::initializer_list<const char*> boundaries) const
    {
        for (std::size_t i = open_.size(); i-- > 0;) {
            if (OneOf(open_[i], names))
                return i;
            if (IsScopeBoundary(open_[i]) || OneOf(open_[i], boundaries))
                return std::nullopt;
        }
        return std::nullopt;
    }

    void EndParagraphFor(const QString& name)
    {
        if (!ClosesParagraph(name))
            return;
        if (const auto paragraph = InScope({"p"}, {"button"}))
            PopTo(*paragraph);
    }

    // Elements that the one opening now ends when the page leaves them open.
    void EndImplied(const QString& name)
    {
        EndParagraphFor(name);
        std::optional<std::size_t> ended;
        if (name == QLatin1String("li"))
            ended = InScope({"li"}, {"ul", "ol"});
        else if (OneOf(name, {"dd", "dt"}))
            ended = InScope({"dd", "dt"}, {"dl"});
        else if (name == QLatin1String("a"))
            ended = InScope({"a"}, {});
        else if (name == QLatin1String("option"))
            ended = InScope({"option"}, {});
        else if (IsHeading(name) && !open_.empty() && IsHeading(open_.back()))
            ended = open_.size() - 1;
        if (ended)
            PopTo(*ended);
    }

    void Open(const QString& name, const std::vector<std::pair<QStringView, QString>>& attributes)
    {
        const auto tables = std::count(open_.begin(), open_.end(), QStringLiteral("table"));
        if (open_.size() >= HtmlLimits::kMaxDepth ||
            (name == QLatin1String("table") && tables >= HtmlLimits::kMaxTableDepth)) {
            ++leftOut_[name];
            return;
        }
        open_.push_back(name);
        Emit(name, attributes);
    }

    // An end tag: it ends an element left out for its depth first, else the innermost open one
    // of its name that it reaches, with every element inside it.
    void Close(const QString& name)
    {
        const auto leftOut = leftOut_.find(name);
        if (leftOut != leftOut_.end() && *leftOut > 0) {
            --*leftOut;
            return;
        }
        const bool tablePart = IsScopeBoundary(name) || IsTablePart(name);
        for (std::size_t i = open_.size(); i-- > 0;) {
            if (open_[i] == name) {
                PopTo(i);
                return;
            }
            if (tablePart ? open_[i] == QLatin1String("table") : IsScopeBoundary(open_[i]))
                return;
        }
    }

    // Ends the open elements from place `at` on, innermost first.
    void PopTo(std::size_t at)
    {
        while (open_.size() > at)
            PopEmitting();
    }

    void PopEmitting()
    {
        if (!IsInline(open_.back()))
            word_ = 0;
        out_ += QLatin1String("</") + open_.back() + QLatin1Char('>');
        open_.pop_back();
    }

    // Writes a start tag anew: its name and its known attributes, each once, values escaped.
    void Emit(const QString& name, const std::vector<std::pair<QStringView, QString>>& attributes)
    {
        if (!IsInline(name))
            word_ = 0;
        out_ += QLatin1Char('<') + name;
        std::vector<QString> written;
        for (const auto& [written_name, value] : attributes) {
            const std::optional<QString> attribute = CheckedName(written_name);
            if (!attribute || !IsKnownAttribute(*attribute) ||
                std::find(written.begin(), written.end(), *attribute) != written.end())
                continue;
            const QString shown = BoundedValue(*attribute, value);
            if (shown.isEmpty() || values_ + shown.size() > HtmlLimits::kMaxValues)
                continue;
            values_ += int(shown.size());
            written.push_back(*attribute);
            out_ += QLatin1Char(' ') + *attribute + QLatin1String("=\"");
            AppendEscaped(out_, shown);
            out_ += QLatin1Char('"');
        }
        out_ += QLatin1Char('>');
    }

    // Where the raw text of this element that starts at `from` ends, and where the page goes on
    // past its end tag; the end of the page for both when it has none.
    std::pair<qsizetype, qsizetype> RawText(const QString& name, qsizetype from) const
    {
        const qsizetype close = html_.indexOf(QLatin1String("</") + name, from, Qt::CaseInsensitive);
        if (close < 0)
            return {html_.size(), html_.size()};
        const qsizetype closeEnd = html_.indexOf(QLatin1Char('>'), close);
        return {close, closeEnd < 0 ? html_.size() : closeEnd + 1};
    }

    const QString& html_;
    QString out_;
    std::vector<QString> open_;
    QHash<QString, int> leftOut_; // elements left out for their depth, until they end
    qsizetype skipTo_ = 0;        // past a raw text
    int elements_ = 0;
    int cells_ = 0;
    int text_ = 0;
    int word_ = 0;
    int values_ = 0;
};

} // namespace

QString BoundedHtml(const QString& html) { return Bounder(html).Run(); }
