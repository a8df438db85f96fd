#include "DispatchFixture.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <algorithm>

#include <sys/stat.h>


namespace {

// Markup whose pictures, were it read as HTML, Qt would read whole before the label shows: a file
// that never ends and a pipe that never answers.
constexpr char kEndlessPicture[] = "<img src=/dev/zero>";

// A pipe nobody writes to, in a folder of a short name: the texts it must fit in are short.
class SilentPipe {
public:
    SilentPipe()
        : folder_(QStringLiteral("/tmp/v-XXXXXX"))
    {
        path_ = folder_.filePath(QStringLiteral("p"));
        EXPECT_EQ(mkfifo(path_.toLocal8Bit().constData(), 0600), 0);
    }
    QByteArray Picture() const { return "<img src=" + path_.toLocal8Bit() + ">"; }

private:
    QTemporaryDir folder_;
    QString path_;
};

// Every text the client shows on a label or in a list, each as "window: text", the window named
// by its class.
QStringList ShownTexts()
{
    QStringList texts;
    const auto add = [&texts](const QWidget& widget, const QString& text) {
        texts << QString::fromLatin1(widget.window()->metaObject()->className()) + QStringLiteral(": ") + text;
    };
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            add(*label, label->text());
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            for (int i = 0; i < list->count(); ++i)
                add(*list, list->item(i)->text());
        }
    }
    return texts;
}

// Lays out and paints every label as the screen would: a label that read its text as HTML would
// read its pictures here.
void ShowEveryLabel()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->sizeHint();
            label->grab();
        }
}

void Mouse(QWidget* widget, QEvent::Type type)
{
    const QPoint at = widget->rect().center();
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void Click(QWidget* widget)
{
    Mouse(widget, QEvent::MouseButtonPress);
    Mouse(widget, QEvent::MouseButtonRelease);
}

class OutsideTextTest : public DispatchTest {
protected:
    static constexpr int kAllResultsButton = 6;

    SilentPipe pipe;

    void Send(int code, std::uint8_t seatBit, std::array<std::uint8_t, 4> values,
              std::initializer_list<std::pair<int, QByteArray>> texts)
    {
        MessageFrame frame = Frame(code, seatBit, values);
        for (const auto& [at, text] : texts)
            PutBytes(frame, at, text);
        // Through the socket and the receive job, which read chat lines and seat names themselves.
        Arrive(Bytes(frame));
        Tick(2);
    }
    void Seat(std::uint8_t seatBit, const QByteArray& account, const QByteArray& nickname)
    {
        Send(3, seatBit, {}, {{16, account}});
        Send(20, seatBit, {}, {{16, nickname}, {48, "m1"}, {168, account}});
    }

    // Shows every label, then checks that each text begins a text shown in its window ("window:
    // text") and that every label of the client shows plain text.
    void ExpectShownAsCharacters(const QStringList& texts)
    {
        ShowEveryLabel();
        const QStringList shown = ShownTexts();
        for (const QString& text : texts)
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const QString& s) { return s.startsWith(text); }))
                << text.toStdString() << " is not shown; shown:\n" << shown.filter(QStringLiteral("<")).join(u'\n').toStdString();
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
            }
        }
    }
};

} // namespace

// Names, titles, chat, notices and the plug-in's labels come from other players, the server and
// a library of anyone's: whatever markup they carry, each shows as its own characters on a
// plain-text label (the seats, the chat, the result sheet, the history board read back from the
// round record, the player's card, the leaving and notice windows, the ticker), and no picture it
// names is read.
TEST_F(OutsideTextTest, EveryTextFromOutsideShowsAsItsCharacters)
{
    const QString endless = QString::fromLatin1(kEndlessPicture);
    const QByteArray pipedBytes = pipe.Picture();
    const QString piped = QString::fromLatin1(pipedBytes);
    Seat(4, "alice", "alice");
    Seat(2, "bob", kEndlessPicture);
    Seat(1, "carol", pipedBytes);
    Seat(8, "dave", "<b>dave</b>");
    Send(19, 1, {}, {{16, "<u>" + pipedBytes}});
    client->props->ShowPropLabel(endless + QStringLiteral("prop"), {200, 40, 100, 300}, {0, 5, 12, 255, 2});
    table().InGame = true;
    for (std::uint8_t bit : kSeatBits) {
        MessageFrame settle = Frame(9, bit, {0, 1, 0, 0});
        PutNumber(settle, 16, bit == 4 ? 300 : static_cast<std::uint64_t>(-100), 8);
        Arrive(Bytes(settle));
        Tick(2);
    }
    for (std::uint8_t bit : kSeatBits)
        Send(17, bit, {0, 1, 0, 0}, {{48, "<u>lvl</u>"}});
    Click(controls().AnNiu[kAllResultsButton]);
    Mouse(controls().Nid[1], QEvent::MouseMove);
    ExpectShownAsCharacters({
        "MainForm: [] " + endless, "MainForm: [] " + piped, QStringLiteral("MainForm: [] <b>dave</b>"),
        "MainForm: " + endless + "prop", QStringLiteral("MainForm: <u>lvl</u>"), "TalkForm:  <u>" + piped,
        "Score: " + endless, "Score: " + piped, "Hero: " + endless, "Hero: " + piped, "Information: " + endless,
    });

    Send(16, 4 | 1 | 8, {0, 0, 0, 1}, {});
    ExpectShownAsCharacters({"frmOtherExit: 玩家" + endless, "MainForm: " + endless + ",退出了游戏"});

    Send(22, 0, {}, {{16, pipedBytes}});
    ExpectShownAsCharacters({"frmOtherExit: " + piped, "MainForm: " + piped});
}

// The lobby's command line is no safer than the server: its location shows as its characters.
TEST_F(OutsideTextTest, TheCommandLinesLocationShowsAsItsCharacters)
{
    NewClient();
    ASSERT_TRUE(Load(QStringLiteral("alice$ticket$127.0.0.1$8000$") + QString::fromLatin1(pipe.Picture()) + u'$'));
    ExpectShownAsCharacters({QStringLiteral("MainForm: ") + QString::fromLatin1(pipe.Picture())});
}
