// The game run headless from Java through its native library: the Twitter button's report reaches
// the host activity's tweet method, and a host class without the methods costs the game nothing.
package com.quorvane.host;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

public final class JniHostTest {
    // A new player: past the two welcome messages and the three how-to pages into the battle,
    // then the Twitter button, and frames for the screen capture the report waits for.
    private static final String SCRIPT = String.join("\n",
            "until-scene BattleScene 60", "frames 5",
            "tap 320 290", "frames 5", "tap 320 290", "frames 5",  // the welcome messages
            "tap 587 130", "frames 5", "tap 587 130", "frames 5",  // how-to pages 2 and 3
            "tap 320 130", "frames 30",                            // its close button
            "tap 156 955", "frames 5", "");                        // the Twitter button

    private static final String REPORT_START = "魔王好强・・・ 勇者们 0 人 倒下了。\nQuorvane！！\n";

    public static void main(String[] args) throws IOException {
        if (args.length != 2 || !(args[0].equals("with-methods") || args[0].equals("without-methods"))) {
            System.err.println("usage: JniHostTest with-methods|without-methods ASSETS");
            System.exit(2);
        }
        final boolean withMethods = args[0].equals("with-methods");
        final Path data = Files.createTempDirectory("quorvane-jni");
        int failures = 0;
        try {
            final int status = Game.runHeadless(
                    new String[] {"--data", data.toString(), "--assets", args[1], "--seed", "1", "--clock",
                        "1700000000"},
                    SCRIPT);
            failures += check(status == 0, "the run ends with status 0, not " + status);
            if (withMethods) {
                final List<String> calls = hostCalls();
                failures += check(calls.size() == 1, "one host call, not " + calls);
                failures += check(!calls.isEmpty() && calls.get(0).startsWith("tweet: " + REPORT_START),
                        "the Twitter report reaches tweet: " + calls);
            }
            failures += check(Game.runHeadless(new String[0], "") == 2, "a second run in the process is refused");
        } finally {
            try (Stream<Path> files = Files.walk(data)) {
                files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
        System.out.println(failures == 0 ? "JniHostTest: passed" : "JniHostTest: " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    // HostActivity.calls(), which only the real host activity has.
    @SuppressWarnings("unchecked")
    private static List<String> hostCalls() {
        try {
            return (List<String>) Class.forName("com.quorvane.host.HostActivity").getMethod("calls").invoke(null);
        } catch (ReflectiveOperationException e) {
            throw new AssertionError("the host activity keeps no calls", e);
        }
    }

    private static int check(boolean ok, String what) {
        if (!ok) System.err.println("JniHostTest: failed: " + what);
        return ok ? 0 : 1;
    }
}
