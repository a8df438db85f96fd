/*
 * Builds the local player's input on the table window from the network and table contexts, and
 * gives it a hidden prop label on the table area.
 */
#include "mainwindow/TableInput.h"

#include <QLabel>

#include "model/TableControls.h"
#include "model/TableContext.h"
#include "net/NetContext.h"
#include "platform/PlainLabel.h"

namespace {

QLabel* MakePropLabel(QWidget* table)
{
    auto* label = new PlainLabel(table);
    label->hide();
    return label;
}

} // namespace

// Members start in declaration order: state, prop, seams, web and LbProp exist before context
// binds them, and context exists before events_ takes it.
TableInput::TableInput(NetContext& net, TableContext& table, SystemBrowser& browser, WebTransfers& transfers)
    : web(table.controls, net.table, browser, transfers)
    , LbProp(MakePropLabel(table.controls.Pic1))
    , context{net, table, state, prop, web, *LbProp, browser, seams}
    , events_(context)
{
}
