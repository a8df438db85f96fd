#pragma once

#include <QString>

#include <array>
#include <cstdint>

#include "model/PictureLoading.h"
#include "model/TableState.h"

class ImageControl;
class QListWidget;
class QRect;
class QWidget;
struct ResourceIdTables;
struct ResultContext;

// What the result sheets have in common: money as text, the seat's currency, the gain and title
// in a seat's row of the round result table, the avatars, the placement over the table, the
// prompt for the next hand with its start clock, and the plug-in's end after a result.

using RoundResultRow = std::array<int16_t, kRoundResultEntries>;

inline const QString kGoldCoins = QStringLiteral("金币");
inline const QString kGoldBars = QStringLiteral("金条");

// A whole amount as plain decimal text: a minus sign for negatives, no separators, no point.
QString MoneyText(double amount);

// "金币" when the low byte of the seat's entry 1 is 1, else "金条".
QString CurrencyWord(const RoundResultRow& row);
bool IsGoldCoinSeat(const RoundResultRow& row);

// The seat's gain: entries 25-32 a little-endian magnitude, negative when entry 33 is 2.
double GainFromEntries(const RoundResultRow& row);

// The seat's title: GBK byte pairs in entries 34-49, up to the first pair whose lead byte is 0.
QString TitleFromEntries(const RoundResultRow& row);

// Loads avatar `picIndex` (decimal text of an index 0-19 into AvatarPics) into the image; an
// index that is not a number in range, or a missing picture, leaves the image as it was.
void LoadAvatar(const ResourceIdTables& ids, const PictureSource& pictures, ImageControl& image, const QString& picIndex);

// Puts every seat's avatar and name of ResultSeats on the result sheet.
void ShowSeatsOnSheet(ResultContext& c);

// Where the result window and the history board first appear: centred across the main window
// and a little above its middle.
void PlaceOnLoad(const QRect& mainWindow, QWidget& window);

// Puts the window centred over the table area of the main window.
void PlaceOverTable(const ResultContext& c, QWidget& window);

// The ticker asks for the next hand and the start button is offered again.
void OfferNextHand(ResultContext& c);

// Starts the 15-second start clock and shows its digits and picture in front.
void StartStartClock(ResultContext& c);

// After a result: shuts the plug-in down when the dispatcher asked for that (PropAfterResult 0),
// otherwise leaves it running (PropAfterResult 2).
void EndPropAfterResult(ResultContext& c);

// The seat's prop coins of the plug-in's score information go to its gain, gold (no floor) and
// total; the seat's coins and lines, and every score type, are then emptied.
void TakePropCoins(ResultContext& c, int seat);

// Adds a row to the history board's hand list: the hand number padded to 12 characters.
void AddHandRow(ResultContext& c);
