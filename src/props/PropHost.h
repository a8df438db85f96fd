#pragma once

#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "mainwindow/MainWindowSeams.h"
#include "net/LinkSeams.h"
#include "net/MessageFrame.h"
#include "platform/PropPlugin.h"
#include "props/PropContext.h"
#include "props/PropHostState.h"
#include "props/PropLabel.h"

class ClientCore;
class PropControlEvents;

// The prop plug-in host: starting and stopping the plug-in, the plug-in members the other
// subsystems call, the prop label, the system messages and the treasure-box round.
//
// The plug-in object and its state (Prop_GameDllState, PropPumpOn, the pending flags, the score
// information) are in client.input->prop (PropLinkState); the flags the table resets
// (PropExitAtEnd, PropAfterResult, UsePropResult, PropsHidden) in client.table.prop. The host's
// own state is `state`.
//
// Made by the client after the sound and chat subsystems; installs its implementations of the
// link's PropSeam and the input's PropHostSeam.
class PropHost {
public:
    explicit PropHost(ClientCore& client);
    ~PropHost();
    PropHost(const PropHost&) = delete;
    PropHost& operator=(const PropHost&) = delete;

    // ---- Start-up and shut-down

    // Creates the plug-in object once (when the client is online and the plug-in library is
    // there) and starts it: true when it runs (state 1, or 2 with treasure boxes). Leaves the
    // state -1 when there is no library, no object or no connection, or when the plug-in's
    // start-up or treasure-box answer fails; 0 when the plug-in declined to start.
    bool InitProp();
    // Shuts a running plug-in down (code 1 when the program ends, else 0): tells it, stops the
    // pump, the box clock, the count-up and the prop timer, and removes the boxes and the label.
    // Does nothing unless the state is above 0. The plug-in object is kept. A hand's result the
    // plug-in still held back is shown at once.
    void ExitProp(int16_t code);
    // Once per hand: hides the boxes and the label, tells a running plug-in a hand starts and
    // empties the prop score lists.
    void HideProps();

    // True while a plug-in object exists (whatever its state).
    bool HasPlugin() const;
    // Prop_GameDllState: -1 absent or not allowed, 0 not running, 1 running, 2 with boxes.
    int16_t GameDllState() const;
    // Sets Prop_GameDllState to -1: props are off for this table (the plug-in is not shut down).
    void DisallowProps();

    // ---- Plug-in members; each is called only while the state is above 0

    // Hands a server frame to the plug-in.
    void Rec_MSG(MessageFrame& frame);
    // (1, sound on); (2, seat present, relative seat); (3, connected).
    void rec_state(int16_t kind, bool value, int16_t seat);
    // The player of the relative seat left.
    void ClearUser(int16_t seat);
    // Loads the plug-in's settings file ("dudovu.xml").
    void Ainit(const QString& file);
    // The hand is over.
    void InitShowEnd();
    // The end of a hand while the plug-in runs: marks the result pending (drawnHand: through
    // the drawn-hand result window), PropAfterResult 1, empties the prop score information and
    // calls InitShowEnd; true: the result is shown by the plug-in steps. Without a plug-in object
    // in a state above 0 it does nothing and answers false: the caller shows the result itself.
    bool PropHandOver(bool drawnHand);

    // Tells an existing plug-in object, whatever its state, about the player of the relative
    // seat: nickname, account, seat bit (2^seat while the seat's bit is not known), relative
    // seat, credit flag, sex, badge and avatar from the seat's records. When the plug-in refuses
    // the player it is shut down (ExitProp 0) and props are off (-1); the answer is returned.
    // Without a plug-in object it does nothing and answers true.
    bool SetUserinfo(int16_t seat);

    // ---- The prop controls and the routines the plug-in's items reach

    // A plug-in text in the chat history (wrapped at 44 columns) and on the ticker (45 characters).
    void AddSystemMessage(const QString& text);
    // Shows the prop label: rect = width, height, left, top; style = timer interval in ms,
    // lifetime in prop-timer ticks, font size, colour, alignment (0 left, 1 right, 2 centred).
    void ShowPropLabel(const QString& text, const std::vector<int32_t>& rect, const std::vector<int32_t>& style);
    // Starts the treasure-box round after the plug-in delivered its score information.
    void PlayBaoXiang();
    // Opens the local player's pick, or with -1 the other seats' preset picks, and starts the
    // prize count-up.
    void OpenBox(int16_t pick);
    // One tick of the prop timer: the timed label, or a step of the prize count-up.
    void TimerProp_Timer();
    // A click on a treasure-box image: opens it while the local player may still choose.
    void ImgProp_Click(int index);
    // The prop warehouse button: its click and its hover picture.
    void Bank_Click();
    void Bank_MouseMove();

    // The host's own state: the box layout, the round, the count-up and the label's clock.
    PropHostState state;
    // The prop timer: the label's lifetime and the count-up steps.
    QTimer TimerProp;

    // Makes the plug-in object from the library file; tests put a scripted plug-in here.
    std::function<std::unique_ptr<PropPlugin>(const QString& libraryPath, QString& error)> CreatePlugin;

private:
    struct LinkProp final : PropSeam {
        PropHost& host;
        explicit LinkProp(PropHost& h) : host(h) {}
        int GameDllState() override;
        void RecMsg(MessageFrame& frame) override;
        void UpdataMyProp(bool value) override;
        void ExitProp(int code) override;
    } linkProp_;
    struct InputProp final : PropHostSeam {
        PropHost& host;
        explicit InputProp(PropHost& h) : host(h) {}
        void AddSystemMessage(const QString& text) override { host.AddSystemMessage(text); }
        void ShowPropLabel(const QString& text, const std::vector<int32_t>& rect,
                           const std::vector<int32_t>& style) override
        {
            host.ShowPropLabel(text, rect, style);
        }
        void PlayBaoXiang() override { host.PlayBaoXiang(); }
        void OpenBox(int16_t pick) override { host.OpenBox(pick); }
    } inputProp_;

    ClientCore& client_;
    PropContext context_;
    std::unique_ptr<PropControlEvents> events_;
};

