package com.kandorp.Brisel;

/** A Java host for tests whose every command throws. */
public final class Brisel {
    public static int calls;

    private Brisel() {}

    public static void setVideo(String command) {
        ++calls;
        throw new IllegalStateException("no voice here (" + command + ")");
    }
}
