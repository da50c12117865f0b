package com.kandorp.Brisel;

import java.util.ArrayList;
import java.util.List;

/** A Java host for tests: keeps every command it is given, in order. */
public final class Brisel {
    public static final List<String> CALLS = new ArrayList<>();

    private Brisel() {}

    public static void setVideo(String command) {
        CALLS.add(command);
    }
}
