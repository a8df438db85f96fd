#pragma once

#include <QString>

struct DispatchContext;

// Shows the notice dialog with the text, on top and centred over the main window, without
// waiting for it. A notice still open is replaced by the new one.
void ShowNotice(DispatchContext& d, const QString& text);
