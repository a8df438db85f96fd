#include "dispatch/NoticeDialog.h"

#include "dispatch/DispatchContext.h"
#include "dispatch/DispatchState.h"
#include "mainwindow/ClientCore.h"
#include "net/frmOtherExit.h"

void ShowNotice(DispatchContext& d, const QString& text)
{
    delete d.state.Notice.data(); // a notice still open gives way to the new one
    d.state.Notice = ShowNoticeDialog(d.net, text);
}
