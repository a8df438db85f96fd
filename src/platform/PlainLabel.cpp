/*
 * PlainLabel is a label whose text is always read as plain text, and SetPlainToolTip sets a tool
 * tip whose text is escaped into rich text.
 */
#include "platform/PlainLabel.h"

#include <QTextDocument>

PlainLabel::PlainLabel(QWidget* parent)
    : PlainLabel(QString(), parent)
{
}

PlainLabel::PlainLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    // The format is set before the text, so the text is never read in the automatic format.
    setTextFormat(Qt::PlainText);
    setText(text);
}

void SetPlainToolTip(QWidget& widget, const QString& text)
{
    // An empty text clears the tool tip instead of setting an empty paragraph as rich text.
    widget.setToolTip(text.isEmpty() ? QString() : Qt::convertFromPlainText(text));
}
