#pragma once

struct InputContext;

// Hover effects of the table. The controls that change their look under the pointer (toolbar
// buttons, the raised hand tile, the prop warehouse button, the player card) are put back by the
// next pointer move over the table surface; the multiplier displays explain themselves in their
// tool tips; and the pointer over a seat's avatar or labels shows the seat's player card.

// The pointer moved over the table surface, at table-area pixels (x, y).
void Pic1_MouseMove(InputContext& input, int x, int y);

// The pointer over the dice multiplier (picture or label), and over the wealth multiplier.
void DiceMultiplier_MouseMove(InputContext& input);
void WealthMultiplier_MouseMove(InputContext& input);

// The pointer over the avatar, name, gold or level of relative seat `seat`: shows that player's
// card while no card is up and the seat has a player.
void Tou_MouseMove(InputContext& input, int seat);
