#pragma once

#include <QLabel>

// A label of the client. Its text is shown as it is, never read as markup: names, notices, titles
// and chat come from other players, the server, the lobby and files, and Qt's automatic format
// would read a text that looks like HTML as HTML, which can name a local file that Qt then reads
// whole before the label shows. Every label of the client is made as one of these.
class PlainLabel : public QLabel {
    Q_OBJECT

public:
    explicit PlainLabel(QWidget* parent);
    PlainLabel(const QString& text, QWidget* parent);
};

// Sets a tool tip that shows `text` as it is. Qt reads a tool tip that looks like HTML as HTML,
// and no setting of a widget's own turns that off: the tip is handed over already written as
// rich text, its characters escaped.
void SetPlainToolTip(QWidget& widget, const QString& text);
