#include "DispatchFixture.h"

#include "mainwindow/PropLinkState.h"

// The session token comes from every frame but a reconnect answer, whatever the code and whether
// or not anything handles it.
TEST_F(DispatchTest, EveryCodeButTheReconnectAnswerBringsTheSessionToken)
{
    struct Case {
        int code;
        bool taken;
    };
    for (const Case& c : {Case{8, true}, Case{19, true}, Case{200, true}, Case{0, true}, Case{45, true},
                          Case{29, false}}) {
        link().EchoToken = {0x11, 0x22};
        MessageFrame frame = Frame(c.code);
        frame[kTokenOffset] = 0xA5;
        frame[kTokenOffset + 1] = 0x5A;
        Dispatch(frame);
        const std::array<std::uint8_t, 2> expected =
            c.taken ? std::array<std::uint8_t, 2>{0xA5, 0x5A} : std::array<std::uint8_t, 2>{0x11, 0x22};
        EXPECT_EQ(link().EchoToken, expected) << "code " << c.code;
    }
}

// The plug-in's own frames and every code without a handler reach a running plug-in whole; 8 and
// 19 are handled (as nothing) and never reach it.
TEST_F(DispatchTest, PluginFramesAndUnhandledCodesGoToARunningPluginOnly)
{
    ScriptedPropPlugin& plugin = Plugin(kPropRunning);
    for (int code : {44, 45, 60, 0, 200, 93, 255, 10, 24, 8, 19})
        Dispatch(Frame(code));
    EXPECT_EQ(plugin.calls, QStringList({"Rec_MSG 44", "Rec_MSG 45", "Rec_MSG 60", "Rec_MSG 0", "Rec_MSG 200",
                                         "Rec_MSG 93", "Rec_MSG 255", "Rec_MSG 10", "Rec_MSG 24"}));

    for (int16_t state : {kPropStopped, kPropNotAllowed}) {
        ScriptedPropPlugin& idle = Plugin(state);
        for (int code : {45, 60, 46})
            Dispatch(Frame(code));
        EXPECT_TRUE(idle.calls.isEmpty()) << "state " << state;
        EXPECT_FALSE(client->input->prop.PropScorePending);
    }
}

TEST_F(DispatchTest, ScoreInformationMarksTheResultToWaitForARunningPlugin)
{
    ScriptedPropPlugin& plugin = Plugin(kPropRunning);
    Dispatch(Frame(46));
    EXPECT_TRUE(client->input->prop.PropScorePending);
    EXPECT_EQ(plugin.calls, QStringList({"Rec_MSG 46"}));
}
