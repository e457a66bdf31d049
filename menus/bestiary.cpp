// The bestiary and the trophy list: showZukan, its five categories and their cards, hideZukan (not written
// yet).
