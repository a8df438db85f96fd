/*
 * Builds the sound settings dialog from pictures: a background that also shapes the window, OK and
 * Cancel, and four rows of a label and a switch. Clicks that eventFilter sees on a button go to
 * Command2_Click or Command1_Click. A switch click flips its setting at once through Toggle and
 * records the change in SwitchChanged. Cancel replays Toggle on each changed switch to undo it.
 * ShowSwitchPictures redraws the switches after each toggle and on every show.
 */
#include "sound/VosSet.h"

#include "mainwindow/MainWindowSeams.h"
#include "model/ImageControl.h"
#include "model/ResourceIds.h"
#include "net/DialogParts.h"
#include "net/LinkSeams.h"
#include "platform/ResourcePictures.h"
#include "platform/Translucency.h"
#include "sound/SoundState.h"
#include "sound/VoiceFiles.h"

namespace {

constexpr QSize kClientArea{220, 330};
constexpr QSize kButtonSize{65, 30};
constexpr QPoint kOKPlace{28, 264};
constexpr QPoint kCancelPlace{119, 264}; // OK's left + 1.4 x its width
constexpr QSize kLabelSize{91, 35};
constexpr int kLabelLeft = 16;
constexpr int kFirstLabelTop = 40;
// Row i's label top is 40 + 56 i, that is 40, 96, 152 and 208, so the last label ends at 243,
// above the buttons at 264.
constexpr int kLabelStep = 56;
constexpr int kSwitchBelowLabel = 3;
constexpr int kSwitchRightOfLabel = 20;

// Entries of DialogButtonPics.
constexpr int kOKPicture = 0;
constexpr int kCancelPicture = 2;
constexpr int kTurnOffPicture = 4;
constexpr int kTurnOnPicture = 5;
constexpr int kMandarinPicture = 6;
constexpr int kDialectPicture = 7;

constexpr int kPluginSoundNotice = 1;

} // namespace

VosSet::VosSet(const SettingsContext& context, bool translucentWindows, QWidget* parent)
    : QDialog(parent)
    , context_(context)
{
    setWindowTitle(QStringLiteral("音效设置"));
    setFixedSize(kClientArea);
    SetTranslucent(*this, translucentWindows, kTranslucentAlpha);

    Background = new ImageControl(this, true);
    Background->setGeometry(QRect(QPoint(0, 0), kClientArea));
    Background->SetPicture(LayoutPicture(QStringLiteral("settings")), ImageControl::kLayoutPicture);
    ShapeToPicture(*this, Background->Picture());

    Command1[kOK] = AddImageButton(*this, context_.pictures, context_.ids.DialogButtonPics[kOKPicture], kButtonSize, kOKPlace);
    Command1[kCancel] =
        AddImageButton(*this, context_.pictures, context_.ids.DialogButtonPics[kCancelPicture], kButtonSize, kCancelPlace);
    for (int i = 0; i < 4; ++i) {
        const QPoint labelPlace(kLabelLeft, kFirstLabelTop + kLabelStep * i);
        Image1[i] = new ImageControl(this, true);
        Image1[i]->setGeometry(QRect(labelPlace, kLabelSize));
        Image1[i]->SetPicture(LayoutPicture(QStringLiteral("settings-label-%1").arg(i)), ImageControl::kLayoutPicture);
        // Switches sit 20 pixels right of the 91-pixel label and 3 below its top, so row 0's
        // switch is at (127, 43).
        const QPoint switchPlace(labelPlace.x() + kLabelSize.width() + kSwitchRightOfLabel, labelPlace.y() + kSwitchBelowLabel);
        // Made without a picture; the ShowSwitchPictures call at the end of the constructor gives
        // each switch its picture.
        Command2[i] = AddImageButton(*this, context_.pictures, ImageControl::kNoPicture, kButtonSize, switchPlace);
    }
    ShowSwitchPictures();
}

// Only seat 0's record is read, taken as the set of all players because the voice-set switch
// writes every record alike.
bool VosSet::MandarinInUse() const { return context_.PlayerInfo[0].VoiceSet == kMandarinVoiceSet; }

