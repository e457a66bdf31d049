// A host activity class without the game's three methods: every call must do nothing.
package com.quorvane.host;

public final class HostActivity {
    private HostActivity() {}

    /** Named like the game's call but of another signature: not the method the game looks for. */
    public static void tweet(int count) {
        throw new AssertionError("the game called tweet(int)");
    }
}
