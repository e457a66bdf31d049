// The skills menu: showSkill and hideSkill with the purchase of a skill (not written yet).
