#pragma once

#include <QString>

#include "mainwindow/MainWindowSeams.h"
#include "net/LinkSeams.h"

// Seams that do nothing and answer "nothing there", for the seams a test does not look at; a
// test's own double derives from one to record only the calls it checks.

class QuietChatSeam : public ChatSeam {
public:
    QString FilterChat(const QString& text) override { return text; }
    QString QuickPhrase(int /*list*/, int /*number*/) override { return {}; }
    void ShowSpeechBubble(int /*seat*/, const QString& /*phrase*/, int /*opacity*/, int /*fadeInStep*/,
                          int /*fadeOutStep*/, int /*holdMs*/) override {}
    void AddHistoryText(const QString& /*text*/, int /*width*/) override {}
    void ClearHistory() override {}
    void UnloadSpeechBubbles() override {}
};

class QuietSoundSeam : public SoundSeam {
public:
    bool SoundOn() override { return false; }
    QString VoiceDir() override { return {}; }
    QString VoiceSet() override { return QStringLiteral("27"); }
    void PlaySeatSound(const QString& /*file*/, int /*channel*/) override {}
};

class QuietPropSeam : public PropSeam {
public:
    int GameDllState() override { return 0; }
    void RecMsg(MessageFrame& /*frame*/) override {}
    void UpdataMyProp(bool /*value*/) override {}
    void ExitProp(int /*code*/) override {}
};

class QuietDialogWindowsSeam : public DialogWindowsSeam {
public:
    void HideDialogs() override {}
    void HideChatHistory() override {}
    void HideSpeechBubbles() override {}
    void SettleSpeechBubbles() override {}
};

class QuietWebPanelsSeam : public WebPanelsSeam {
public:
    void StartShuffleDisplay() override {}
    void StopShuffleDisplay() override {}
};

class QuietResultWindowsSeam : public ResultWindowsSeam {
public:
    QWidget* Score() override { return nullptr; }
    QWidget* Hero() override { return nullptr; }
    QWidget* Information() override { return nullptr; }
    void UnloadInformation() override {}
    void FillInformation(const std::array<QString, 9>& /*values*/) override {}
    void LoadRoundRecord(int16_t /*n*/) override {}
    void ShowHandSettlement() override {}
    void ShowPropSettlement() override {}
};

class QuietChatWindowsSeam : public ChatWindowsSeam {
public:
    QWidget* Talk() override { return nullptr; }
    QWidget* huifu() override { return nullptr; }
    void Tou_Click(int /*seat*/) override {}
    void Chat_KeyPress(int /*keyAscii*/) override {}
    void ConnectChatBox() override {}
    QString PublicLine(const QString& /*nickname*/, const QString& /*text*/) override { return {}; }
    QString WhisperLine(const QString& /*nickname*/, const QString& /*whisperPrefix*/, const QString& /*text*/) override
    {
        return {};
    }
    void HideSpeechBubbles() override {}
    void SettleSpeechBubbles() override {}
};

class QuietSettingsSoundSeam : public SettingsSoundSeam {
public:
    QWidget* VosSet() override { return nullptr; }
    void PlaySoundFile(const QString& /*file*/, bool /*looping*/) override {}
};
