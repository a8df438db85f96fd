#pragma once

#include "mainwindow/MainWindowSeams.h"

class TableInput;

// Connects the local player's input to the seams through which the scheduler, the window frame,
// the start-up and the server link reach it: the table area's keys, the toolbar, the prop
// plug-in's tick steps and members, the seat-shuffle display and the pop-up windows.
class TableInputLinks {
public:
    TableInputLinks(TableInput& input, MainWindowSeams& seams);
    TableInputLinks(const TableInputLinks&) = delete;
    TableInputLinks& operator=(const TableInputLinks&) = delete;

private:
    struct Keys final : KeysSeam {
        TableInput& input;
        explicit Keys(TableInput& i) : input(i) {}
        void Pic1_KeyDown(int keyCode, int shift) override;
    } keys_;
    struct Toolbar final : ToolbarSeam {
        TableInput& input;
        explicit Toolbar(TableInput& i) : input(i) {}
        void AnNiu_Click(int index) override;
    } toolbar_;
    struct Dialogs final : DialogWindowsSeam {
        TableInput& input;
        explicit Dialogs(TableInput& i) : input(i) {}
        void HideDialogs() override;
        void HideChatHistory() override;
        void HideSpeechBubbles() override;
        void SettleSpeechBubbles() override;
    } dialogs_;
    struct PropTick final : PropTickSeam {
        TableInput& input;
        explicit PropTick(TableInput& i) : input(i) {}
        bool PropPumpOn() override;
        void RunPluginSteps() override;
        void rec_state(int kind, bool value) override;
        void SetKeyDown(int keyCode) override;
        void FixBuffPos() override;
    } propTick_;
    struct Web final : WebPanelsSeam {
        TableInput& input;
        explicit Web(TableInput& i) : input(i) {}
        void StartShuffleDisplay() override;
        void StopShuffleDisplay() override;
    } web_;
};
