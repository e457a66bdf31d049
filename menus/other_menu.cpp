// The other menu: showEtc and hideEtc, the volume box (showVolChange, changeVol, hideVolChange) and the
// credits (not written yet).
