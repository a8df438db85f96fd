#pragma once

struct ResourceIdTables;
struct TableControls;
struct TableState;
class DesignScale;
class QWidget;

// The one-time placement of the table's fixed controls, run once at start-up after the layout
// scale (state.ScaleX/ScaleY) and the resource-id tables are set: the wild-tile panel, the
// avatars, the toolbar, the seat labels (through LayoutPlayerInfo), the ready marks, the
// cover-tile buttons and the prop-warehouse button. Creates elements 1-3 of Tou, Nid, Cash, Level
// and OK and elements 1-8 of AnNiu, and leaves the start button latched.
void InitTableLayout(TableControls& controls, TableState& state, const ResourceIdTables& ids);

// Places the twelve seat labels and the location strip (label, quick-phrase buttons, strip
// picture). Expects the label copies of seats 1-3 to exist.
void LayoutPlayerInfo(TableControls& controls, const DesignScale& scale);

// Completes the table once, after InitTableLayout: the turn clock, the claim buttons, the tile
// pool MJ_Image(1-111), the dice-picture store, the ticker, the chat box, the advert frame and
// the multiplier displays; clears WealthFactor and CountdownSuppress.
void InitTableControls(TableControls& controls, TableState& state, const ResourceIdTables& ids);

