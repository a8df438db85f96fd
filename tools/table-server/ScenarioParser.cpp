/*
 * Parses a scenario text into a flat list of steps. ParseScenario splits the text into lines, and
 * Tokenize turns each line into key/value tokens. ParseBlockLine handles "repeat N" and "end"; any
 * other line goes to a fresh LineParser, which builds one Step and checks its fields. Open repeat
 * blocks form a stack whose bottom entry is the whole scenario. Closing a block copies its steps N
 * times into the enclosing one. The set of capture names is shared across all lines, so a value
 * can refer only to a name that an expect on an earlier line captured. Parsing stops at the first
 * error, which is reported with its line number.
 */
#include "ScenarioParser.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "platform/GbkText.h"

namespace tableserver {
namespace {

// One word of a scenario line: "key", "key=value" or "key=\"quoted value\"".
struct Token {
    // The text before the first '='; the whole word when there is none.
    QString key;
    // Everything after the first '=' (later '=' signs included), or the unescaped contents of the
    // quotes.
    QString value;
    // Set by the '=' itself, so "k=" has a value that is empty, which is not the same as plain
    // "k".
    bool hasValue = false;
    bool quoted = false;
};

// Splits a line into tokens; '#' outside quotes starts a comment. Inside quotes, \" and \\ stand
// for " and \.
bool Tokenize(const QString& line, std::vector<Token>& tokens, QString& error)
{
    const int n = static_cast<int>(line.size());
    int i = 0;
    while (i < n) {
        while (i < n && line[i].isSpace())
            ++i;
        // A '#' only starts a comment where a new token would begin. Inside a word or a quoted
        // value it is ordinary text.
        if (i >= n || line[i] == u'#')
            return true;
        Token token;
        while (i < n && !line[i].isSpace()) {
            const QChar c = line[i];
            if (c == u'"') {
                // A quote is accepted only straight after '=', before any value character and only
                // once. So k="x" is valid, while "x", k=a"b" and k=""a"" are errors.
                if (!token.hasValue || token.quoted || !token.value.isEmpty()) {
                    error = QStringLiteral("a quote may only open a value");
                    return false;
                }
                token.quoted = true;
                ++i;
                bool closed = false;
                while (i < n) {
                    const QChar q = line[i++];
                    if (q == u'"') {
                        closed = true;
                        break;
                    }
                    // A backslash takes the next character as it stands, whatever it is. A
                    // backslash that ends the line is kept as itself.
                    if (q == u'\\' && i < n)
                        token.value += line[i++];
                    else
                        token.value += q;
                }
                if (!closed) {
                    error = QStringLiteral("unterminated quote");
                    return false;
                }
                // The closing quote must end the token, so that k="a"b is an error rather than
                // being read as two values.
                if (i < n && !line[i].isSpace()) {
                    error = QStringLiteral("text after a closing quote");
                    return false;
                }
                continue;
            }
            // Only the first '=' separates key from value. In a=b=c the key is "a" and the value
            // "b=c".
            if (c == u'=' && !token.hasValue)
                token.hasValue = true;
            else if (token.hasValue)
                token.value += c;
            else
                token.key += c;
            ++i;
        }
        tokens.push_back(token);
    }
    return true;
}

bool ParseInteger(const QString& text, long long& out)
{
    // Accepts an optional minus followed by decimal digits or 0x/0X hex. "-0x10" gives -16 and
    // "007" gives 7, while "+5" and "1e3" fail.
    const QRegularExpression pattern(QStringLiteral("^(-?)(0[xX][0-9a-fA-F]+|[0-9]+)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const QString digits = match.captured(2);
    bool ok = false;
    const long long magnitude = digits.startsWith(u'0') && digits.size() > 1
            && (digits[1] == u'x' || digits[1] == u'X')
        ? digits.mid(2).toLongLong(&ok, 16)
        : digits.toLongLong(&ok, 10);
    // Magnitudes above 0xFFFFFFFF fail, so every result lies between -0xFFFFFFFF and 0xFFFFFFFF.
    if (!ok || magnitude > 0xFFFFFFFFLL)
        return false;
    out = match.captured(1).isEmpty() ? magnitude : -magnitude;
    return true;
}

bool ParseSeconds(const QString& text, double& out)
{
    bool ok = false;
    out = text.toDouble(&ok);
    return ok && out >= 0.0 && out <= 3600.0;
}

bool FitsWidth(long long value, int width)
{
    // A value fits when it is valid either as unsigned or as signed in `width` bytes. Width 1
    // allows -128 to 255, width 2 allows -32768 to 65535, and width 4 allows -2^31 to 2^32-1.
    const long long unsignedMax = (1LL << (8 * width)) - 1;
    const long long signedMin = -(1LL << (8 * width - 1));
    return value >= signedMin && value <= unsignedMax;
}

class LineParser {
public:
    // A parser handles one line. The capture set is held by reference and belongs to
    // ParseScenario, so a name added by this line's expect is visible to every later line.
    LineParser(int line, QSet<QString>& captures)
        : line_(line)
        , captures_(captures)
    {
    }

    // Fills step from the tokens of one line; false with error set when the line is wrong.
    bool Parse(const std::vector<Token>& tokens, Step& step, QString& error)
    {
        step.line = line_;
        // The caller hands over only lines with at least one token, so tokens[0] exists.
        const QString& command = tokens[0].key;
        if (tokens[0].hasValue)
            return Fail(error, QStringLiteral("a command has no value: %1").arg(command));
        std::vector<Token> rest(tokens.begin() + 1, tokens.end());
        if (command == u"token")
            return ParseToken(rest, step, error);
        if (command == u"ignore" || command == u"only")
            return ParseCodes(command, rest, step, error);
        if (command == u"accept") {
            step.kind = Step::Kind::Accept;
            return ParseTail(rest, step, error, false, true);
        }
        if (command == u"expect")
            return ParseExpect(rest, step, error);
        if (command == u"send") {
            step.kind = Step::Kind::Send;
            return ParseCode(rest, step, error) && ParseFields(rest, step, error, false, false);
        }
        if (command == u"pause") {
            step.kind = Step::Kind::Pause;
            if (rest.size() != 1 || rest[0].hasValue || !ParseSeconds(rest[0].key, step.seconds))
                return Fail(error, QStringLiteral("pause takes a number of seconds"));
            return true;
        }
        if (command == u"close") {
            step.kind = Step::Kind::Close;
            return rest.empty() || Fail(error, QStringLiteral("close takes nothing"));
        }
        if (command == u"snapshot" || command == u"hold") {
            step.kind = command == u"snapshot" ? Step::Kind::Snapshot : Step::Kind::Hold;
            const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_-]+$"));
            // A snapshot takes exactly one name. A hold takes a name that may be followed by
            // "within S", which ParseTail reads from what is left.
            const bool oneName = step.kind == Step::Kind::Hold ? !rest.empty() : rest.size() == 1;
            // When oneName is false, the || stops before rest[0] is read, so an empty rest is
            // never indexed.
            if (!oneName || rest[0].hasValue || !name.match(rest[0].key).hasMatch())
                return Fail(error, QStringLiteral("%1 takes one name of letters, digits, - and _").arg(command));
            step.name = rest[0].key;
            rest.erase(rest.begin());
            return ParseTail(rest, step, error, false, step.kind == Step::Kind::Hold);
        }
        return Fail(error, QStringLiteral("unknown command \"%1\"").arg(command));
    }

private:
    static bool Fail(QString& error, const QString& message)
    {
        error = message;
        return false;
    }

    bool ParseToken(const std::vector<Token>& rest, Step& step, QString& error)
    {
        step.kind = Step::Kind::Token;
        long long value = 0;
        if (rest.size() != 1 || rest[0].hasValue || !ParseInteger(rest[0].key, value) || value < 0
            || value > 0xFFFF)
            return Fail(error, QStringLiteral("token takes one number 0 to 0xFFFF"));
        // The token is stored high byte first. 0x1234 becomes {0x12, 0x34}.
        step.token = {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xFF)};
        return true;
    }

    // "ignore" and "only": a list of message codes, perhaps empty.
    bool ParseCodes(const QString& command, const std::vector<Token>& rest, Step& step, QString& error)
    {
        step.kind = command == u"ignore" ? Step::Kind::Ignore : Step::Kind::Only;
        for (const Token& token : rest) {
            long long code = 0;
            if (token.hasValue || !ParseInteger(token.key, code) || code < 0 || code > 0xFFFF)
                return Fail(error, QStringLiteral("%1 takes message codes 0 to 65535").arg(command));
            step.codes.push_back(static_cast<int>(code));
        }
        return true;
    }

    bool ParseExpect(std::vector<Token>& rest, Step& step, QString& error)
    {
        // "expect close" takes only an optional "within S". Any other expect needs a code, then
        // fields, then an optional "within" and "as".
        if (!rest.empty() && rest[0].key == u"close" && !rest[0].hasValue) {
            step.kind = Step::Kind::ExpectClose;
            rest.erase(rest.begin());
            return ParseTail(rest, step, error, false, true);
        }
        step.kind = Step::Kind::Expect;
        if (!ParseCode(rest, step, error) || !ParseFields(rest, step, error, true, true))
            return false;
        // The name is added only after the fields have parsed, so an expect cannot refer to its
        // own capture.
        if (!step.name.isEmpty())
            captures_.insert(step.name);
        return true;
    }

    bool ParseCode(std::vector<Token>& rest, Step& step, QString& error)
    {
        long long code = 0;
        if (rest.empty() || rest[0].hasValue || !ParseInteger(rest[0].key, code) || code < 0
            || code > 0xFFFF)
            return Fail(error, QStringLiteral("a message code 0 to 65535 must follow"));
        step.code = static_cast<int>(code);
        rest.erase(rest.begin());
        return true;
    }

    // "within S" and, for an expect, "as NAME"; nothing else.
    bool ParseTail(const std::vector<Token>& rest, Step& step, QString& error, bool allowCapture,
                   bool allowLimit)
    {
        // Every step that passes through here starts with the 10-second default, even kinds that
        // do not allow "within".
        step.seconds = kDefaultLimitSeconds;
        for (size_t i = 0; i < rest.size(); ++i) {
            const Token& token = rest[i];
            // A keyword counts only when it and the word after it are both plain words. "within=5"
            // and a trailing "within" fall through to the unexpected-word error.
            const bool pair = !token.hasValue && i + 1 < rest.size() && !rest[i + 1].hasValue;
            if (allowLimit && token.key == u"within" && pair) {
                if (!ParseSeconds(rest[++i].key, step.seconds))
                    return Fail(error, QStringLiteral("within takes a number of seconds"));
            } else if (allowCapture && token.key == u"as" && pair) {
                const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
                step.name = rest[++i].key;
                if (!name.match(step.name).hasMatch())
                    return Fail(error, QStringLiteral("a capture name is a letter followed by letters, digits or _"));
            } else {
                return Fail(error, QStringLiteral("unexpected \"%1\"").arg(token.key));
            }
        }
        return true;
    }

    bool ParseFields(const std::vector<Token>& rest, Step& step, QString& error, bool allowCapture,
                     bool allowLimit)
    {
        size_t i = 0;
        // Fields are the leading key=value tokens. The first plain word ends them, and everything
        // from there on must be "within" or "as".
        for (; i < rest.size() && rest[i].hasValue; ++i) {
            FrameField field;
            if (!ParseField(rest[i], field, error))
                return false;
            step.fields.push_back(field);
        }
        return ParseTail(std::vector<Token>(rest.begin() + static_cast<long>(i), rest.end()), step,
                         error, allowCapture, allowLimit);
    }

    bool ParseField(const Token& token, FrameField& field, QString& error)
    {
        // The label rebuilds the token as it was written, quotes included, for use in later
        // messages.
        field.label = token.key + u'='
            + (token.quoted ? QStringLiteral("\"%1\"").arg(token.value) : token.value);
        const QRegularExpression headerWord(QStringLiteral("^v([0-3])$"));
        const QRegularExpression bodyPlace(QStringLiteral("^@([0-9]+)(?::(u8|be16|le16|le32))?$"));
        const QRegularExpressionMatch word = headerWord.match(token.key);
        const QRegularExpressionMatch body = bodyPlace.match(token.key);
        // seat, a and b are single header bytes at 6, 5 and 7. vN is the big-endian word at 8+2N,
        // and token is the 2 bytes at 260.
        if (token.key == u"seat" || token.key == u"a" || token.key == u"b") {
            field.offset = token.key == u"seat" ? 6 : token.key == u"a" ? 5 : 7;
            field.width = 1;
        } else if (word.hasMatch()) {
            field.offset = 8 + 2 * word.captured(1).toInt();
            field.width = 2;
        } else if (token.key == u"token") {
            field.offset = 260;
            field.width = 2;
            // token=session is resolved later from the session token. It returns before the
            // quoting, range and value checks below.
            if (token.value == u"session") {
                field.value.source = ValueExpr::Source::SessionToken;
                return true;
            }
        } else if (body.hasMatch()) {
            field.offset = body.captured(1).toInt();
            const QString type = body.captured(2);
            if (type.isEmpty())
                return ParseBytes(token, field, error);
            field.width = type == u"u8" ? 1 : type == u"le32" ? 4 : 2;
            field.littleEndian = type.startsWith(u"le");
        } else {
            return Fail(error, QStringLiteral("unknown field \"%1\"").arg(token.key));
        }
        if (token.quoted)
            return Fail(error, QStringLiteral("%1 takes a number, not text").arg(token.key));
        // A 2-byte field at @270 ends at 272 and fits; at @271 it does not.
        if (field.offset + field.width > kFrameSize)
            return Fail(error, QStringLiteral("%1 lies beyond byte 271").arg(token.key));
        return ParseValue(token.value, field, error);
    }

    // "@N=\"text\"" (GBK) or "@N=0a0b..." (hex digits, two per byte).
    bool ParseBytes(const Token& token, FrameField& field, QString& error)
    {
        field.literalBytes = true;
        if (token.quoted) {
            field.bytes = EncodeGbk(token.value);
        } else {
            const QRegularExpression hex(QStringLiteral("^([0-9a-fA-F]{2})+$"));
            if (!hex.match(token.value).hasMatch())
                return Fail(error, QStringLiteral("%1 takes quoted text or hex digits, two per byte")
                                       .arg(token.key));
            field.bytes = QByteArray::fromHex(token.value.toLatin1());
        }
        // An empty quoted text gives width 0, so the step writes or checks no bytes.
        field.width = static_cast<int>(field.bytes.size());
        if (field.offset + field.width > kFrameSize)
            return Fail(error, QStringLiteral("%1 runs beyond byte 271").arg(token.key));
        return true;
    }

    // A literal, or NAME.vN / NAME.bN of an earlier capture, with an optional "&MASK".
    bool ParseValue(const QString& text, FrameField& field, QString& error)
    {
        ValueExpr& value = field.value;
        QString base = text;
        // Everything after the first '&' must be a non-negative integer mask. "v0=0x12&0xFF" masks
        // the literal 0x12 with 0xFF.
        const qsizetype amp = text.indexOf(u'&');
        if (amp >= 0) {
            long long mask = 0;
            if (!ParseInteger(text.mid(amp + 1), mask) || mask < 0)
                return Fail(error, QStringLiteral("bad mask in \"%1\"").arg(text));
            value.mask = mask;
            base = text.left(amp);
        }
        if (ParseInteger(base, value.literal)) {
            // The width check applies only to literals. A captured word or byte is not checked
            // against the field's width.
            if (!FitsWidth(value.literal, field.width))
                return Fail(error, QStringLiteral("%1 does not fit in %2 byte(s)").arg(text).arg(field.width));
            return true;
        }
        const QRegularExpression reference(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\.([vb])([0-9]+)$"));
        const QRegularExpressionMatch match = reference.match(base);
        if (!match.hasMatch())
            return Fail(error, QStringLiteral("\"%1\" is neither a number nor NAME.vN or NAME.bN").arg(text));
        value.capture = match.captured(1);
        value.index = match.captured(3).toInt();
        const bool isWord = match.captured(2) == u"v";
        value.source = isWord ? ValueExpr::Source::CapturedWord : ValueExpr::Source::CapturedByte;
        // The name must have been captured by an expect on an earlier line, possibly inside an
        // earlier repeat block.
        if (!captures_.contains(value.capture))
            return Fail(error, QStringLiteral("no earlier expect captured \"%1\"").arg(value.capture));
        // Words run 0-3 and bytes 0-271. "m.v4" and "m.b272" fail.
        if (value.index >= (isWord ? 4 : kFrameSize))
            return Fail(error, QStringLiteral("\"%1\" names no word or byte of a frame").arg(text));
        return true;
    }

    int line_;
    QSet<QString>& captures_;
};

// A "repeat N" block being read: its line, its count and the steps read so far inside it.
struct OpenBlock {
    int line = 0;
    long long count = 0;
    std::vector<Step> steps;
};

// "repeat N" or "end": false when the line is neither; otherwise handled, with error set when wrong.
bool ParseBlockLine(const std::vector<Token>& tokens, std::vector<OpenBlock>& blocks, int line,
                    QString& error)
{
    // A "repeat" or "end" with a value, such as repeat=3, is not a block line and goes on to the
    // command parser.
    const QString& command = tokens[0].key;
    if (tokens[0].hasValue || (command != u"repeat" && command != u"end"))
        return false;
    if (command == u"repeat") {
        OpenBlock block;
        block.line = line;
        // The count must be a single number from 1 to kMaxRepeat. When it is not, error is set and
        // true is still returned, so the caller treats the line as handled but failed.
        if (tokens.size() != 2 || tokens[1].hasValue || !ParseInteger(tokens[1].key, block.count)
            || block.count < 1 || block.count > kMaxRepeat)
            error = QStringLiteral("repeat takes a number of rounds 1 to %1").arg(kMaxRepeat);
        else
            blocks.push_back(block);
        return true;
    }
    if (tokens.size() != 1)
        error = QStringLiteral("end takes nothing");
    else if (blocks.size() < 2)
        error = QStringLiteral("end without repeat");
    if (!error.isEmpty())
        return true;
    // The block is moved out before pop_back, so its steps survive the pop. The enclosing block is
    // then blocks.back().
    const OpenBlock block = std::move(blocks.back());
    blocks.pop_back();
    std::vector<Step>& outer = blocks.back().steps;
    // The check adds the full expansion to what the enclosing block already holds. Ten steps
    // repeated 100000 times make one million and pass, while one more step is refused.
    if (outer.size() + block.steps.size() * static_cast<size_t>(block.count) > kMaxSteps) {
        error = QStringLiteral("the repeat of line %1 makes more than %2 steps").arg(block.line).arg(kMaxSteps);
        return true;
    }
    for (long long count = 1; count <= block.count; ++count) {
        for (Step step : block.steps) {
            // Only steps that have no round yet get this block's count. Steps of a nested block
            // keep their inner round, so each step records its innermost block's round.
            if (step.round == 0)
                step.round = static_cast<int>(count);
            outer.push_back(step);
        }
    }
    return true;
}

} // namespace

ParseResult ParseScenario(const QString& text)
{
    ParseResult result;
    QSet<QString> captures;
    // The whole scenario is the outermost block; each open "repeat" adds one.
    std::vector<OpenBlock> blocks(1);
    // Splitting on '\n' alone leaves a '\r' at the end of CRLF lines, and Tokenize skips it as
    // whitespace.
    const QStringList lines = text.split(u'\n');
    for (int index = 0; index < lines.size(); ++index) {
        const int line = index + 1;
        std::vector<Token> tokens;
        QString error;
        Step step;
        bool failed = !Tokenize(lines[index], tokens, error);
        if (!failed && !tokens.empty()) {
            // Block lines change the stack and produce no step. Every other step goes into the
            // innermost open block.
            if (ParseBlockLine(tokens, blocks, line, error))
                failed = !error.isEmpty();
            else if (LineParser(line, captures).Parse(tokens, step, error))
                blocks.back().steps.push_back(step);
            else
                failed = true;
        }
        if (failed) {
            result.error = QStringLiteral("line %1: %2").arg(line).arg(error);
            return result;
        }
    }
    if (blocks.size() > 1) {
        // Only the innermost unclosed repeat is reported.
        result.error = QStringLiteral("line %1: repeat without end").arg(blocks.back().line);
        return result;
    }
    result.scenario.steps = std::move(blocks.front().steps);
    return result;
}

ParseResult LoadScenario(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ParseResult result;
        result.error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return result;
    }
    // The file is decoded as UTF-8. The path is put in front of a parse error so the message names
    // both the file and the line.
    ParseResult result = ParseScenario(QString::fromUtf8(file.readAll()));
    if (!result.ok())
        result.error = path + QStringLiteral(", ") + result.error;
    return result;
}

} // namespace tableserver
