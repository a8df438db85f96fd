#pragma once

#include <QDialog>

#include <array>

#include "model/PictureLoading.h"
#include "model/TableState.h"
#include "net/PlayerRecord.h"
#include "sound/SoundOperations.h"

class ImageControl;
class LinkSeams;
class MainWindowSeams;
struct ResourceIdTables;
struct SoundState;

// What the settings dialog works on: the sound layer, the players' voice fields, the program's
// folder (for the voice folders), the plug-in's seams and the pictures.
struct SettingsContext {
    SoundState& state;
    SoundBuffers& buffers;
    PlayerInfoTable& PlayerInfo;
    const std::array<QString, kSeatCount>& SavedVoiceStyle;
    const QString& programFolder;
    LinkSeams& linkSeams;   // the plug-in's state
    MainWindowSeams& seams; // the plug-in's sound notice
    const PictureSource& pictures;
    const ResourceIdTables& ids;
};

// The settings dialog "音效设置": four switches applied at the click (the music, a second sound
// switch, the master switch of effects and voices, and the voice set of all four players), OK
// keeping what was changed and Cancel undoing every switch changed since the dialog was last
// closed with OK or Cancel. Nothing is saved. Each switch shows the action its click offers,
// drawn from the switches' state whenever the dialog is shown.
class VosSet final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMusicSwitch = 0;
    static constexpr int kSoundOption1Switch = 1;
    static constexpr int kSoundOnSwitch = 2;
    static constexpr int kVoiceSetSwitch = 3;
    static constexpr int kOK = 0;
    static constexpr int kCancel = 1;

    VosSet(const SettingsContext& context, bool translucentWindows, QWidget* parent);

    ImageControl* Background;
    std::array<ImageControl*, 2> Command1{}; // OK, Cancel
    std::array<ImageControl*, 4> Command2{}; // the four switches
    std::array<ImageControl*, 4> Image1{};   // the switches' label pictures
    // Switch i has been clicked an odd number of times since OK or Cancel.
    std::array<bool, 4> SwitchChanged{};

    void Command2_Click(int index);
    void Command1_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Turns switch i over, as a click does, and shows the action its next click offers.
    void Toggle(int index);
    void ShowSwitchPictures();
    bool MandarinInUse() const;
    SoundContext sound() const { return SoundContext{context_.state, context_.buffers}; }

    SettingsContext context_;
};
