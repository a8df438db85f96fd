#pragma once

#include <QObject>

class Client;

// The window was minimised, restored or resized. Minimised, it hides the speech bubbles;
// otherwise it comes to the front, ends the boss-key state, gives the chat box the focus,
// minimises the lobby window (the program ends when it is gone), clears the time-out count,
// lets the prop plug-in place its pictures again and, after a hand, settles the speech bubbles.
void Form_Resize(Client& client);

// Routes the main window's state changes to Form_Resize and its closing to the unload handler.
// The start-up installs it once the window is up.
class MainFormEvents final : public QObject {
    Q_OBJECT

public:
    MainFormEvents(Client& client, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Client& client_;
};
