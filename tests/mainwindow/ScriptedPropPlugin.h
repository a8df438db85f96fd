/*
 * Implements the prop plug-in interface for tests with scripted behaviour. Every override first
 * hands a text line to Record, which appends it to calls and then runs onCall, so a test can
 * assert the exact call order or act in the middle of it. Answers and changed out-parameters come
 * from public fields the test sets beforehand. GetSendBuff hands out the queued items front first
 * and runs afterFetch after each fetch. Initdll and SetUserinfo also keep their arguments as
 * space-joined lines.
 */
#pragma once

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

#include "platform/PropPlugin.h"

// A prop plug-in for tests: records every call as a line ("SetKeyDown 113", "InitShowNext 0",
// ...) and replays the items a test queued; answers from fields the test sets.
class ScriptedPropPlugin final : public PropPlugin {
public:
    // One entry GetSendBuff hands out. Its kind defaults to kPropItemNone unless the test sets it.
    struct Item {
        int16_t kind = kPropItemNone;
        QString text;
        QByteArray data;
        std::vector<int32_t> rect;
        std::vector<int32_t> style;
    };

    QStringList calls;
    std::function<void(const QString& call)> onCall; // runs after each call is recorded
    std::deque<Item> items;
    std::optional<int32_t> reportedCount; // what CheckSendBuff answers; the queue's length when unset
    std::function<void()> afterFetch;      // runs after each GetSendBuff
    int16_t scoreAnswer = 0;               // what GetScoreInfo answers
    // GetScoreInfo copies these two fields out only when scoreAnswer is 1.
    std::array<double, 4> gains{};
    std::array<std::array<QString, 4>, 2> types{};
    int16_t keyChange = 0;                 // SetKeyDown changes the key to this when not 0
    bool initAnswer = true;                // what Initdll answers
    std::optional<PropBoxLayout> boxes;    // GetBaoInfo hands this out and answers true when set
    bool userAnswer = true;                // what SetUserinfo answers
    // The arguments of the last Initdll and SetUserinfo, as lines.
    QString initArguments;
    QString userArguments;

    bool Initdll(QString& account, QString& credential, const QString& caller, quintptr, const QString& name,
                 int16_t& scaleMode, int16_t& initArg) override
    {
        Record(QStringLiteral("Initdll"));
        // The two numbers are joined by value, so a test can check scaleMode and initArg in the
        // same line as the strings.
        initArguments = QStringList{account, credential, caller, name, QString::number(scaleMode),
                                    QString::number(initArg)}.join(QLatin1Char(' '));
        return initAnswer;
    }
    bool GetBaoInfo(PropBoxLayout& layout) override
    {
        Record(QStringLiteral("GetBaoInfo"));
        // When boxes is unset, layout is left as the caller passed it and the answer is false.
        if (boxes)
            layout = *boxes;
        return boxes.has_value();
    }
    int32_t CheckSendBuff() override
    {
        Record(QStringLiteral("CheckSendBuff"));
        // With reportedCount unset and two items queued, this answers 2; the count drops as
        // GetSendBuff takes items.
        return reportedCount.value_or(static_cast<int32_t>(items.size()));
    }
    void GetSendBuff(QPixmap&, QString& text, QByteArray& data, int16_t& kind, std::vector<int32_t>& rect,
                     std::vector<int32_t>& style) override
    {
        Record(QStringLiteral("GetSendBuff"));
        // On an empty queue every out-parameter keeps its value, and afterFetch still runs.
        if (!items.empty()) {
            Item item = std::move(items.front());
            items.pop_front();
            text = item.text;
            data = item.data;
            kind = item.kind;
            rect = item.rect;
            style = item.style;
        }
        if (afterFetch)
            afterFetch();
    }
    int16_t GetScoreInfo(std::array<QString, 4>&, std::array<double, 4>& g,
                         std::array<std::array<QString, 4>, 2>& t) override
    {
        Record(QStringLiteral("GetScoreInfo"));
        // Any other answer leaves g and t untouched.
        if (scoreAnswer == 1) {
            g = gains;
            t = types;
        }
        return scoreAnswer;
    }
    void InitShowNext(bool handStart) override { Record(QStringLiteral("InitShowNext %1").arg(handStart)); }
    void ShowGif(int16_t kind, bool on) override { Record(QStringLiteral("ShowGif %1 %2").arg(kind).arg(on)); }
    void InitExit(int16_t& code) override { Record(QStringLiteral("InitExit %1").arg(code)); }
    void SetKeyDown(int16_t& keyCode) override
    {
        Record(QStringLiteral("SetKeyDown %1").arg(keyCode));
        // The line is recorded with the key as it came in, before it is changed.
        if (keyChange != 0)
            keyCode = keyChange;
    }
    void setbankstate(int16_t state) override { Record(QStringLiteral("setbankstate %1").arg(state)); }
    void rec_state(int16_t kind, bool value, int16_t seat) override
    {
        Record(QStringLiteral("rec_state %1 %2 %3").arg(kind).arg(value).arg(seat));
    }
    // Only byte 3 of the frame goes into the line.
    void Rec_MSG(std::array<uint8_t, 272>& frame) override { Record(QStringLiteral("Rec_MSG %1").arg(frame[3])); }
    bool SetUserinfo(QString& nickname, QString& account, uint8_t& seatBit, int16_t& seat, bool hasCredit,
                     uint8_t& sex, QString& badge, QString& avatar) override
    {
        Record(QStringLiteral("SetUserinfo %1").arg(seat));
        // The seat bit and sex are written as numbers and hasCredit as 0 or 1.
        userArguments = QStringList{nickname, account, QString::number(seatBit), QString::number(seat),
                                    QString::number(hasCredit), QString::number(sex), badge, avatar}
                            .join(QLatin1Char(' '));
        return userAnswer;
    }
    void ClearUser(int16_t seat) override { Record(QStringLiteral("ClearUser %1").arg(seat)); }
    void InitShowEnd() override { Record(QStringLiteral("InitShowEnd")); }
    void Ainit(const QString& file) override { Record(QStringLiteral("Ainit %1").arg(file)); }
    void FixBuffPos() override { Record(QStringLiteral("FixBuffPos")); }
    void UpdataMyProp(bool value) override { Record(QStringLiteral("UpdataMyProp %1").arg(value)); }

private:
    // onCall runs after the line is appended, so the callback already finds its own call in calls.
    void Record(const QString& call)
    {
        calls << call;
        if (onCall)
            onCall(call);
    }
};