void VosSet::ShowSwitchPictures()
{
    // Switches 0-2 follow these flags in order; a flag that is on shows the turn-off picture, the
    // action the next click offers.
    const std::array<bool, 3> on{context_.state.MusicOn, context_.state.SoundOption1, context_.state.SoundOn};
    for (std::size_t i = 0; i < on.size(); ++i)
        LoadResourcePicture(context_.pictures, *Command2[i], context_.ids.DialogButtonPics[on[i] ? kTurnOffPicture : kTurnOnPicture]);
    // The voice-set switch likewise offers the other set: the dialect picture while Mandarin is in
    // use.
    LoadResourcePicture(context_.pictures, *Command2[kVoiceSetSwitch],
                        context_.ids.DialogButtonPics[MandarinInUse() ? kDialectPicture : kMandarinPicture]);
}

void VosSet::Toggle(int index)
{
    SoundState& state = context_.state;
    switch (index) {
    case kMusicSwitch:
        state.MusicOn = !state.MusicOn;
        if (state.MusicOn) {
            // The music replaces whatever the main buffer holds; the volume is set after the play
            // because PlaySoundFile makes a new buffer. Turning music off stops the main buffer,
            // whatever sound it holds.
            PlaySoundFile(sound(), state.SoundFile[kMusicSound], true);
            SetSoundVolume(sound(), kFullVolume);
        } else {
            StopSound(sound());
        }
        break;
    case kSoundOption1Switch:
        state.SoundOption1 = !state.SoundOption1;
        break;
    case kSoundOnSwitch:
        state.SoundOn = !state.SoundOn;
        // The plug-in hears of the master switch only while its state is above 0.
        if (context_.linkSeams.prop->GameDllState() > 0)
            context_.seams.prop->rec_state(kPluginSoundNotice, state.SoundOn);
        break;
    case kVoiceSetSwitch: {
        const bool toMandarin = !MandarinInUse();
        // Every seat's record gets the same set, and VoiceDir follows, so the file names and the
        // folder agree.
        for (PlayerRecord& player : context_.PlayerInfo)
            player.VoiceSet = toMandarin ? kMandarinVoiceSet : kRegionalVoiceSet;
        state.VoiceDir = toMandarin ? MandarinVoiceDir(context_.programFolder) : RegionalVoiceDir(context_.programFolder);
        break;
    }
    default:
        return;
    }
    ShowSwitchPictures();
}

void VosSet::Command2_Click(int index)
{
    // Indexes outside the four switches are ignored.
    if (index < 0 || index >= static_cast<int>(SwitchChanged.size()))
        return;
    // Flipped, not set, so a second click on the same switch cancels the first and Cancel then
    // leaves that switch alone.
    SwitchChanged[index] = !SwitchChanged[index];
    Toggle(index);
}

void VosSet::Command1_Click(int index)
{
    // Both buttons close the dialog; only Cancel walks back the changes.
    hide();
    if (index == kCancel) {
        for (int i = 0; i < static_cast<int>(SwitchChanged.size()); ++i) {
            if (!SwitchChanged[i])
                continue;
            // Undoing is flipping again, so for the music switch this restarts or stops the main
            // buffer as a fresh click would.
            Toggle(i);
            // After a return to the regional set, seats whose Sex is 1 get their voice style back
            // from SavedVoiceStyle.
            if (i == kVoiceSetSwitch && !MandarinInUse()) {
                for (std::size_t seat = 0; seat < context_.PlayerInfo.size(); ++seat) {
                    if (context_.PlayerInfo[seat].Sex == 1)
                        context_.PlayerInfo[seat].VoiceStyle = context_.SavedVoiceStyle[seat];
                }
            }
        }
    }
    // Cleared on OK too, so OK makes the current switches the state a later Cancel returns to.
    SwitchChanged.fill(false);
}

bool VosSet::eventFilter(QObject* watched, QEvent* event)
{
    if (IsImageButtonClick(event)) {
        for (int i = 0; i < static_cast<int>(Command2.size()); ++i) {
            if (watched == Command2[i])
                Command2_Click(i);
        }
        for (int i = 0; i < static_cast<int>(Command1.size()); ++i) {
            if (watched == Command1[i])
                Command1_Click(i);
        }
    }
    // Every event, clicks included, still goes on to the base filter after it is handled here.
    return QDialog::eventFilter(watched, event);
}

void VosSet::showEvent(QShowEvent* event)
{
    // Redrawn on each show, since the flags and voice sets can change while the dialog is hidden.
    ShowSwitchPictures();
    QDialog::showEvent(event);
}
