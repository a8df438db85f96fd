#pragma once

#include <QString>
#include <QStringView>

// The text with its character references decoded: numeric ones ("&#20013;", "&#x4E2D;") and the
// named ones pages use most ("&amp;", "&nbsp;", "&copy;", ...). A '&' that starts no reference
// this knows stands for itself.
QString DecodeReferences(QStringView text);
