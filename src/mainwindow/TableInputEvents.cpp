/*
 * Turns the Qt mouse, key and focus events of the table window into calls on the input handlers.
 * Install registers each control with a role and an index in one lookup table. The event filter
 * sends key presses to Key, tracks the chat box's focus and sends mouse events to Mouse. A click
 * is rebuilt from the press and the release so that a double click does not count twice.
 * VirtualKeyCode maps a Qt key to the numeric key code the handlers take.
 */
#include "mainwindow/TableInputEvents.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "mainwindow/ClaimButtons.h"
#include "mainwindow/HandTileInput.h"
#include "mainwindow/HotKeys.h"
#include "mainwindow/HoverEffects.h"
#include "mainwindow/InputContext.h"
#include "mainwindow/MainWindowSeams.h"
#include "mainwindow/InputState.h"
#include "mainwindow/Toolbar.h"
#include "model/ImageControl.h"
#include "model/TableControls.h"

namespace {

// Buttons other than these three give 0.
int ButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return kLeftButton;
    case Qt::RightButton:
        return kRightButton;
    case Qt::MiddleButton:
        return kMiddleButton;
    default:
        return 0;
    }
}

bool IsMouseEvent(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

// The character a key types, as the chat box's key-press handler takes it (13 Enter,
// 8 Backspace); 0 for a key that types none.
int TypedCharacter(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return 13;
    if (event.key() == Qt::Key_Backspace)
        return 8;
    // Other keys give the first UTF-16 unit of their text; Shift alone, an arrow or F1 type
    // nothing and give 0.
    return event.text().isEmpty() ? 0 : event.text().at(0).unicode();
}

} // namespace

