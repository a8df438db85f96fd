/*
 * Generates random, broken HTML pages for testing how markup is parsed and laid out. Every choice
 * draws from random_ through Below, so each call consumes draws and moves every later result for
 * the same seed. NextPage joins pieces of deep nesting and tag soup built from mangled tag names,
 * attributes and odd constructs. NextFontPage instead builds runs of styled text mixing letters of
 * many writing systems taken from Letters.
 */
#include "HostileMarkup.h"

#include <bitset>
#include <cctype>
#include <iterator>
#include <vector>

namespace {

// Soup picks among these uniformly; the list also holds elements whose content HTML reads as raw
// text, such as script, style, title and textarea.
const char* const kElements[] = {"table", "tr",     "td",   "th",    "tbody",  "thead",    "caption", "ul",
                                 "ol",    "li",     "dl",   "dt",    "dd",     "div",      "blockquote", "p",
                                 "pre",   "center", "h1",   "font",  "b",      "a",        "span",    "img",
                                 "br",    "hr",     "col",  "colgroup", "iframe", "script", "style",   "title",
                                 "textarea", "select", "option", "form", "input", "body",   "html",    "head"};

// Containers whose nesting costs a layout the most.
const char* const kNested[] = {"table", "td", "ul", "ol", "li", "dl", "dd", "div", "blockquote", "p", "font", "center"};

} // namespace

HostileMarkup::HostileMarkup(unsigned seed)
    : random_(seed)
{
}

// Returns 0 to bound − 1, so bound must be at least 1: Below(4) gives 0, 1, 2 or 3.
int HostileMarkup::Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

const char* HostileMarkup::Pick(std::initializer_list<const char*> choices)
{
    // Uniform over the list's entries, so a repeated entry weighs more: Open picks a plain "<" 3
    // times in 7. The list must not be empty.
    return *std::next(choices.begin(), Below(int(choices.size())));
}

QByteArray HostileMarkup::Name(const QByteArray& name)
{
    // Seven cases mangle the name and the other five of twelve fall to the default, leaving it
    // unchanged.
    switch (Below(12)) {
    case 0:
        return name.toUpper();
    case 1: {
        QByteArray mixed = name;
        // Upper-cases every other letter: "table" becomes "TaBlE".
        for (qsizetype i = 0; i < mixed.size(); i += 2)
            mixed[i] = char(std::toupper(uchar(mixed[i])));
        return mixed;
    }
    case 2:
        return name.left(1) + Pick({" ", "\n", "\t", "\r\n"}) + name.mid(1);
    case 3:
        // Writes the second letter as a numeric reference: "td" becomes "t&#100;". A one-letter
        // name such as "b" has none, so 'a' is used and it becomes "b&#97;".
        return name.left(1) + "&#" + QByteArray::number(int(name.size() > 1 ? name[1] : 'a')) + ";" + name.mid(2);
    case 4:
        return QByteArray(Pick({"\"", "'"})) + name + Pick({"\"", "'", ""});
    case 5:
        return name.left(1) + Pick({"\"", "'", "&amp;", "=", "\\"}) + name.mid(1);
    case 6:
        // Appends a NUL byte inside the name.
        return name + QByteArray(1, '\0');
    default:
        return name;
    }
}

QByteArray HostileMarkup::Attributes()
{
    QByteArray written;
    const int count = Below(4);
    for (int i = 0; i < count; ++i) {
        const QByteArray name = Pick({"colspan", "rowspan", "COLSPAN", "RowSpan", "width", "height", "cellpadding",
                                      "cellspacing", "border", "size", "style", "href", "src", "title", "background",
                                      "bgcolor", "onclick", "class"});
        QByteArray value;
        // Compared in lower case, so "COLSPAN" and "RowSpan" also get the oversized span values.
        if (name.toLower().endsWith("span"))
            value = Pick({"1000000", "1e6", " 99999999999", "+1000000", "0x100000", "&#49;000000", "-1", "0", "20480",
                          "1000000.5", "\xef\xbc\x91\xef\xbc\x90\xef\xbc\x90\xef\xbc\x90", "2147483648", "65535"});
        else if (name == "style")
            value = Pick({"font-size:100000px", "letter-spacing:10000px", "padding:100000px", "margin-left:100000px",
                          "line-height:10000", "width:100000px", "text-indent:100000px", "border-width:100000px",
                          "font-size:1e9pt; white-space:pre", "display:table"});
        else if (name == "size")
            value = Pick({"1000", "+100000", "-100000", "7"});
        else
            value = Pick({"100000", "100000%", "x", "http://127.0.0.1:1/p.png", "#fff", "a>b", ""});
        // Seven spellings: bare, single-quoted, unquoted, spaced, two with mismatched quotes that
        // may end the tag early, and one led by a newline, tab or "/".
        switch (Below(7)) {
        case 0:
            written += " " + name;
            break;
        case 1:
            written += " " + name + "='" + value + "'";
            break;
        case 2:
            written += " " + name + "=" + value;
            break;
        case 3:
            written += " " + name + " = \"" + value + "\" ";
            break;
        case 4:
            written += " " + name + "=\"" + value + "'" + Pick({"", "\"", ">"});
            break;
        case 5:
            written += " " + name + "='" + value + "\"" + Pick({"", "'", ">"});
            break;
        default:
            written += QByteArray(Pick({" ", "\n", "/", "\t"})) + name + "=\"" + value + "\"";
        }
    }
    return written;
}

