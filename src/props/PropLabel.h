#pragma once

#include <QString>

#include <cstdint>
#include <vector>

struct PropContext;

// The prop label LbProp and the system messages of the prop plug-in.

// The display width of a text: 2 for every character that is two bytes in GBK, 1 for every
// other character; 0 for an empty text.
int DisplayWidth(const QString& text);

// Puts a line on the system-message ticker as it is: into the lower line, whose line moves up,
// or into the upper line while the ticker is empty.
void PutPropTickerLine(PropContext& c, const QString& line);

// Centres the label on the plug-in's label point, its top there, with the given size, and
// aligns its text to the centre.
void PlaceCentredPropLabel(PropContext& c, double width, double height);

// The whole text in the chat history, wrapped at 44 columns, and its first 45 characters on
// the ticker.
void AddSystemMessage(PropContext& c, const QString& text);

// Shows the label with the text at rect (width, height, left, top) with style's font size (2),
// colour (3, as blue-green-red bytes) and alignment (4: 0 left, 1 right, 2 centred); with an
// interval (0) and a lifetime in timer ticks (1) both at least 1, the prop timer hides it when
// the lifetime is over. A rectangle of other than four values or fewer than five style values
// shows nothing.
void ShowPropLabel(PropContext& c, const QString& text, const std::vector<int32_t>& rect,
                   const std::vector<int32_t>& style);

// One prop-timer tick of a timed label (no count-up running): counts it, and at the end of its
// lifetime empties and hides the label and stops the timer.
void PropLabelTick(PropContext& c);