// Qt's codes for A-Z and 0-9 are their upper-case character values (A 65, 5 53), so those keys
// pass through unchanged. F-keys are consecutive in Qt, so F5 gives 112 + 4 = 116.
int VirtualKeyCode(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

TableInputEvents::TableInputEvents(InputContext& input)
    : input_(input)
{
}

// A null control is skipped. Mouse tracking is needed because the hover handlers expect move
// events even while no button is held.
void TableInputEvents::Watch(QWidget* widget, Role role, int index)
{
    if (!widget)
        return;
    targets_.insert(widget, Target{role, index});
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

void TableInputEvents::Install(QWidget& mainWindow)
{
    TableControls& c = input_.controls();
    Watch(c.Pic1, Role::Table);
    c.Pic1->setFocusPolicy(Qt::ClickFocus);
    for (int i = 0; i < kTileImageCount; ++i)
        Watch(c.MJ_Image[i], Role::TileImage, i);
    for (int i = 0; i < kToolbarButtonCount; ++i)
        Watch(c.AnNiu[i], Role::Toolbar, i);
    for (int i = 0; i < static_cast<int>(c.Operation.size()); ++i)
        Watch(c.Operation[i], Role::ClaimButton, i);
    for (int i = 0; i < static_cast<int>(c.Chi.size()); ++i)
        Watch(c.Chi[i], Role::ChiPicture, i);
    for (int i = 0; i < static_cast<int>(c.Gang.size()); ++i)
        Watch(c.Gang[i], Role::KongPicture, i);
    for (int seat = 0; seat < kSeatCount; ++seat) {
        Watch(c.Tou[seat], Role::Avatar, seat);
        Watch(c.Nid[seat], Role::SeatLabel, seat);
        Watch(c.Cash[seat], Role::SeatLabel, seat);
        Watch(c.Level[seat], Role::SeatLabel, seat);
    }
    Watch(c.imgBeishu, Role::DiceMultiplier);
    Watch(c.lblDifen, Role::DiceMultiplier);
    Watch(c.Imgwealth, Role::WealthMultiplier);
    Watch(c.lbwealth, Role::WealthMultiplier);
    // The chat box is registered without Watch and without mouse tracking: it only needs its keys
    // and its focus changes.
    targets_.insert(c.Chat, Target{Role::ChatBox, 0});
    c.Chat->installEventFilter(this);
    // The window is registered for its keys only; eventFilter lets its mouse events pass.
    targets_.insert(&mainWindow, Target{Role::Window, 0});
    mainWindow.installEventFilter(this);
}

bool TableInputEvents::eventFilter(QObject* watched, QEvent* event)
{
    // Objects that were never registered are not touched.
    const auto found = targets_.constFind(watched);
    if (found == targets_.constEnd())
        return false;
    // Every registered role reaches Key; roles without a key case return false there, so the event
    // continues normally.
    if (event->type() == QEvent::KeyPress)
        return Key(*found, *watched, *static_cast<QKeyEvent*>(event));
    // Returning false lets the line edit still handle its own focus change.
    if (found->role == Role::ChatBox && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        input_.input.ChatFocused = event->type() == QEvent::FocusIn;
        return false;
    }
    if (!IsMouseEvent(*event) || found->role == Role::ChatBox || found->role == Role::Window)
        return false;
    auto& widget = static_cast<QWidget&>(*watched);
    if (!widget.isEnabled())
        return false; // the table area under it gets the event
    return Mouse(*found, widget, *static_cast<QMouseEvent*>(event));
}

// A click: the left button released over the control it went down on. The release that ends a
// double click is no second click: its press was a double-click event of its own.
bool TableInputEvents::IsClick(const QWidget& widget, const QMouseEvent& event) const
{
    // The point is in the control's own coordinates, so a release dragged off the control is no
    // click. For press, release, double-click press, release, only the first release counts: the
    // double-click event set doublePressed_.
    return event.type() == QEvent::MouseButtonRelease && event.button() == Qt::LeftButton &&
           widget.rect().contains(event.position().toPoint()) && doublePressed_ != &widget;
}

bool TableInputEvents::Mouse(const Target& target, QWidget& widget, QMouseEvent& event)
{
    // An ordinary press clears the mark, so the release after it can count as a click again.
    if (event.type() == QEvent::MouseButtonDblClick)
        doublePressed_ = &widget;
    else if (event.type() == QEvent::MouseButtonPress)
        doublePressed_ = nullptr;
    const bool move = event.type() == QEvent::MouseMove;
    const bool press = event.type() == QEvent::MouseButtonPress;
    switch (target.role) {
    case Role::TileImage:
        if (move)
            MJ_Image_MouseMove(input_, target.index);
        else if (press)
            MJ_Image_MouseDown(input_, target.index, ButtonCode(event.button()));
        break;
    case Role::Table:
        if (move) {
            const QPoint at = event.position().toPoint();
            Pic1_MouseMove(input_, at.x(), at.y());
        } else if (event.type() == QEvent::MouseButtonRelease) {
            Pic1_MouseUp(input_, ButtonCode(event.button()));
            if (IsClick(widget, event))
                Pic1_Click(input_);
        }
        break;
    case Role::Toolbar:
        if (move)
            AnNiu_MouseMove(input_, target.index);
        else if (IsClick(widget, event))
            AnNiu_Click(input_, target.index);
        break;
    case Role::ClaimButton:
        if (IsClick(widget, event))
            Operation_Click(input_, target.index);
        break;
    case Role::ChiPicture:
        if (IsClick(widget, event))
            Chi_Click(input_, target.index);
        break;
    case Role::KongPicture:
        if (IsClick(widget, event))
            Gang_Click(input_, target.index);
        break;
    case Role::Avatar:
    // Seat labels share their avatar's hover handler by seat index; only the avatar itself takes
    // clicks.
    case Role::SeatLabel:
        if (move)
            Tou_MouseMove(input_, target.index);
        else if (target.role == Role::Avatar && IsClick(widget, event))
            input_.seams.chat->Tou_Click(target.index);
        break;
    case Role::DiceMultiplier:
        if (move)
            DiceMultiplier_MouseMove(input_);
        break;
    case Role::WealthMultiplier:
        if (move)
            WealthMultiplier_MouseMove(input_);
        break;
    case Role::ChatBox:
    case Role::Window:
        return false;
    }
    // Each mouse event that reaches a role's case is consumed, even one the case ignores, such as
    // a press on the table area.
    event.accept(); // handled: the table area under the control does not see it
    return true;
}

bool TableInputEvents::Key(const Target& target, QObject& watched, QKeyEvent& event)
{
    // Every code VirtualKeyCode returns is at most 135, so it fits in int16_t.
    auto code = static_cast<int16_t>(VirtualKeyCode(event));
    switch (target.role) {
    case Role::ChatBox:
        // With key preview on, the window's handler runs before the chat box's own.
        if (input_.input.KeyPreview)
            Form_KeyDown(input_, code);
        Chat_KeyDown(input_, code);
        if (const int typed = TypedCharacter(event))
            input_.seams.chat->Chat_KeyPress(typed);
        // The box takes the key itself; whatever it leaves does not reach the table area.
        static_cast<QObject&>(watched).event(&event);
        break;
    case Role::Table:
        if (input_.input.KeyPreview)
            Form_KeyDown(input_, code);
        Pic1_KeyDown(input_, code);
        break;
    case Role::Window:
        Form_KeyDown(input_, code);
        break;
    // Keys on other controls return false, so Qt delivers them normally.
    default:
        return false;
    }
    event.accept(); // handled: the key goes no further up the window
    return true;
}
