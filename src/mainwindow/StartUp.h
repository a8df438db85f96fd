#pragma once

#include <QSize>
#include <QString>

class ClientCore;

// The start-up of the main window (MainForm::Form_Load), run once: refuses a window-bus folder
// that is not a folder of the user's own and a second running copy, sets the defaults, sizes the
// window and the table for the screen (with the skinned frame on a large screen), starts the
// sound, lays the table out, reads the lobby's command line, builds the log-in frame, starts the
// connection (directly or through the SOCKS5 proxy), shows the window, restores the lobby window
// and starts taking the lobby's messages. A refused bus folder, an empty command line, a second
// copy, a bad field and a log-in frame that cannot be built are reported in a message box and end
// the program. Returns false when the program was ended.
bool StartUp(ClientCore& client, const QString& commandLine, QSize screenPixels);

// The orderly way out (MainForm::Form_Unload): stops taking the lobby's messages, stops the music and the sound, shuts
// the prop plug-in down and ends the event loop.
void ShutDown(ClientCore& client);
