/*
 * Turns a 272-byte protocol frame into one log line for DescribeFrame. First come the header
 * values: the big-endian code from bytes 2-3, bytes 5-7, the four big-endian words from byte 8 and
 * the token from bytes 260-261. Next come bytes 0, 1 and 4, but only when one of them is non-zero.
 * Last, each run of non-zero body bytes is described by DescribeRun as an offset, hex and, when it
 * reads well enough, GBK text.
 */
#include "FrameText.h"

#include <QByteArray>

#include "platform/GbkText.h"

namespace tableserver {
namespace {

bool IsBody(int index)
{
    // The body is bytes 16-259 and 262-271. The header (0-15) and the token (260-261) are already
    // printed in the header part, so they never start or extend a run.
    return (index >= 16 && index < 260) || index >= 262;
}

// The run's text when at least half of its characters are printable, else empty.
QString ReadableText(const QByteArray& bytes)
{
    QString text = DecodeGbk(bytes);
    int printable = 0;
    for (QChar& c : text) {
        if (c.isPrint() && c != QChar::ReplacementCharacter)
            ++printable;
        else
            c = u'.';
    }
    // At least half of the characters must be printable. For four decoded characters, two
    // printable ones are enough. The characters that failed are shown as '.'.
    return printable * 2 >= text.size() ? text : QString();
}

QString DescribeRun(const Frame& frame, int first, int last)
{
    const QByteArray bytes(reinterpret_cast<const char*>(frame.data()) + first, last - first + 1);
    QString line = QStringLiteral(" | @%1 %2").arg(first).arg(QString::fromLatin1(bytes.toHex(' ')));
    const QString text = ReadableText(bytes);
    if (!text.isEmpty())
        line += QStringLiteral(" \"%1\"").arg(text);
    return line;
}

int Word(const Frame& frame, int index)
{
    // Reads header word `index` big-endian from bytes 8+2i and 9+2i. Bytes 0x01, 0x00 give 256.
    return frame[8 + 2 * index] << 8 | frame[9 + 2 * index];
}

} // namespace

QString DescribeFrame(const Frame& frame)
{
    QString line = QStringLiteral("code %1 a=%2 seat=%3 b=%4 v=%5,%6,%7,%8 token=0x%9")
                       .arg(frame[2] << 8 | frame[3])
                       .arg(frame[5])
                       .arg(frame[6])
                       .arg(frame[7])
                       .arg(Word(frame, 0))
                       .arg(Word(frame, 1))
                       .arg(Word(frame, 2))
                       .arg(Word(frame, 3))
                       .arg(frame[260] << 8 | frame[261], 4, 16, QChar(u'0'));
    if (frame[0] != 0 || frame[1] != 0 || frame[4] != 0)
        line += QStringLiteral(" | bytes 0,1,4 = %1 %2 %3").arg(frame[0]).arg(frame[1]).arg(frame[4]);
    // Runs of non-zero body bytes; a gap of up to two zero bytes does not end a run.
    int index = 16;
    while (index < kFrameSize) {
        if (!IsBody(index) || frame[index] == 0) {
            ++index;
            continue;
        }
        const int first = index;
        int last = index;
        // A run grows while the next body byte lies within three places of the last non-zero byte,
        // so gaps of up to two zeros are bridged. Non-zero bytes at 16 and 19 make one run; at 16
        // and 20 they make two. Trailing zeros never join, since `last` only moves on a non-zero
        // byte.
        for (int next = index + 1; next < kFrameSize && next <= last + 3 && IsBody(next); ++next) {
            if (frame[next] != 0)
                last = next;
        }
        line += DescribeRun(frame, first, last);
        // The scan resumes after the run's last non-zero byte. The bridged zeros after it are then
        // skipped one by one by the loop's first branch.
        index = last + 1;
    }
    return line;
}

} // namespace tableserver