QByteArray HostileMarkup::Open(const QByteArray& name)
{
    // An empty closing choice, or a "<", leaves the tag running into whatever follows.
    return QByteArray(Pick({"<", "<", "<", "< ", "<\n", "<\t", "<  \r\n"})) + Name(name) + Attributes() +
           Pick({">", ">", ">", " >", "/>", " / >", "\n>", "//>", "/ >", "", "<"});
}

QByteArray HostileMarkup::Close(const QByteArray& name)
{
    return QByteArray(Pick({"</", "</", "</ ", "<\n/", "< /"})) + Name(name) +
           Pick({">", " >", " x=1>", "/>", "\n>", ""});
}

QByteArray HostileMarkup::Text()
{
    QByteArray text = Pick({"text ", "文字 ", "a < b ", "&lt;table&gt;", "& ", "&#60;table&#62;", "&amp;", " ", "\n",
                            "x&#", "1 > 0"});
    // One text in twenty adds a word of 1 to 300 'w's with no space to break at.
    if (Below(20) == 0)
        text += QByteArray(1 + Below(300), 'w');
    return text;
}

QByteArray HostileMarkup::Oddity()
{
    return Pick({"<!-- <table> -->", "<!--> <table>", "<!---->", "<!-- <table><tr><td>", "<![CDATA[<table><tr><td>]]>",
                 "<?xml <table>?>", "<!DOCTYPE <table>>", "<!<table>>", "</>", "</ >", "<>", "< >", "<<table>>",
                 "<table<tr<td>", "<td\"<table>", "<a href=\"<table>\">", "</td</table>", "<!-- -- --!> <table>"});
}

QByteArray HostileMarkup::Nesting()
{
    // One random container, or half the time the table, tr, td triple; a quarter of the time
    // another container is added, so a level opens up to 4 tags.
    std::vector<QByteArray> names{kNested[Below(int(std::size(kNested)))]};
    if (Below(2) == 0)
        names = {"table", "tr", "td"};
    if (Below(4) == 0)
        names.emplace_back(kNested[Below(int(std::size(kNested)))]);
    QByteArray page;
    // Depth is 5 to 64 levels, so at most 64 × 4 = 256 opened tags.
    const int depth = 5 + Below(60);
    for (int level = 0; level < depth; ++level) {
        for (const QByteArray& name : names)
            page += Open(name);
        if (Below(3) == 0)
            page += Text();
        if (Below(8) == 0)
            page += Oddity();
    }
    // Half the pages close every level in reverse order, the rest leave all open.
    if (Below(2) == 0) {
        for (int level = 0; level < depth; ++level) {
            for (auto name = names.rbegin(); name != names.rend(); ++name)
                page += Close(*name);
        }
    }
    return page;
}

QByteArray HostileMarkup::Soup()
{
    QByteArray page;
    // Each of the 20 to 319 pieces is a close, a text or an oddity 1 time in 5 each, and an open 2
    // times in 5.
    const int pieces = 20 + Below(300);
    for (int i = 0; i < pieces; ++i) {
        const QByteArray name = kElements[Below(int(std::size(kElements)))];
        switch (Below(5)) {
        case 0:
            page += Close(name);
            break;
        case 1:
            page += Text();
            break;
        case 2:
            page += Oddity();
            break;
        default:
            page += Open(name);
        }
    }
    return page;
}

QByteArray HostileMarkup::NextPage()
{
    QByteArray page;
    const int parts = 1 + Below(4);
    for (int i = 0; i < parts; ++i)
        page += Below(2) == 0 ? Nesting() : Soup();
    return page;
}

