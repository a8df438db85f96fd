#pragma once

#include <QTextDocumentFragment>
#include <QWidget>

// The text a widget's tool tip shows, as the tool tip reads it.
inline QString ShownToolTip(const QWidget& widget)
{
    return QTextDocumentFragment::fromHtml(widget.toolTip()).toPlainText();
}
