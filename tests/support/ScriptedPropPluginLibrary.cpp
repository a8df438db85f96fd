#include <QtGlobal>

#include "mainwindow/ScriptedPropPlugin.h"

// The scripted plug-in as a loadable library, for the loader's tests.
extern "C" Q_DECL_EXPORT PropPlugin* CreatePropPlugin()
{
    return new ScriptedPropPlugin;
}
