// The items menu and the exchange tickets: showItem, hideItem, showItemGet and hideItemGet with the draws
// (not written yet).