const QStringList& HostileMarkup::Letters()
{
    // Built once on the first call by scanning every code point, keeping the first letter found in
    // each script. Comparing the enum leaves out Latin and the scripts listed before it in
    // QChar::Script; the letters come in the order of their code points.
    static const QStringList letters = [] {
        QStringList all;
        std::bitset<QChar::ScriptCount> seen;
        for (char32_t c = 0; c <= QChar::LastValidCodePoint; ++c) {
            const QChar::Script script = QChar::script(c);
            if (script > QChar::Script_Latin && QChar::isLetter(c) && !seen.test(script)) {
                seen.set(script);
                all << QString::fromUcs4(&c, 1);
            }
        }
        return all;
    }();
    return letters;
}

QByteArray HostileMarkup::FontFamilies()
{
    QByteArray families;
    // One to three families joined by ", "; case 0 makes up names from "Unknown0" to "Unknown499".
    const int count = 1 + Below(3);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            families += ", ";
        switch (Below(4)) {
        case 0:
            families += "Unknown" + QByteArray::number(Below(500));
            break;
        case 1:
            families += Pick({"serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui"});
            break;
        case 2:
            families += Pick({"'WenQuanYi Micro Hei'", "'AR PL UMing CN'", "'DejaVu Sans'", "DejaVu Serif"});
            break;
        default:
            families += Pick({"SimSun", "'Arial Black'", "Times New Roman", "宋体", "Tahoma"});
        }
    }
    return families;
}

QByteArray HostileMarkup::FontSize()
{
    switch (Below(5)) {
    case 0:
        return QByteArray::number(8 + Below(64)) + "px";
    case 1:
        // The fraction is not zero-padded: Below(100) = 5 gives "12.5pt", and 50 gives "12.50pt".
        return QByteArray::number(6 + Below(48)) + "." + QByteArray::number(Below(100)) + "pt";
    case 2:
        // Gives "0.5em" to "0.99em", where "0.10em" is smaller than "0.9em".
        return "0." + QByteArray::number(5 + Below(95)) + "em";
    case 3:
        return QByteArray::number(50 + Below(400)) + "%";
    default:
        return Pick({"xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large", "smaller", "larger"});
    }
}

QByteArray HostileMarkup::FontStyle()
{
    // Every property is optional, so the style may come out empty and FontRun then writes
    // style="".
    QByteArray style;
    if (Below(2) == 0)
        style += "font-family:" + FontFamilies() + ";";
    if (Below(3) != 0)
        style += "font-size:" + FontSize() + ";";
    if (Below(2) == 0)
        style += "font-weight:" + QByteArray(Pick({"100", "200", "300", "400", "500", "600", "700", "800", "900",
                                                   "bold", "bolder", "lighter", "normal"})) + ";";
    if (Below(3) == 0)
        style += "font-style:" + QByteArray(Pick({"italic", "oblique", "normal"})) + ";";
    return style;
}

// Letters of a run of writing systems, most often a few, sometimes all of them, with Latin and
// digits around.
QByteArray HostileMarkup::ScriptText()
{
    const QStringList& letters = Letters();
    // One time in three, up to all letters but one, else 0 to 5. first keeps the slice inside the
    // list: with 100 letters and count 5, first is 0 to 95. A count of 0 leaves only the suffix.
    const int count = Below(3) == 0 ? Below(int(letters.size())) : Below(6);
    const int first = Below(int(letters.size()) - count + 1);
    return letters.mid(first, count).join(QString()).toUtf8() + Pick({" 12", " Sale ", " ", "特惠"});
}

QByteArray HostileMarkup::FontRun()
{
    switch (Below(4)) {
    case 0:
        return "<span style=\"" + FontStyle() + "\">" + ScriptText() + "</span>";
    case 1:
        return "<font face=\"" + FontFamilies() + "\" size=" + Pick({"1", "2", "3", "4", "5", "6", "7", "+1", "-1"}) +
               ">" + ScriptText() + "</font>";
    case 2: {
        const QByteArray name = Pick({"b", "i", "em", "strong", "big", "small", "sub", "sup", "code", "tt", "h1", "h3"});
        return "<" + name + ">" + ScriptText() + "</" + name + ">";
    }
    default:
        return "<p style=\"" + FontStyle() + "\">" + ScriptText() + "<span style=\"" + FontStyle() + "\">" +
               ScriptText() + "</span></p>";
    }
}

QByteArray HostileMarkup::NextFontPage()
{
    QByteArray page;
    // Half the pages have 1 to 4 runs, the other half 1 to 150.
    const int runs = 1 + (Below(2) == 0 ? Below(4) : Below(150));
    for (int i = 0; i < runs; ++i)
        page += FontRun();
    return page;
}
