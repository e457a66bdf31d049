// The game in this process, through its native library: a headless run driven by a script.
package com.quorvane.host;

/** The game, loaded from the native library quorvane_jni (on java.library.path). */
public final class Game {
    static {
        System.loadLibrary("quorvane_jni");
    }

    private Game() {}

    /**
     * Runs the game headless on this thread with quorvane's options (--data, --assets, --settings,
     * --seed, --clock, --frame) and a script of headless commands; dumps go to standard output.
     * Its calls to the host reach {@link HostActivity}. Returns the exit status quorvane would:
     * 0, 2 for options or a script that are not well formed, 3 for an unmet until-scene. The game
     * runs once in a process: a second run returns 2 at once.
     */
    public static native int runHeadless(String[] options, String script);
}
