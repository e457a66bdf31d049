// A host activity whose methods throw: the game must clear the exception and go on.
package com.quorvane.host;

public final class ThrowingHost {
    private ThrowingHost() {}

    public static void tweet(String text) {
        throw new IllegalStateException("no share sheet");
    }
}
