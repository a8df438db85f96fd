/*
 * Adapts TableInput to the seam interfaces of MainWindowSeams. Each nested object holds the
 * TableInput and forwards to the free handlers or to the prop plug-in. The constructor stores
 * their addresses in the seams, so the seams stay valid only while this object lives.
 */
#include "mainwindow/TableInputLinks.h"

#include "mainwindow/HotKeys.h"
#include "mainwindow/PluginSteps.h"
#include "mainwindow/PopupWindows.h"
#include "mainwindow/TableInput.h"
#include "mainwindow/Toolbar.h"

TableInputLinks::TableInputLinks(TableInput& input, MainWindowSeams& seams)
    : keys_(input)
    , toolbar_(input)
    , dialogs_(input)
    , propTick_(input)
    , web_(input)
{
    seams.keys = &keys_;
    seams.toolbar = &toolbar_;
    seams.dialogs = &dialogs_;
    seams.prop = &propTick_;
    seams.web = &web_;
}

// The shift state is dropped; the handler takes the key code alone.
void TableInputLinks::Keys::Pic1_KeyDown(int keyCode, int /*shift*/)
{
    ::Pic1_KeyDown(input.context, static_cast<int16_t>(keyCode));
}

void TableInputLinks::Toolbar::AnNiu_Click(int index) { ::AnNiu_Click(input.context, index); }

void TableInputLinks::Dialogs::HideDialogs()
{
    HideWindow(input.seams.chat->Talk());
    HideWindow(input.seams.chat->huifu());
    HideWindow(input.seams.results->Score());
    HideWindow(input.seams.results->Hero());
    HideWindow(input.seams.settings->VosSet());
}

void TableInputLinks::Dialogs::HideChatHistory() { HideWindow(input.seams.chat->Talk()); }

void TableInputLinks::Dialogs::HideSpeechBubbles() { input.seams.chat->HideSpeechBubbles(); }

void TableInputLinks::Dialogs::SettleSpeechBubbles() { input.seams.chat->SettleSpeechBubbles(); }

bool TableInputLinks::PropTick::PropPumpOn() { return input.prop.PropPumpOn; }

void TableInputLinks::PropTick::RunPluginSteps() { ::RunPluginSteps(input.context); }

// Calls reach the plug-in only while prop reports it usable; otherwise they are quietly dropped.
// The third argument to rec_state is always 0.
void TableInputLinks::PropTick::rec_state(int kind, bool value)
{
    if (input.prop.Usable())
        input.prop.PropDll->rec_state(static_cast<int16_t>(kind), value, 0);
}

void TableInputLinks::PropTick::SetKeyDown(int keyCode)
{
    auto key = static_cast<int16_t>(keyCode);
    if (input.prop.Usable())
        input.prop.PropDll->SetKeyDown(key);
}

void TableInputLinks::PropTick::FixBuffPos()
{
    if (input.prop.Usable())
        input.prop.PropDll->FixBuffPos();
}

void TableInputLinks::Web::StartShuffleDisplay() { input.web.StartShuffleDisplay(); }

// This seam always stops the display with the argument true.
void TableInputLinks::Web::StopShuffleDisplay() { input.web.StopShuffleDisplay(true); }

