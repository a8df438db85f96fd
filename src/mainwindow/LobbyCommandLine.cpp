/*
 * Splits the lobby's command line at each "$" into numbered fields and stores each into a
 * LobbyCommandLine, checking the numeric and length rules as it goes. FieldReader holds the
 * CommandLineParse being filled. Its Store routes a field by number, and its checkers either write
 * the value or record a failure in status and error. ParseLobbyCommandLine stops reading at the
 * first failure, so the fields before it keep their values and the later ones their defaults. The
 * title and font-size helpers only read a parsed line.
 */
#include "mainwindow/LobbyCommandLine.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Indexed by field number with entry 0 unused, so FieldError needs a field from 1 to 15.
const char16_t* const FieldNames[] = {
    u"", u"账号", u"登录凭证", u"服务器地址", u"服务器端口", u"地区", u"代理类型", u"代理地址",
    u"代理端口", u"代理用户名", u"代理密码", u"标题开关", u"大厅标题", u"窗口标题", u"道具开关",
    u"插件参数"};

QString FieldError(int field, const QString& reason)
{
    return QStringLiteral("启动参数第%1项（%2）%3").arg(field).arg(QString::fromUtf16(FieldNames[field]), reason);
}

QString BadNumber(int field, const QString& text)
{
    // Quotes at most the first 40 characters of the text.
    return FieldError(field, QStringLiteral("无效：“%1”").arg(text.left(40)));
}

// A decimal number with an optional sign and fraction, blanks around it allowed.
std::optional<double> StrictNumber(const QString& text)
{
    // At least one digit is needed: " 12. " and ".5" pass the pattern, while "", ".", "1e3" and
    // "0x10" give nullopt.
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*[+-]?(\d+(\.\d*)?|\.\d+)\s*$)"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    return text.trimmed().toDouble();
}

// A whole number in [low, high]; a fraction goes to the nearest whole number, a tie to the even one.
std::optional<long> StrictInteger(const QString& text, long low, long high)
{
    std::optional<double> number = StrictNumber(text);
    if (!number)
        return std::nullopt;
    // Rounding comes before the range check, so under the default rounding mode "65535.4" becomes
    // 65535 and passes as a port, while "65535.5" becomes 65536 and fails.
    double rounded = std::nearbyint(*number);
    if (rounded < static_cast<double>(low) || rounded > static_cast<double>(high))
        return std::nullopt;
    return static_cast<long>(rounded);
}

// The value of the text's leading number; text without one counts as 0.
double LeadingNumber(const QString& text)
{
    // The number group is optional: "1abc" and "1.0" read as 1, while "abc" and "" read as 0.
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*([+-]?(\d+(\.\d*)?|\.\d+))?)"));
    QString number = pattern.match(text).captured(1);
    return number.isEmpty() ? 0.0 : number.toDouble();
}

// Writes one field's text into the parse's line; it keeps a reference, so the CommandLineParse
// must outlive it.
class FieldReader {
public:
    explicit FieldReader(CommandLineParse& parse)
        : parse_(parse)
    {
    }

    bool ok() const { return parse_.status == CommandLineStatus::Ok; }

    void Store(int field, const QString& text)
    {
        LobbyCommandLine& line = parse_.line;
        switch (field) {
        case 1: line.AccountName = text; break;
        case 2: line.LoginTicket = text; break;
        case 3: line.ServerHost = text; break;
        case 4: Port(field, text, line.ServerPort); break;
        // Assigning engages the optional, so an empty field 5 still counts as given.
        case 5: line.LocationText = text; break;
        case 6: Short(field, text, line.ProxyType); break;
        case 7: line.ProxyHost = text; break;
        case 8: Port(field, text, line.ProxyPort); break;
        case 9: Text255(field, text, line.ProxyUser, line.ProxyUserLen); break;
        case 10: Text255(field, text, line.ProxyPassword, line.ProxyPassLen); break;
        case 11: line.UseCustomCaption = LeadingNumber(text) == 1.0; break;
        case 12: line.LobbyTitle = text; break;
        case 13: line.CustomCaption = text; break;
        case 14: Short(field, text, line.Prop_swicth); break;
        case 15: Short(field, text, line.PropInitArg); break;
        default: break;
        }
    }

    void WatchedUserNumber(const QString& text)
    {
        std::optional<double> number = StrictNumber(text);
        if (number)
            parse_.line.WatchedUserNumber = number;
        else
            Fail(QStringLiteral("观战玩家编号无效：“%1”").arg(text.left(40)));
    }

private:
    void Port(int field, const QString& text, std::uint16_t& target)
    {
        // On failure the target keeps its default and the parse turns BadField.
        if (std::optional<long> value = StrictInteger(text, 0, 65535))
            target = static_cast<std::uint16_t>(*value);
        else
            Fail(BadNumber(field, text));
    }

    void Short(int field, const QString& text, std::int16_t& target)
    {
        if (std::optional<long> value = StrictInteger(text, -32768, 32767))
            target = static_cast<std::int16_t>(*value);
        else
            Fail(BadNumber(field, text));
    }

    // The proxy's user and password travel with a one-byte length.
    void Text255(int field, const QString& text, QString& target, std::uint8_t& length)
    {
        // The size counts UTF-16 units, so a length that passes this check always fits the
        // one-byte length.
        if (text.size() > 255) {
            Fail(FieldError(field, QStringLiteral("超过255个字符")));
            return;
        }
        target = text;
        length = static_cast<std::uint8_t>(text.size());
    }

    void Fail(const QString& error)
    {
        // Once status leaves Ok, ok() turns false and ParseLobbyCommandLine reads no further
        // field.
        parse_.status = CommandLineStatus::BadField;
        parse_.error = error;
    }

    CommandLineParse& parse_;
};

} // namespace

CommandLineParse ParseLobbyCommandLine(const QString& commandLine)
{
    CommandLineParse parse;
    QString rest = commandLine.trimmed();
    if (rest.isEmpty()) {
        parse.status = CommandLineStatus::Empty;
        return parse;
    }
    // Decided from the trimmed line: "a$b$h$4000$loc$77" is a spectator line, while the same line
    // with a closing "$" is a player line.
    parse.line.WatchMode = !rest.endsWith(u'$');
    FieldReader reader(parse);
    // Trace for the spectator line above: fields 1 to 5 take "a", "b", "h", "4000" and "loc", the
    // tail "77" becomes the watched number, and field 6 finds no "$" and ends the loop.
    for (int field = 1; field <= 15 && reader.ok(); ++field) {
        qsizetype end = rest.indexOf(u'$');
        if (end < 0)
            break; // this field and every later one keep their defaults
        reader.Store(field, rest.left(end));
        rest = rest.mid(end + 1);
        if (field == 5 && parse.line.WatchMode && reader.ok())
            reader.WatchedUserNumber(rest);
    }
    return parse;
}

QString EffectiveLobbyTitle(const LobbyCommandLine& line)
{
    if (line.UseCustomCaption && !line.LobbyTitle.isEmpty())
        return line.LobbyTitle;
    return DefaultLobbyTitle;
}

int LocationFontSize(int designPointSize, double scaleX, const QString& locationText)
{
    int size = scaleX < 1.0 ? 10 : designPointSize;
    if (locationText.size() > 10)
        size -= 2;
    return size;
}
