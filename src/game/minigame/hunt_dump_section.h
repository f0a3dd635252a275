// The evidence hunt as the automation runner's state dump shows it, under "extra" / "hunt".
#pragma once

class GameManagerFH;

// Offers the hunt's state to state dumps while the controller lives: the level shown, the
// status, the listed items (one per list entry, null for an empty one) and every item of the
// shown level with its path, name, whether it is listed and whether it has been found. Scripts
// tap the items where "screen_objects" shows them.
void OfferHuntDumpSection(GameManagerFH& hunt);
