#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/PropPlugin.h"

struct PropContext;

// Starting the prop plug-in, telling it about the players, hiding the props at a hand's start
// and shutting it down.

// The plug-in library, relative to the current directory.
QString PropPluginLibraryPath();

using CreatePropPlugin = std::function<std::unique_ptr<PropPlugin>(const QString& libraryPath, QString& error)>;

// Creates the plug-in object when there is none (only while online and with the library there)
// and starts it with the account, the credential, the main window and the scale mode; asks for
// the treasure-box layout and makes the box images. True when the plug-in runs.
bool InitProp(PropContext& c, const CreatePropPlugin& create, quintptr mainWindow);

// Shuts a running plug-in down and takes the boxes, the count-up and the label off the table.
// No score information is awaited afterwards; a hand's result the plug-in still held back (its
// score wait, its treasure-box choice or its prize count-up) is shown at once without it.
void ExitProp(PropContext& c, int16_t code);

// Once per hand: hides the boxes and the label, tells a running plug-in, empties the prop
// score lists.
void HideProps(PropContext& c);

// Tells an existing plug-in object about the player of the relative seat; a refusal shuts the
// plug-in down and turns props off. Answers true without an object or for a seat out of range.
bool SetUserinfo(PropContext& c, int16_t seat);
