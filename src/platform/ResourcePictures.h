#pragma once

#include <QPixmap>
#include <QString>

// The client's own run-time pictures, by resource id (101-605), decoded from the resources
// compiled into the program. An id without a picture gives a null pixmap.
QPixmap ResourcePicture(int id);

// The pictures of the window layouts, by name, decoded the same way; a name without a picture
// gives a null pixmap. The names:
//
// Main window
//   table-1024, table-800       table backgrounds of the 1024x768 and the 800x600 table
//   frame                       the 46x220 skin the window frame is painted from
//   title-close-normal, -hover, -pressed; title-min-normal, -hover, -pressed
//                               the 16x16 title-bar buttons
//   wild-tile-panel             the 100x105 panel behind the wild tile
//   ready                       the 142x158 ready mark
//   dealer                      the dealer mark
//   turn-clock                  the 81x38 turn-clock picture
//   dice-multiplier, wealth-multiplier
//                               the 80x29 multiplier plates
//   location-strip              the 394x39 strip under the location and quick-phrase buttons
//   advert-frame                the 82x80 frame of the advert panel
//   shuffle-banner              the 185x35 banner behind the seat-shuffle caption
//   claim-bubble-1, -2, -3      the claim bubbles of relative seats 1-3 (tail towards the seat)
//
// Dialog windows
//   result (640x480), history (655x454), player-card (220x330), settings (220x330),
//   exit (320x180), notice (320x180), chat-history (320x180), quick-phrases (320x180)
//                               window backgrounds
//   settings-label-0 to -3      the settings dialog's 91x35 label pictures
//   notice-ok, notice-cancel    the notice dialog's 70x29 buttons
//   speak-box-0 to -3           the speech-bubble pictures of relative seats 0-3 (174x92, 198x92,
//                               208x104, 208x104), the bubble on the key colour of pixel (0, 0)
QPixmap LayoutPicture(const QString& name);
