// The host activity of the Java host: the three static methods the game calls through JNI.
package com.quorvane.host;

import java.util.ArrayList;
import java.util.List;

/**
 * What only the application around the game can do. A phone's activity would open a share sheet,
 * the browser or the promotion wall; this host prints each call and keeps it, so that whoever runs
 * the game can see what it asked for.
 */
public final class HostActivity {
    private static final List<String> calls = new ArrayList<>();

    private HostActivity() {}

    /** Posts a report (Twitter or LINE): the text the game composed. */
    public static void tweet(String text) {
        record("tweet", text);
    }

    /** Opens a web address. */
    public static void onOpenURL(String url) {
        record("onOpenURL", url);
    }

    /** Shows the promotion wall. */
    public static void showApplipromotion() {
        record("showApplipromotion", "");
    }

    /** Every call so far, each as "name: argument", oldest first. */
    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    private static synchronized void record(String name, String argument) {
        calls.add(name + ": " + argument);
        System.out.println("host activity: " + name + " " + argument.replace("\n", "\\n"));
    }
}
