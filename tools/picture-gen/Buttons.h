#pragma once

#include "Picture.h"

#include <QColor>
#include <QSize>
#include <QString>

// The look of one button state.
struct ButtonStyle {
    QColor top;
    QColor bottom;
    QColor outline;
    QColor text;
    QColor halo;
};

// Button looks shared by the picture families.
ButtonStyle BlueButton();
ButtonStyle GoldButton();
ButtonStyle GreyButton();
ButtonStyle RedButton();
ButtonStyle GreenButton();

// A rounded button with its caption fitted inside.
QImage CaptionButton(const QSize& size, const QString& caption, const ButtonStyle& style);

// Toolbar buttons (101-120 and the small set 381-398), claim buttons (141-158, without the ids
// that have no picture), dialog buttons and switches (130-137), cover and give-up buttons
// (411-414) and the prop-warehouse button (450, 451).
void AddButtonPictures(PictureList& list);
