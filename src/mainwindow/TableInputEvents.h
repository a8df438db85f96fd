#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

struct InputContext;
class QKeyEvent;
class QMouseEvent;
class QWidget;

// The virtual-key code of a key as the handlers and the prop plug-in expect it (F1-F24 from 112,
// Esc 27, Alt 18, letters and digits by their upper-case character, ...); 0 for a key without one.
int VirtualKeyCode(const QKeyEvent& event);

// Routes the mouse and keys of the table window to the input handlers: the tile images, the table
// area Pic1, the toolbar, the claim buttons and choosers, the seats' avatars and labels, the
// multiplier displays, the chat box and the window itself. A disabled control lets its mouse
// events fall through to the table area, as on a form. Keys typed in the chat box or the table
// area stay there; the window's own handler sees them first while its key preview is on. The
// chat box's focus is kept in ChatFocused.
class TableInputEvents final : public QObject {
    Q_OBJECT

public:
    explicit TableInputEvents(InputContext& input);

    // Starts watching the controls of the laid-out table and the main window.
    void Install(QWidget& mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Role {
        TileImage, Table, Toolbar, ClaimButton, ChiPicture, KongPicture, Avatar, SeatLabel,
        DiceMultiplier, WealthMultiplier, ChatBox, Window,
    };
    struct Target {
        Role role;
        int index;
    };

    void Watch(QWidget* widget, Role role, int index = 0);
    bool Mouse(const Target& target, QWidget& widget, QMouseEvent& event);
    bool Key(const Target& target, QObject& watched, QKeyEvent& event);
    bool IsClick(const QWidget& widget, const QMouseEvent& event) const;

    InputContext& input_;
    QHash<QObject*, Target> targets_;
    // The control whose last press was the second press of a double click.
    QPointer<QWidget> doublePressed_;
};
